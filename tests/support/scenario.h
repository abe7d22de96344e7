// Scenario tests: a program of the suite run on the headless host in a fresh working directory,
// driven by a script, with its output taken apart into screens and events.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/qvreplay/replay/replay.h"
#include "tests/support/temporary_folder.h"

namespace qv::apps {

// A status in a failure message: its name and its number.
void PrintTo(ReplayStatus status, std::ostream* out);

}  // namespace qv::apps

namespace qv::testing {

using apps::ReplayStatus;

inline constexpr int kScreenRows = 25;

struct Screen {
    std::string header;                   // "=== screen ..." or "=== graphics MODE WxH ..."
    std::vector<std::string> rows;        // 25 rows, UTF-8, trailing blanks removed
    std::vector<std::string> attributes;  // 25 rows of 80 hexadecimal pairs, when printed
    // The row (1-25).
    const std::string& row(int r) const { return rows.at(r - 1); }
    // The attribute of one cell (row 1-25, column 1-80), when the colours were printed.
    int attribute(int r, int column) const;
    bool contains(const std::string& text) const;
    std::string text() const;  // all rows joined by line ends, for failure messages
};

// The output of a "pixels" command: its header and one text row a pixel row.
struct PixelBlock {
    std::string header;
    std::vector<std::string> rows;
    std::string text() const;  // the rows joined by line feeds
};

struct ReplayResult {
    ReplayStatus status = ReplayStatus::Ended;  // as ParseReplayOutput is given it
    std::string out;
    std::string err;
    std::vector<Screen> screens;      // every screen block, the final one last
    std::vector<std::string> events;  // every "--- " line, without the dashes
    std::vector<PixelBlock> pixels;   // every pixels block
    const Screen& finalScreen() const { return screens.back(); }
    // The i-th screen printed by a "screen" or "colours" command (or at a traced wait), from 0;
    // the final screen does not count.
    const Screen& requested(size_t i) const;
    // The first screen printed with its colours.
    const Screen& coloured() const;
    bool hasEvent(const std::string& event) const;
};

ReplayResult ParseReplayOutput(ReplayStatus status, const std::string& out, const std::string& err);

// A fresh temporary folder, the working folder of the programs the test runs (the current
// directory is left as it is).
class ScenarioTest : public ::testing::Test {
protected:
    void SetUp() override;

    // The path of a file of the working folder.
    std::string path(const std::string& name) const { return (directory_ / name).string(); }
    // Writes a file (bytes as given) into the working folder.
    void writeFile(const std::string& name, const std::string& contents);
    std::string readFile(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The usual settings: a QVMENU.INI with the three programs; no qvent.ini.
    void writeStandardMenu();

    // Runs `program` with `script` (lines joined by line ends) through the scripted runner.
    ReplayResult run(const std::string& program, const std::string& script, const std::vector<std::string>& options = {});

    std::filesystem::path directory_;

private:
    TemporaryFolder folder_{"scenario"};
};

}  // namespace qv::testing
