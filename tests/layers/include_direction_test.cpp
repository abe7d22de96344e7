// Dependencies point down: every project include of every source file names a header of its own
// layer or of a layer below it. The layers are the build's own: CMake writes its table to
// layers.txt, one line a layer, "name: folders or files: the layers below it".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qv::testing {
namespace {

struct Layer {
    std::vector<std::string> members;  // folders, or files a layer names one by one
    std::set<std::string> below;
};

const std::map<std::string, Layer>& Layers() {
    static const std::map<std::string, Layer> layers = [] {
        std::map<std::string, Layer> l;
        std::ifstream table(QV_LAYER_TABLE);
        std::string line;
        while (std::getline(table, line)) {
            const size_t first = line.find(": ");
            const size_t second = line.find(": ", first + 2);
            if (first == std::string::npos || second == std::string::npos) continue;
            Layer& layer = l[line.substr(0, first)];
            std::istringstream members(line.substr(first + 2, second - first - 2));
            for (std::string member; members >> member;) layer.members.push_back(member);
            std::istringstream below(line.substr(second + 2));
            for (std::string name; below >> name;) layer.below.insert(name);
        }
        return l;
    }();
    return layers;
}

// The layer of a path: the one that names the file itself, else the one with the longest folder
// it lies in; empty for none (tests, for one: a test program sees the staged headers of what it
// links, so the compiler keeps it to those).
std::string LayerOf(const std::string& path) {
    std::string best;
    size_t bestLength = 0;
    for (const auto& [name, layer] : Layers()) {
        for (const std::string& member : layer.members) {
            if (member == path) return name;
            if (path.rfind(member + "/", 0) == 0 && member.size() > bestLength) {
                best = name;
                bestLength = member.size();
            }
        }
    }
    return best;
}

// Whether `file` (a path from the source root) may include `included` (as written).
bool IncludeIsAllowed(const std::string& file, const std::string& included) {
    const std::string from = LayerOf(file);
    const std::string to = LayerOf(included);
    if (from.empty()) return true;                                      // tests: the build's rule
    if (to.empty()) return included.find('/') == std::string::npos;   // outside every layer
    return from == to || Layers().at(from).below.count(to) > 0;
}

TEST(IncludeDirection, TheBuildWroteTheLayerTable) {
    ASSERT_GE(Layers().size(), 15u) << QV_LAYER_TABLE;
    EXPECT_EQ(LayerOf("statistics/f_probability.cpp"), "qv_probability");
    EXPECT_EQ(LayerOf("statistics/report_output.cpp"), "qv_statistics");
    EXPECT_EQ(LayerOf("shell/services/session.h"), "qv_services");
    EXPECT_EQ(LayerOf("shell/menu.cpp"), "qv_shell");
}

TEST(IncludeDirection, TheRuleRefusesUpwardAndSidewaysIncludes) {
    struct Case {
        const char* file;
        const char* included;
        bool allowed;
    } cases[] = {
        {"database/table/dbase_table.cpp", "core/numbers.h", true},
        {"database/table/dbase_table.cpp", "shell/services/session.h", false},
        {"database/missing_value_dialog.cpp", "shell/settings_files.h", false},
        {"shell/services/session.h", "database/table/database_state.h", true},
        {"shell/services/session.h", "database/database_dialog.h", false},
        {"group_comparison/anova.cpp", "frequencies/program_state.h", false},
        {"group_comparison/anova.cpp", "statistics/f_probability.h", true},
        {"tools/make_demo_data.cpp", "tests/support/scenario.h", false},
        {"bench/dbase_walk.cpp", "tools/dbf_writer/dbf_writer.h", true},
        {"platform/host.h", "core/text.h", false},
        {"tests/dialogs/x_test.cpp", "regression/program.h", true},
        {"statistics/f_probability.cpp", "statistics/report_output.h", false},
        {"statistics/studentized_range.cpp", "shell/services/session.h", false},
        {"statistics/studentized_range.cpp", "core/numbers.h", true},
        {"statistics/report_output.cpp", "statistics/f_probability.h", true},
        {"apps/QV21AOV1/main.cpp", "apps/terminal_main/terminal_main.h", true},
        {"apps/programs/suite.cpp", "apps/terminal_main/terminal_main.h", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IncludeIsAllowed(c.file, c.included), c.allowed) << c.file << " -> " << c.included;
}

TEST(IncludeDirection, EveryProjectIncludePointsDown) {
    const std::filesystem::path root(QV_SOURCE_DIR);
    const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
    int filesSeen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto relative = std::filesystem::relative(entry.path(), root).generic_string();
        if (relative.rfind("build", 0) == 0 || relative.rfind(".git", 0) == 0 || relative.rfind("run/", 0) == 0) continue;
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        if (LayerOf(relative).empty()) continue;
        ++filesSeen;
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line)) {
            std::smatch match;
            if (std::regex_search(line, match, include)) {
                EXPECT_TRUE(IncludeIsAllowed(relative, match[1])) << relative << " includes " << match[1];
            }
        }
    }
    EXPECT_GT(filesSeen, 50);
}

}  // namespace
}  // namespace qv::testing
