/*
 * Turns a printed screen into text and holds it against a stored file. GoldenScreenText builds the
 * text, with ColourRuns shortening the attribute rows. ExpectMatchesGolden compares the two texts
 * whole, as bytes, and only on a mismatch has GoldenDifference split them into lines for the
 * message. In update mode nothing is compared, so such a run says nothing about whether the text
 * was right.
 */
#include "tests/support/golden.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace qv::testing {
namespace {

std::filesystem::path GoldenPath(const std::string& name) {
    return std::filesystem::path(QV_SOURCE_DIR) / "tests" / "golden" / name;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// One row of attributes as its runs: "1-79 70, 80 07".
std::string RowRuns(const std::string& row) {
    std::string runs;
    const size_t cells = row.size() / 2;
    size_t first = 0;
    // Goes one step past the last cell, so that the final run is closed by the same code. For
    // "707007", cell 1 equals cell 0 and is skipped, cell 2 differs and writes "1-2 70", and cell
    // 3 is the end and writes ", 3 07".
    for (size_t cell = 1; cell <= cells; ++cell) {
        if (cell < cells && row.compare(cell * 2, 2, row, first * 2, 2) == 0) continue;
        if (!runs.empty()) runs += ", ";
        runs += std::to_string(first + 1);
        if (cell > first + 1) runs += "-" + std::to_string(cell);
        runs += " " + row.substr(first * 2, 2);
        first = cell;
    }
    return runs;
}

}  // namespace

std::string ColourRuns(const std::vector<std::string>& attributes) {
    std::vector<std::string> runs;
    std::map<std::string, int> wholeRows;
    for (const auto& row : attributes) {
        runs.push_back(RowRuns(row));
        // Runs are joined by commas, so a row without one is in a single colour.
        if (runs.back().find(',') == std::string::npos) ++wholeRows[runs.back()];
    }
    std::string usual;
    int most = 0;
    for (const auto& [row, count] : wholeRows) {
        // The map goes through the rows in sorted order and only a larger count replaces the
        // choice, so a tie falls to the text that sorts first: "1-80 07" wins over "1-80 70" at
        // five rows each. The output therefore stays the same from run to run.
        if (count > most) usual = row, most = count;
    }
    std::string text = usual.empty() ? "colours\n" : "colours (rows not listed: " + usual + ")\n";
    for (size_t first = 0; first < runs.size();) {
        size_t last = first;
        while (last + 1 < runs.size() && runs[last + 1] == runs[first]) ++last;
        // If no row is in a single colour, usual is empty, and each row that has cells is listed.
        if (runs[first] != usual) {
            text += first == last ? "row " + std::to_string(first + 1)
                                  : "rows " + std::to_string(first + 1) + "-" + std::to_string(last + 1);
            text += ": " + runs[first] + "\n";
        }
        first = last + 1;
    }
    return text;
}

std::string GoldenDifference(const std::string& expected, const std::string& actual) {
    const auto want = Lines(expected), got = Lines(actual);
    std::ostringstream out;
    // Counts to the end of the longer text, so lines that only one side has are shown against
    // "(none)".
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string* w = i < want.size() ? &want[i] : nullptr;
        const std::string* g = i < got.size() ? &got[i] : nullptr;
        if (w && g && *w == *g) continue;
        // The bars make blanks at the end of a line visible.
        out << "line " << i + 1 << ":\n  golden: " << (w ? "|" + *w + "|" : "(none)")
            << "\n  actual: " << (g ? "|" + *g + "|" : "(none)") << "\n";
    }
    return out.str();
}

std::string GoldenScreenText(const Screen& screen, bool withAttributes) {
    std::string text;
    for (const auto& row : screen.rows) text += row + "\n";
    if (withAttributes && !screen.attributes.empty()) text += ColourRuns(screen.attributes);
    return text;
}

void ExpectMatchesGolden(const std::string& actual, const std::string& name) {
    const std::filesystem::path path = GoldenPath(name);
    const char* update = std::getenv("QV_UPDATE_GOLDEN");
    // Only the value "1" switches to writing. The pointer is tested first because getenv gives
    // null for an unset variable, from which no string may be built.
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // ADD_FAILURE does not end the test, so the return is needed to keep the text from being
        // compared with an unopened file as well.
        ADD_FAILURE() << "no golden file tests/golden/" << name
                      << " (run with QV_UPDATE_GOLDEN=1 to write it); actual:\n" << actual;
        return;
    }
    std::ostringstream expected;
    expected << file.rdbuf();
    if (expected.str() != actual) {
        ADD_FAILURE() << "differs from tests/golden/" << name << ":\n" << GoldenDifference(expected.str(), actual);
    }
}

}  // namespace qv::testing
