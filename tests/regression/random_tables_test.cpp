// Seeded random tables like real data (offsets 0 to 10^6, spreads 10^-3 to 10^3, sizes 2 to the
// case limits) through the simple and multiple regressions (every third also through their plots
// and predictions) and the correlations: no run-time error may leave an analysis, and the printed
// standard deviations stay within 1 part in 10^4 of the two-pass value worked here in long double.
// QV_RANDOM_TABLES sets the number of tables (300 by default) and QV_RANDOM_SEED the seed, for a
// longer run by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>

#include "core/from_one.h"
#include "regression/correlations.h"
#include "regression/multiple_regression.h"
#include "regression/simple_regression.h"
#include "regression/simple_regression_statistics.h"
#include "tests/regression/regression_fixture.h"

namespace qv::testing {
namespace {

long EnvironmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text ? std::strtol(text, nullptr, 10) : fallback;
}

// The sample s.d. of the values as held, two passes in long double.
long double ReferenceSD(const std::vector<float>& values) {
    const size_t m = values.size() - 1;
    if (m < 2) return 0;
    long double sum = 0;
    for (size_t i = 1; i <= m; ++i) sum += values[i];
    const long double mean = sum / m;
    long double ss = 0;
    for (size_t i = 1; i <= m; ++i) ss += (values[i] - mean) * (values[i] - mean);
    return std::sqrt(ss / (m - 1));
}

class RandomTables : public RegressionDialog {
protected:
    std::mt19937_64 random{static_cast<uint64_t>(EnvironmentNumber("QV_RANDOM_SEED", 20261225))};

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }

    // One column: an offset of 0 or 10^0..10^6 (either sign), a spread of 10^-3..10^3, written with
    // six decimals as a table holds them.
    struct Column {
        double offset, spread;
    };
    Column column() {
        const double offset = uniform(0, 1) < 0.2 ? 0 : std::pow(10.0, uniform(0, 6)) * (uniform(0, 1) < 0.2 ? -1 : 1);
        return {offset, std::pow(10.0, uniform(-3, 3))};
    }
    std::string value(const Column& c, double u) {
        char text[40];
        std::snprintf(text, sizeof text, "%.6f", c.offset + c.spread * u);
        return text;
    }

    // A table of `fields` columns and n records; the first column depends on the others and noise.
    std::vector<std::vector<std::string>> table(int fields, int n) {
        std::vector<Column> columns;
        for (int f = 0; f < fields; ++f) columns.push_back(column());
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < n; ++i) {
            std::vector<double> u(static_cast<size_t>(fields));
            double sum = 0;
            for (int f = 1; f < fields; ++f) sum += u[static_cast<size_t>(f)] = uniform(-1, 1);
            u[0] = std::clamp(0.5 * sum / fields + uniform(-0.5, 0.5), -1.0, 1.0);
            std::vector<std::string> row;
            for (int f = 0; f < fields; ++f) row.push_back(value(columns[static_cast<size_t>(f)], u[static_cast<size_t>(f)]));
            rows.push_back(row);
        }
        return rows;
    }

    int size(int most) { return std::uniform_int_distribution<int>(2, most)(random); }
};

TEST_F(RandomTables, NoFaultAndAccurateSpreads) {
    const long tables = EnvironmentNumber("QV_RANDOM_TABLES", 300);
    long faults = 0, printed = 0, rejected = 0, spreadsChecked = 0, spreadsOff = 0;
    for (long t = 0; t < tables; ++t) {
        // Simple regression: X field 2, Y field 1, up to 2500 records.
        const auto simple = table(2, size(2500));
        useNumbers({"Y", "X"}, simple, "", 20);
        ReplayResult r = runRegression("line 2\nline 1\nscreen\nline\nline\nline\n", regression::RunSimpleRegression);
        faults += r.status != ReplayStatus::Ended;
        EXPECT_EQ(r.status, ReplayStatus::Ended) << "simple, table " << t << ": " << r.err << r.finalScreen().text();
        if (r.status == ReplayStatus::Ended) {
            if (r.requested(0).contains("data points used in the calculation.")) {
                ++printed;
            } else {
                ++rejected;
            }
        }
        // Every third table also through the scatter plot with its defaults and the residual plot.
        if (t % 3 == 0) {
            r = runRegression("line 2\nline 1\nline y\nline\nline\nline\nline\nkey Esc\nline y\nline\nline\nline\n"
                              "line\nkey Esc\nline\nline\n",
                              regression::RunSimpleRegression);
            faults += r.status == ReplayStatus::ProgramFault;
            EXPECT_NE(r.status, ReplayStatus::ProgramFault) << "simple with plots, table " << t << ": " << r.err << r.finalScreen().text();
        }
        for (const int column : {0, 1}) {
            std::vector<float> values(1);
            for (const auto& row : simple) values.push_back(static_cast<float>(std::strtod(row[static_cast<size_t>(column)].c_str(), nullptr)));
            const long double reference = ReferenceSD(values);
            const double sd = regression::SummaryStats(core::FromOne(values, values.size() - 1)).sd;
            ++spreadsChecked;
            const bool close = reference == 0 ? sd == 0 : std::fabs(sd - reference) <= 1e-4 * reference;
            spreadsOff += !close;
            EXPECT_TRUE(close) << "table " << t << " column " << column << ": " << sd << " against "
                               << static_cast<double>(reference);
        }

        // Multiple regression: Y and one to three independent fields, up to 400 records.
        const int k = std::uniform_int_distribution<int>(1, 3)(random);
        useNumbers({"Y", "X1", "X2", "X3"}, table(k + 1, size(400)), "", 20);
        const std::string list = k == 1 ? "2" : k == 2 ? "2,3" : "2,3,4";
        r = runRegression("line " + list + "\nline 1\nline\nline\nline\nline\n", regression::RunMultipleRegression);
        faults += r.status != ReplayStatus::Ended;
        EXPECT_EQ(r.status, ReplayStatus::Ended) << "multiple, table " << t << ": " << r.err;
        if (t % 3 == 0) {
            // The residuals against the dependent field and by run order, then the prediction form.
            r = runRegression("line " + list + "\nline 1\nline y\nline 1\nline\nline\nline\nline\nkey Esc\n"
                              "line " + std::to_string(k + 2) + "\nline\nline\nline\nline\nkey Esc\nline " +
                              std::to_string(k + 3) + "\nline y\nline 1\nline\nline\nline\nline\nline\n",
                              regression::RunMultipleRegression);
            faults += r.status == ReplayStatus::ProgramFault;
            EXPECT_NE(r.status, ReplayStatus::ProgramFault) << "multiple with plots, table " << t << ": " << r.err << r.finalScreen().text();
        }

        // Correlations of two fields, up to 400 records.
        useNumbers({"Y", "X"}, table(2, size(400)), "", 20);
        r = runRegression("line 1,2\nline\n", regression::RunCorrelations);
        faults += r.status != ReplayStatus::Ended;
        EXPECT_EQ(r.status, ReplayStatus::Ended) << "correlations, table " << t << ": " << r.err;
    }
    std::cout << "random tables: " << tables << " of each analysis, " << faults << " faults, simple fits printed "
              << printed << ", rejected " << rejected << ", s.d. checked " << spreadsChecked << ", off by more than 1e-4 "
              << spreadsOff << "\n";
}

}  // namespace
}  // namespace qv::testing
