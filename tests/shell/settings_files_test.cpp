/*
 * Feeds literal texts to the parsers of the settings, menu and hand-off files and checks what they
 * return. The parsers take the file's content as a string, so no file is needed. Bad or short
 * input is not thrown as an error: settings report it through `complete` and absent optionals, the
 * menu through `readError`, and the hand-off through an empty optional. Items read before the
 * fault are kept.
 */
#include "shell/settings_files.h"

#include <gtest/gtest.h>

namespace qv::shell {
namespace {

TEST(SettingsFile, ReadsPathModeAndColoursInAnyLayout) {
    // Commas, blanks and line ends all separate the numbers, alone or mixed, and a carriage return
    // before the line feed is not taken into the path.
    for (const std::string text : {"data/\n3\n14,1,1,3\n", "data/\n3\n14\n1\n1\n3\n", "data/\r\n3 14 1 , 1,3\r\n"}) {
        const SettingsFileContents contents = ParseSettingsFile(text, true);
        EXPECT_EQ(contents.defaultPath, "data/") << text;
        ASSERT_TRUE(contents.complete) << text;
        EXPECT_EQ(*contents.graphicsMode, 3);
        EXPECT_EQ(*contents.colours[0], 14);
        EXPECT_EQ(*contents.colours[3], 3);
    }
}

TEST(SettingsFile, StopsAtTheFirstMissingItem) {
    const SettingsFileContents onlyPath = ParseSettingsFile("C:\\DATA\\\n", false);
    EXPECT_EQ(onlyPath.defaultPath, "C:\\DATA\\");
    EXPECT_FALSE(onlyPath.graphicsMode);
    EXPECT_FALSE(onlyPath.complete);

    // The empty first line still counts as the path, so -1 is the mode. Only three of the four
    // colours follow, which leaves the result incomplete although the mode was read.
    const SettingsFileContents threeColours = ParseSettingsFile("\n-1\n7,0,0\n", false);
    EXPECT_EQ(*threeColours.graphicsMode, -1);
    EXPECT_FALSE(threeColours.complete);
}

TEST(SettingsFile, AnItemThatIsNotWhollyANumberIsNotRead) {
    const struct {
        const char* text;
        bool modeRead;
        int coloursRead;
    } cases[] = {
        {"\n2\nwhite,black,0,7\n", true, 0},
        {"\n2\n7,0,\x8f\x01,7\n", true, 2},
        {"\n2\n7x,0,0,7\n", true, 0},
        {"\n2\n7,0,0,-\n", true, 3},
        {"\nmode\n7,0,0,7\n", false, 0},
        {"\n2\n+7,.5e1,1D0,7.\n", true, 4},  // the forms of a number
        {"\n2\n7,,0,7\n", true, 4},           // an empty item is 0
    };
    for (const auto& c : cases) {
        const SettingsFileContents contents = ParseSettingsFile(c.text, true);
        EXPECT_EQ(contents.graphicsMode.has_value(), c.modeRead) << c.text;
        // Counts the colours up to the first absent one. For "7x,0,0,7" that is 0, although good
        // numbers follow: reading stops at the bad item and does not skip it.
        int read = 0;
        while (read < 4 && contents.colours[read]) ++read;
        EXPECT_EQ(read, c.coloursRead) << c.text;
        EXPECT_EQ(contents.complete, c.coloursRead == 4) << c.text;
    }
    const SettingsFileContents forms = ParseSettingsFile("\n2\n+7,.5e1,1D0,7.\n", true);
    // .5e1 is 0.5 * 10 = 5. In 1D0 the D marks an exponent as E does, giving 1 * 1 = 1.
    EXPECT_EQ(*forms.colours[1], 5);
    EXPECT_EQ(*forms.colours[2], 1);
}

TEST(SettingsFile, SixteenBitColoursFailOutsideTheirRange) {
    // 40000 is above 32767, the largest signed 16-bit value. The same text is complete when the
    // second argument is false.
    EXPECT_FALSE(ParseSettingsFile("\n2\n7,0,0,40000\n", true).complete);
    EXPECT_TRUE(ParseSettingsFile("\n2\n7,0,0,40000\n", false).complete);
}

TEST(MenuFile, ReadsEntriesOfNameAndDescription) {
    const MenuFileContents contents =
        ParseMenuFile("QV21AOV1,Group tests\n  QV21CROS , \"Tables, charts\"\nQV21REG,Regression\n\n");
    ASSERT_EQ(contents.entries.size(), 3u);
    EXPECT_FALSE(contents.readError);
    // Blanks around the name are dropped, while the quotes keep the comma inside the description.
    // The blank line at the end adds no entry and is no read error.
    EXPECT_EQ(contents.entries[1].moduleName, "QV21CROS");
    EXPECT_EQ(contents.entries[1].description, "Tables, charts");
    EXPECT_EQ(contents.entries[2].description, "Regression");
}

TEST(MenuFile, TakesAtMostTenEntries) {
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "M" + std::to_string(i) + ",Module " + std::to_string(i) + "\n";
    const MenuFileContents contents = ParseMenuFile(text);
    // M11 and M12 are dropped, and the last entry kept is the tenth, M10.
    ASSERT_EQ(contents.entries.size(), 10u);
    EXPECT_EQ(contents.entries[9].moduleName, "M10");
}

TEST(MenuFile, AnEntryWithoutDescriptionIsAReadError) {
    const MenuFileContents contents = ParseMenuFile("QV21AOV1,Group tests\nQV21CROS\n");
    EXPECT_TRUE(contents.readError);
    // The entry that failed is kept with its name and an empty description, so callers must check
    // readError and not rely on the number of entries.
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.entries[1].moduleName, "QV21CROS");
    EXPECT_EQ(contents.entries[1].description, "");
}

TEST(HandOffFile, TakesTheFirstLine) {
    EXPECT_EQ(*ParseHandOffFile("data/STUDY.dbf\r\nrest\n"), "data/STUDY.dbf");
    // Empty text gives no value at all, not an empty name, so the result must be tested before it
    // is dereferenced.
    EXPECT_FALSE(ParseHandOffFile(""));
}

}  // namespace
}  // namespace qv::shell
