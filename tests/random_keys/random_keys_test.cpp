// Short random-key runs of each program over the demo tables and the damaged ones: no fault, no
// hang, every table and .mv file unchanged; over the demo tables alone, no end through the
// general error handler.
#include <gtest/gtest.h>

#include "tests/random_keys/random_key_run.h"

namespace qv::random_keys {
namespace {

class RandomKeys : public ::testing::TestWithParam<const char*> {};

TEST_P(RandomKeys, ThousandsOfKeysLeaveEveryTableAsItWas) {
    int ends = 0;
    for (uint64_t seed : {1, 2, 3}) {
        RunOptions options;
        options.program = GetParam();
        options.seed = seed;
        options.keys = 3000;
        options.dataDirectory = std::filesystem::path(QV_SOURCE_DIR) / "data";
        const RunReport report = RunRandomKeys(options);
        EXPECT_TRUE(report.passed) << report.failure;
        EXPECT_EQ(report.keysTyped, options.keys) << "seed " << seed;
        ends += report.normalEnds + report.errorEnds + report.switches;
    }
    EXPECT_GT(ends, 0);  // the keys reached the programs' own ways out
}

// Nothing typed over sound tables ends a program through the general error handler: a number out
// of range is refused where it was typed. (The damaged tables may still end one, as a printer
// failure may; neither is among the demo tables and the file printer.)
TEST_P(RandomKeys, OverTheDemoTablesNoRunEndsThroughTheErrorHandler) {
    for (uint64_t seed : {11, 12}) {
        RunOptions options;
        options.program = GetParam();
        options.seed = seed;
        options.keys = 20000;
        options.awkwardTables = false;
        options.dataDirectory = std::filesystem::path(QV_SOURCE_DIR) / "data";
        const RunReport report = RunRandomKeys(options);
        EXPECT_TRUE(report.passed) << report.failure;
        EXPECT_EQ(report.errorEnds, 0) << "seed " << seed;
        for (const auto& [line, end] : report.errorLines) {
            ADD_FAILURE() << "seed " << seed << ": " << end.count << " x " << line << "\nfirst after: " << end.keysBefore;
        }
        EXPECT_GT(report.normalEnds + report.switches, 0) << "seed " << seed;  // the keys reached the ways out
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, RandomKeys, ::testing::Values("QV21AOV1", "QV21CROS", "QV21REG"));

// Sound tables at the edges of what the programs hold end no run through the general error handler
// either: the tables of real data (offsets and spreads that cancel in single precision, blanks, values
// beyond the ranges) beside the demo tables, for each program; and, opened at every start with typed
// values at the same edges, a table for the regressions (19-digit integers, values near 1E37,
// predictions beyond the single range) and one for the counting (a value of tens of thousands of
// cases, a cross-table of more than 120 by 15 categories, 32-bit and negative counts). The runs
// switch to the other programs too; with `ownLabel` only this program's error label counts.
struct EdgeRun {
    const char* what;
    const char* program;
    uint64_t seeds[2];
    uint64_t keys;
    void (*tables)(RunOptions&);
    const char* ownLabel;  // nullptr: every end through the handler counts
};

class RandomKeysAtTheEdges : public ::testing::TestWithParam<EdgeRun> {};

TEST_P(RandomKeysAtTheEdges, NoRunEndsThroughTheErrorHandler) {
    const EdgeRun& run = GetParam();
    for (uint64_t seed : run.seeds) {
        RunOptions options;
        options.program = run.program;
        options.seed = seed;
        options.keys = run.keys;
        options.awkwardTables = false;
        run.tables(options);
        options.dataDirectory = std::filesystem::path(QV_SOURCE_DIR) / "data";
        const RunReport report = RunRandomKeys(options);
        EXPECT_TRUE(report.passed) << report.failure;
        EXPECT_GT(report.starts, 1) << run.what << " seed " << seed;
        if (!run.ownLabel) {
            EXPECT_EQ(report.errorEnds, 0) << run.what << " seed " << seed;
        }
        for (const auto& [line, end] : report.errorLines) {
            if (run.ownLabel && line.find(run.ownLabel) == std::string::npos) continue;
            ADD_FAILURE() << run.what << " seed " << seed << ": " << end.count << " x " << line
                          << "\nfirst after: " << end.keysBefore;
        }
    }
}

void RealDataTables(RunOptions& options) { options.realDataTables = true; }
void RegressionExtremes(RunOptions& options) { options.regressionExtremes = true; }
void CountingExtremes(RunOptions& options) { options.countingExtremes = true; }

// The seeds 21 and 23 of QV21AOV1 reached an end through the error handler on the tables of real data
// before the single-precision deviations were mended.
INSTANTIATE_TEST_SUITE_P(Tables, RandomKeysAtTheEdges,
                         ::testing::Values(EdgeRun{"real data", "QV21AOV1", {21, 23}, 100000, RealDataTables, nullptr},
                                           EdgeRun{"real data", "QV21CROS", {21, 23}, 100000, RealDataTables, nullptr},
                                           EdgeRun{"real data", "QV21REG", {21, 23}, 100000, RealDataTables, nullptr},
                                           EdgeRun{"regression extremes", "QV21REG", {31, 32}, 20000,
                                                   RegressionExtremes, "ERROR, REFERENCE:"},
                                           EdgeRun{"counting extremes", "QV21CROS", {26, 27}, 20000, CountingExtremes,
                                                   "ERROR,  REFERENCE:"}));

}  // namespace
}  // namespace qv::random_keys
