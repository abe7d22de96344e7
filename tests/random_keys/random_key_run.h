// Random-key runs: a program of the suite on the random-key host, in a working folder holding the
// demo tables and (unless left out) a few damaged ones, followed through its switches to the other programs and
// started again whenever it ends, until its keys are spent. The run fails on a fault that escapes
// the program, on a program that stops coming back to its key waits, on a switch to a program the
// suite does not have, and on any table or missing-value file that is not byte for byte as before.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "tests/random_keys/random_key_host.h"

namespace qv::random_keys {

struct RunOptions {
    std::string program = "QV21AOV1";
    uint64_t seed = 1;
    uint64_t keys = 5000;
    std::filesystem::path dataDirectory;  // the demo data to copy into the working folder
    bool awkwardTables = true;            // the damaged and awkward tables beside it
    bool regressionExtremes = false;      // a sound table and typed values at the edges of the regressions
    bool realDataTables = false;          // the sound tables of real data (offsets, extremes) without them
    bool countingExtremes = false;        // sound tables and typed counts at the edges of the counting
    WatchBounds bounds;
    std::chrono::seconds secondsWithoutHostCall{60};  // then the process ends: a hang
    std::ostream* trace = nullptr;        // every key and event, when given
};

struct RunReport {
    bool passed = true;
    std::string failure;     // what went wrong, with the seed and the last keys
    uint64_t keysTyped = 0;
    int starts = 0;          // programs started, switches included
    int normalEnds = 0;
    int errorEnds = 0;       // ends through the general error handler
    int switches = 0;
    struct ErrorEnd {
        int count = 0;
        std::string keysBefore;  // the last keys before the first of them
    };
    std::map<std::string, ErrorEnd> errorLines;  // by the error handler's line
};

// Runs in a fresh temporary folder (the current directory meanwhile), removed afterwards.
RunReport RunRandomKeys(const RunOptions& options);

}  // namespace qv::random_keys
