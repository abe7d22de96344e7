// The output of a scripted run (qvreplay's, or a dialog's on the headless host) taken apart into
// screens, events and pixel blocks.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "apps/qvreplay/replay/replay_status.h"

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

}  // namespace qv::testing
