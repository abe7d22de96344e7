// random_keys: long random-key runs of the suite's programs (see random_key_run.h).
//
// Usage: random_keys [--keys N] [--seed S] [--program NAME] [--demo-tables | --real-data] [--regression-extremes]
//                    [--counting-extremes] [--trace] DATA_DIR
// Without --program each of the three programs is run with N keys. With --demo-tables only the
// demo tables are there, no damaged ones, and a run also fails when the program ends through the
// general error handler: nothing typed over sound tables may end it. --real-data is the same with the
// sound tables of real data beside them (offsets, blanks, values near and beyond the ranges).
// --regression-extremes adds a sound table and typed values at the edges of what QV21REG holds,
// --counting-extremes sound tables and typed counts at the edges of what QV21CROS counts. Prints what
// each run did;
// exit status 0 when every run passed, 1 when one failed (its failure printed), 2 on a usage error.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "apps/programs/suite.h"
#include "tests/random_keys/random_key_run.h"

namespace {
const char* const kUsage =
    "usage: random_keys [--keys N] [--seed S] [--program NAME] [--demo-tables | --real-data] "
    "[--regression-extremes] [--counting-extremes] [--trace] DATA_DIR\n";
}  // namespace

int main(int argc, char** argv) {
    using namespace qv::random_keys;
    RunOptions options;
    options.keys = 1'000'000;
    std::vector<std::string> programs;
    bool trace = false;
    std::string data;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--keys" && i + 1 < argc) {
            options.keys = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--seed" && i + 1 < argc) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--program" && i + 1 < argc) {
            programs.push_back(argv[++i]);
        } else if (arg == "--demo-tables") {
            options.awkwardTables = false;
        } else if (arg == "--regression-extremes") {
            options.regressionExtremes = true;
        } else if (arg == "--real-data") {
            options.awkwardTables = false;
            options.realDataTables = true;
        } else if (arg == "--counting-extremes") {
            options.countingExtremes = true;
        } else if (arg == "--trace") {
            trace = true;
        } else if (data.empty() && !arg.empty() && arg[0] != '-') {
            data = arg;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (data.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (programs.empty()) programs = qv::apps::SuiteProgramNames();
    options.dataDirectory = std::filesystem::absolute(data);
    if (trace) options.trace = &std::cout;

    int status = 0;
    for (const std::string& program : programs) {
        options.program = program;
        const RunReport report = RunRandomKeys(options);
        std::cout << program << " seed " << options.seed << ": " << report.keysTyped << " keys, " << report.starts
                  << " starts, " << report.switches << " switches, " << report.normalEnds << " normal ends, "
                  << report.errorEnds << " ends through the error handler: " << (report.passed ? "passed" : "FAILED")
                  << "\n";
        for (const auto& [line, end] : report.errorLines) {
            std::cout << "  " << end.count << " x " << line << "\n    first after: " << end.keysBefore << "\n";
        }
        if (!report.passed) {
            std::cout << report.failure;
            status = 1;
        } else if (!options.awkwardTables && report.errorEnds > 0) {
            std::cout << "FAILED: over the demo tables alone no run may end through the error handler\n";
            status = 1;
        }
    }
    return status;
}
