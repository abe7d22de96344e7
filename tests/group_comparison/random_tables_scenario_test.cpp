// A scan over seeded random tables of the kind real data give (offsets 0 to 10^6, spreads 10^-3 to 10^3, sizes 2
// to 4000) through every analysis of QV21AOV1 that prints a standard deviation: items B, C and E run whole in the
// program. No run may end through the general error handler, and every printed s.d. must lie within 1 part in
// 10^4 of the deviation of the values as the program holds them (single precision), computed here independently
// in long double by two passes (plus half a unit of the last printed digit where a picture rounds).
//
// QV_SCAN_TABLES sets the number of tables (default 300) for a longer run by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/support/scenario.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

long double Deviation(const std::vector<float>& values) {
    if (values.size() < 2) return 0;
    long double mean = 0;
    for (float v : values) mean += v;
    mean /= values.size();
    long double sum = 0;
    for (float v : values) sum += (v - mean) * (v - mean);
    return std::sqrt(sum / (values.size() - 1));
}

// The number that follows `label` in `text`, or NaN.
double NumberAfter(const std::string& text, const std::string& label, size_t from = 0) {
    const size_t at = text.find(label, from);
    if (at == std::string::npos) return std::nan("");
    return std::strtod(text.c_str() + at + label.size(), nullptr);
}

struct Scan {
    int tables = 0, deviations = 0, cannotCompute = 0, handlerEnds = 0, faults = 0, missed = 0;
    double worst = 0;  // the largest relative distance of a printed s.d. beyond its printing resolution
    std::vector<std::string> failures;
};

class RandomTablesScan : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        writeStandardMenu();
    }

    // Runs `script` on T.DBF and counts how the run ended; the final screen text, empty after a fault.
    std::string runItem(const std::string& script, Scan& scan, const std::string& what) {
        const ReplayResult r = run("QV21AOV1", "line T\n" + script + "key Esc\n");
        if (r.hasEvent("end 1") || r.out.find("-->ERROR") != std::string::npos) {
            ++scan.handlerEnds;
            scan.failures.push_back(what + ": ended through the error handler");
        }
        // A run that stopped early at a cannot-compute line leaves script over (status 3 or 5); only a fault of
        // the program (6) or of the script (2) counts.
        if (r.status == ReplayStatus::ProgramFault || r.status == ReplayStatus::Usage) {
            ++scan.faults;
            scan.failures.push_back(what + ": status " + std::to_string(static_cast<int>(r.status)) + " " + r.err);
            return {};
        }
        if (r.out.find("cannot be computed") != std::string::npos) ++scan.cannotCompute;
        if (r.screens.size() < 2) {
            ++scan.missed;
            return {};
        }
        return r.requested(0).text();
    }

    void check(Scan& scan, const std::string& what, double printed, long double accurate, double resolution) {
        ++scan.deviations;
        const double distance = std::fabs(printed - static_cast<double>(accurate)) - resolution;
        const double relative = accurate > 0 ? distance / static_cast<double>(accurate) : distance;
        if (relative > scan.worst) scan.worst = relative;
        if (!(relative <= 1e-4)) {
            scan.failures.push_back(what + ": printed " + std::to_string(printed) + ", accurate " +
                                    std::to_string(static_cast<double>(accurate)));
        }
    }
};

TEST_F(RandomTablesScan, NoEndAndEveryDeviationAccurate) {
    const char* env = std::getenv("QV_SCAN_TABLES");
    const int tables = env ? std::atoi(env) : 300;
    std::mt19937_64 random(20261225);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Scan scan;
    for (int t = 0; t < tables; ++t) {
        const double offset = t % 5 == 0 ? 0.0 : std::pow(10.0, 6.0 * unit(random));
        const double spread = std::pow(10.0, -3.0 + 6.0 * unit(random));
        const int size = static_cast<int>(std::lround(std::pow(10.0, std::log10(2.0) + unit(random) * std::log10(2000.0))));
        // Fields G (group A or B), X and Y; the values as held are the floats written with nine digits.
        std::vector<float> x(size), y(size);
        std::vector<float> groupValues[2];
        std::vector<DbfRecord> records;
        for (int i = 0; i < size; ++i) {
            x[i] = static_cast<float>(offset + spread * unit(random));
            y[i] = static_cast<float>(offset + spread * unit(random));
            const int g = i < 2 ? i : static_cast<int>(random() % 2);
            groupValues[g].push_back(x[i]);
            char a[32], b[32];
            std::snprintf(a, sizeof a, "%.9g", x[i]);
            std::snprintf(b, sizeof b, "%.9g", y[i]);
            records.push_back({false, {g == 0 ? "A" : "B", a, b}});
        }
        WriteDbf((directory_ / "T.DBF").string(), {{"G", 'C', 1}, {"X", 'N', 16, 0}, {"Y", 'N', 16, 0}}, records);
        ++scan.tables;
        const std::string name = "table " + std::to_string(t) + " (offset " + std::to_string(offset) + ", spread " +
                                 std::to_string(spread) + ", " + std::to_string(size) + " records)";

        // Item E: "S.D. = ######.###".
        const std::string e = runItem("key e\nline d\nline 2\nscreen\nline\nline\n", scan, name + " item E");
        if (!e.empty()) check(scan, name + " item E", NumberAfter(e, "S.D. ="), Deviation(x), 0.0005);

        // Item B: "s.d.=" in the free number form, one line a group (A before B).
        const std::string b = runItem("key b\nline 1\nline 2\nscreen\nline\nline\n", scan, name + " item B");
        if (!b.empty()) {
            const size_t a = b.find("A: mean=");
            // Seven significant digits: half a unit of the last is 5e-7 of the value.
            const long double sA = Deviation(groupValues[0]), sB = Deviation(groupValues[1]);
            check(scan, name + " item B group A", NumberAfter(b, "s.d.=", a), sA, 5e-7 * static_cast<double>(sA));
            check(scan, name + " item B group B", NumberAfter(b, "s.d.=", b.find("B: mean=")), sB,
                  5e-7 * static_cast<double>(sB));
        }

        // Item C with X and Y paired: "s.d.=#######.###" per field and "s.d.(difference)=#######.###".
        const std::string c = runItem("key c\nline 2,3\nscreen\nline\nline\n", scan, name + " item C");
        if (!c.empty()) {
            // Two values a subject: the 4000-value limit keeps the first 2000 subjects.
            const int subjects = std::min(size, 2000);
            const std::vector<float> xs(x.begin(), x.begin() + subjects), ys(y.begin(), y.begin() + subjects);
            std::vector<float> differences(subjects);
            for (int i = 0; i < subjects; ++i) differences[i] = x[i] - y[i];
            check(scan, name + " item C X", NumberAfter(c, "s.d.=", c.find(")X: mean=")), Deviation(xs), 0.0005);
            check(scan, name + " item C Y", NumberAfter(c, "s.d.=", c.find(")Y: mean=")), Deviation(ys), 0.0005);
            if (c.find("s.d.(difference)=") != std::string::npos) {
                check(scan, name + " item C differences", NumberAfter(c, "s.d.(difference)="), Deviation(differences),
                      0.0005);
            }
        }
    }
    std::printf("scan: %d tables, %d deviations compared, worst %.3g beyond the printing, %d runs with a cannot-compute "
                "line, %d screens missed, %d ends through the error handler, %d faults\n",
                scan.tables, scan.deviations, scan.worst, scan.cannotCompute, scan.missed, scan.handlerEnds,
                scan.faults);
    // Six deviations a table unless a screen was missed: the comparisons ran.
    EXPECT_GE(scan.deviations, 5 * scan.tables);
    EXPECT_EQ(scan.handlerEnds, 0);
    EXPECT_EQ(scan.faults, 0);
    for (size_t i = 0; i < scan.failures.size() && i < 20; ++i) ADD_FAILURE() << scan.failures[i];
    EXPECT_TRUE(scan.failures.empty()) << scan.failures.size() << " failures";
}

}  // namespace
}  // namespace qv::testing
