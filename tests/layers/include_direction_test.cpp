// Dependencies point down: every project include of every source file names a folder of its own
// layer or of a layer below it. The layers, bottom first, and what each may include.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace qv::testing {
namespace {

const std::map<std::string, std::vector<std::string>>& Layers() {
    static const std::map<std::string, std::vector<std::string>> layers = [] {
        std::map<std::string, std::vector<std::string>> l;
        l["tools/dbf_writer"] = {};
        l["platform"] = {};
        l["platform/terminal"] = {"platform"};
        l["core"] = {"platform"};
        l["database/table"] = {"platform", "core"};
        l["shell/services"] = {"platform", "core", "database/table"};
        l["statistics"] = {"platform", "core", "database/table", "shell/services"};
        l["database"] = {"platform", "core", "database/table", "shell/services"};
        l["shell"] = {"platform", "core", "database/table", "shell/services", "statistics", "database"};
        const std::vector<std::string> program = {"platform", "core",     "database/table", "shell/services",
                                                  "statistics", "database", "shell"};
        l["group_comparison"] = program;
        l["frequencies"] = program;
        l["regression"] = program;
        l["apps/hypview/viewer"] = {"platform", "core"};
        l["apps/command_line"] = {};
        l["apps/programs"] = program;
        l["apps/programs"].insert(l["apps/programs"].end(), {"group_comparison", "frequencies", "regression"});
        l["apps/qvreplay/replay"] = l["apps/programs"];
        l["apps/qvreplay/replay"].insert(l["apps/qvreplay/replay"].end(), {"apps/programs", "apps/command_line"});
        l["apps"] = l["apps/qvreplay/replay"];
        l["apps"].insert(l["apps"].end(), {"apps/qvreplay/replay", "apps/hypview/viewer", "platform/terminal"});
        l["tools"] = {"tools/dbf_writer"};
        // The benchmarks time the table reader, a program's own walks over it and the terminal
        // output of graphics screens.
        l["bench"] = program;
        l["bench"].insert(l["bench"].end(), {"frequencies", "tools/dbf_writer", "platform/terminal"});
        return l;
    }();
    return layers;
}

// The layer of a path: the longest layer folder it lies in; empty for none (tests, for one).
std::string LayerOf(const std::string& path) {
    std::string best;
    for (const auto& [folder, below] : Layers()) {
        if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
    }
    return best;
}

// Whether `file` (a path from the source root) may include `included` (as written).
bool IncludeIsAllowed(const std::string& file, const std::string& included) {
    const std::string from = LayerOf(file);
    const std::string to = LayerOf(included);
    if (from.empty()) return true;                                      // tests see everything
    if (to.empty()) return included.find('/') == std::string::npos;   // outside every layer
    if (from == to) return true;
    const auto& allowed = Layers().at(from);
    return std::find(allowed.begin(), allowed.end(), to) != allowed.end();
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
