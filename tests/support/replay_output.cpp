/*
 * Takes the printed text of a scripted run apart and answers questions about the parts.
 * ParseReplayOutput makes one pass over the lines: the start of a line tells an event, a screen or
 * a pixel block, and a block takes its rows by moving the same index on, so they are not read
 * again as headers. The queries of Screen and ReplayResult work on what that pass stored. Rows and
 * columns count from 1, screens from 0.
 */
#include "tests/support/replay_output.h"

#include <sstream>
#include <stdexcept>

namespace qv::apps {

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// the status type. A value without a case prints as "unknown" with its number.
void PrintTo(ReplayStatus status, std::ostream* out) {
    const char* name = "unknown";
    switch (status) {
        case ReplayStatus::Ended: name = "Ended"; break;
        case ReplayStatus::Usage: name = "Usage"; break;
        case ReplayStatus::ScriptRanOut: name = "ScriptRanOut"; break;
        case ReplayStatus::ExpectFailed: name = "ExpectFailed"; break;
        case ReplayStatus::CommandsLeft: name = "CommandsLeft"; break;
        case ReplayStatus::ProgramFault: name = "ProgramFault"; break;
    }
    *out << name << " (" << static_cast<int>(status) << ")";
}

}  // namespace qv::apps

namespace qv::testing {

// Two digits a cell put column 3 at character 4, and "70" there gives 112. On a screen printed
// without colours, at() throws std::out_of_range.
int Screen::attribute(int r, int column) const {
    const std::string& line = attributes.at(r - 1);
    return std::stoi(line.substr((column - 1) * 2, 2), nullptr, 16);
}

// Looks at one row at a time, so a text that runs over from one row to the next is not found; the
// header is not searched.
bool Screen::contains(const std::string& text) const {
    for (const auto& row : rows) {
        if (row.find(text) != std::string::npos) return true;
    }
    return false;
}

std::string Screen::text() const {
    std::string all = header + "\n";
    for (const auto& row : rows) all += row + "\n";
    return all;
}

std::string PixelBlock::text() const {
    std::string all;
    for (const auto& row : rows) all += (all.empty() ? "" : "\n") + row;
    return all;
}

// The last entry is the final screen and is refused: of three screens, 0 and 1 can be asked for.
// Adding 1 to i, rather than taking 1 from the size, keeps an empty list from wrapping round.
const Screen& ReplayResult::requested(size_t i) const {
    if (i + 1 >= screens.size()) throw std::out_of_range("no screen " + std::to_string(i) + " was printed");
    return screens[i];
}

const Screen& ReplayResult::coloured() const {
    for (const Screen& screen : screens) {
        if (!screen.attributes.empty()) return screen;
    }
    throw std::out_of_range("no screen was printed with its colours");
}

bool ReplayResult::hasEvent(const std::string& event) const {
    for (const auto& e : events) {
        if (e == event) return true;
    }
    return false;
}

ReplayResult ParseReplayOutput(ReplayStatus status, const std::string& out, const std::string& err) {
    ReplayResult result;
    result.status = status;
    result.out = out;
    result.err = err;
    std::istringstream in(out);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("--- ", 0) == 0) {
            result.events.push_back(lines[i].substr(4));
        } else if (lines[i].rfind("=== screen", 0) == 0 || lines[i].rfind("=== graphics", 0) == 0) {
            Screen screen;
            screen.header = lines[i];
            // Output that breaks off early gives a screen with fewer rows, not an error.
            for (int r = 0; r < kScreenRows && i + 1 < lines.size(); ++r) screen.rows.push_back(lines[++i]);
            // A colours block follows with 25 lines of two hexadecimal digits a cell (80 cells,
            // or 40 on the graphics screen of mode 1).
            const bool forty = screen.header.rfind("=== graphics 1 ", 0) == 0;
            // The colours have no header of their own, so their first line is known by its exact
            // length and its lower-case digits; the lines after it are taken unchecked. If it does
            // not fit, the index stays put and the outer loop reads the line.
            if (i + 1 < lines.size() && lines[i + 1].size() == (forty ? 80u : 160u) &&
                lines[i + 1].find_first_not_of("0123456789abcdef") == std::string::npos) {
                for (int r = 0; r < kScreenRows && i + 1 < lines.size(); ++r) screen.attributes.push_back(lines[++i]);
            }
            result.screens.push_back(screen);
        } else if (lines[i].rfind("=== pixels ", 0) == 0) {
            PixelBlock block;
            block.header = lines[i];
            std::istringstream corners(lines[i].substr(11));
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            // Both corner rows belong to the block, so y0 10 and y1 12 take three lines. If the
            // four numbers cannot be read, the block keeps only its header.
            if (corners >> x0 >> y0 >> x1 >> y1) {
                for (int y = y0; y <= y1 && i + 1 < lines.size(); ++y) block.rows.push_back(lines[++i]);
            }
            result.pixels.push_back(block);
        }
    }
    return result;
}

}  // namespace qv::testing
