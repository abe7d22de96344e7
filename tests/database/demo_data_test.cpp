// The demo tables shipped in data/ open as tables, and their missing-value files are found by
// the dialog's rules and name real fields.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "database/table/dbase_table.h"
#include "database/table/file_names.h"
#include "database/table/missing_values.h"

namespace qv::database {
namespace {

TEST(DemoData, TablesOpenWithTheirMissingValueFiles) {
    const char* source = QV_SOURCE_DIR;
    const struct { const char* answer; int64_t records; int codes; } tables[] = {
        {"study", 100, 4}, {"survey", 200, 2}, {"houses", 80, 1}};
    for (const auto& t : tables) {
        // As the dialog builds the name: the answer, ".dbf", then found without regard to case.
        const std::string name = TableFileName(t.answer, std::string(source) + "/data/");
        std::optional<std::string> path = ResolveExisting(platform::FileService(), name);
        ASSERT_TRUE(path) << name;
        DbaseTable table(std::make_unique<FileByteSource>(*path));
        ASSERT_TRUE(table.isTable()) << name;
        EXPECT_EQ(table.recordCount(), t.records);
        EXPECT_FALSE(table.truncated());

        std::optional<std::string> mvPath = ResolveExisting(platform::FileService(), *MissingValueFileName(name));
        ASSERT_TRUE(mvPath) << name;
        std::ifstream file(*mvPath, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        std::vector<std::string> names;
        for (const Field& field : table.fields()) names.push_back(field.fieldName);
        MissingValueDefinitions definitions(ParseMissingCodes(text, names));
        int defined = 0;
        for (int f = 1; f <= definitions.fieldCount(); ++f) defined += definitions.hasCode(f);
        EXPECT_EQ(defined, t.codes) << name;
    }
}

}  // namespace
}  // namespace qv::database
