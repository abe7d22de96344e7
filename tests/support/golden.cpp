#include "tests/support/golden.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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

// The lines that differ, numbered, the golden one first.
std::string Difference(const std::string& expected, const std::string& actual) {
    const auto want = Lines(expected), got = Lines(actual);
    std::ostringstream out;
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string* w = i < want.size() ? &want[i] : nullptr;
        const std::string* g = i < got.size() ? &got[i] : nullptr;
        if (w && g && *w == *g) continue;
        out << "line " << i + 1 << ":\n  golden: " << (w ? "|" + *w + "|" : "(none)")
            << "\n  actual: " << (g ? "|" + *g + "|" : "(none)") << "\n";
    }
    return out.str();
}

}  // namespace

std::string GoldenScreenText(const Screen& screen, bool withAttributes) {
    std::string text;
    for (const auto& row : screen.rows) text += row + "\n";
    if (withAttributes) {
        for (const auto& row : screen.attributes) text += row + "\n";
    }
    return text;
}

void ExpectMatchesGolden(const std::string& actual, const std::string& name) {
    const std::filesystem::path path = GoldenPath(name);
    const char* update = std::getenv("QV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ADD_FAILURE() << "no golden file tests/golden/" << name
                      << " (run with QV_UPDATE_GOLDEN=1 to write it); actual:\n" << actual;
        return;
    }
    std::ostringstream expected;
    expected << file.rdbuf();
    if (expected.str() != actual) {
        ADD_FAILURE() << "differs from tests/golden/" << name << ":\n" << Difference(expected.str(), actual);
    }
}

}  // namespace qv::testing
