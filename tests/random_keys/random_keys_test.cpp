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

// A table and typed values at the edges of what the regressions hold (offsets with small spreads,
// 19-digit integers, values near 1E37, blanks, numbers beyond every range, predictions beyond the
// single range) end no run of QV21REG through the general error handler either.
TEST(RandomKeysOfRegression, OverTheExtremeTableNoRunEndsThroughTheErrorHandler) {
    for (uint64_t seed : {31, 32}) {
        RunOptions options;
        options.program = "QV21REG";
        options.seed = seed;
        options.keys = 20000;
        options.awkwardTables = false;
        options.regressionExtremes = true;
        options.dataDirectory = std::filesystem::path(QV_SOURCE_DIR) / "data";
        const RunReport report = RunRandomKeys(options);
        EXPECT_TRUE(report.passed) << report.failure;
        EXPECT_GT(report.starts, 1) << "seed " << seed;
        // The runs switch to the other programs too; only this program's error label counts here.
        for (const auto& [line, end] : report.errorLines) {
            if (line.find("ERROR, REFERENCE:") == std::string::npos) continue;
            ADD_FAILURE() << "seed " << seed << ": " << end.count << " x " << line << "\nfirst after: " << end.keysBefore;
        }
    }
}

// A table and typed counts at the edges of what the counting holds (numbers beyond every range, a
// value of tens of thousands of cases, a cross-table of more than 120 by 15 categories) end no run
// of QV21CROS through the general error handler either.
TEST(RandomKeysOfCounting, OverTheExtremeTablesNoRunEndsThroughTheErrorHandler) {
    for (uint64_t seed : {26, 27}) {
        RunOptions options;
        options.program = "QV21CROS";
        options.seed = seed;
        options.keys = 20000;
        options.awkwardTables = false;
        options.countingExtremes = true;
        options.dataDirectory = std::filesystem::path(QV_SOURCE_DIR) / "data";
        const RunReport report = RunRandomKeys(options);
        EXPECT_TRUE(report.passed) << report.failure;
        EXPECT_GT(report.starts, 1) << "seed " << seed;
        // The runs switch to the other programs too; only this program's error label counts here.
        for (const auto& [line, end] : report.errorLines) {
            if (line.find("ERROR,  REFERENCE:") == std::string::npos) continue;
            ADD_FAILURE() << "seed " << seed << ": " << end.count << " x " << line << "\nfirst after: " << end.keysBefore;
        }
    }
}

// The tables of real data (offsets and spreads that cancel in single precision, blanks, values beyond the ranges)
// beside the demo tables: no run ends through the general error handler, for the programs that hold to that.
class RandomKeysOnRealData : public ::testing::TestWithParam<const char*> {};

TEST_P(RandomKeysOnRealData, NoRunEndsThroughTheErrorHandler) {
    // Both seeds reached an end through the error handler on these tables before the single-precision
    // deviations were mended.
    for (uint64_t seed : {21, 23}) {
        RunOptions options;
        options.program = GetParam();
        options.seed = seed;
        options.keys = 100000;
        options.awkwardTables = false;
        options.realDataTables = true;
        options.dataDirectory = std::filesystem::path(QV_SOURCE_DIR) / "data";
        const RunReport report = RunRandomKeys(options);
        EXPECT_TRUE(report.passed) << report.failure;
        EXPECT_EQ(report.errorEnds, 0) << "seed " << seed;
        for (const auto& [line, end] : report.errorLines) {
            ADD_FAILURE() << "seed " << seed << ": " << end.count << " x " << line << "\nfirst after: " << end.keysBefore;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, RandomKeysOnRealData, ::testing::Values("QV21AOV1"));

}  // namespace
}  // namespace qv::random_keys
