// A short random-key run of each program over the demo tables and the damaged ones: no fault, no
// hang, ends only through the programs' own ways out, every table and .mv file unchanged.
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

INSTANTIATE_TEST_SUITE_P(Programs, RandomKeys, ::testing::Values("QV21AOV1", "QV21CROS", "QV21REG"));

}  // namespace
}  // namespace qv::random_keys
