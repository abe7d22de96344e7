#include "apps/hypview/viewer/help_viewer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/temporary_folder.h"

namespace qv::hypview {
namespace {

namespace fs = std::filesystem;
using platform::CharacterKey;
using platform::Key;
using platform::TextScreen;
namespace keys = platform::keys;

// A host with a queue of keys that keeps a copy of the screen at every wait.
class FakeHost : public platform::Host {
public:
    explicit FakeHost(std::vector<Key> keys) : keys_(keys.begin(), keys.end()) {}

    std::optional<Key> pollKey() override {
        if (keys_.empty()) return std::nullopt;
        Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    Key waitKey(platform::WaitReason) override {
        frames.push_back(screen());
        if (keys_.empty()) throw std::runtime_error("the viewer waited for a key after the last one");
        return *pollKey();
    }
    void beep() override {}
    void tone(int, double) override {}
    void silence(double) override {}
    double ticks() override { return 0.0; }
    platform::Date today() override { return {}; }
    std::unique_ptr<platform::PrinterJob> openPrinter(int) override { throw std::runtime_error("no printer"); }
    bool startProgram(const std::string&) override { return false; }
    void runCommand(const std::vector<std::string>&) override {}

    std::vector<TextScreen> frames;

private:
    std::deque<Key> keys_;
};

std::string RowText(const TextScreen& screen, int row) {
    std::string text;
    for (int column = 1; column <= TextScreen::kColumns; ++column) text.push_back(static_cast<char>(screen.cell(row, column).character));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Two intro lines, then sections A, B and C of one title and 20 body lines each: 65 lines,
// titles at lines 2, 23 and 44. The last top line is 42 ("B line 19"), so the title of section C
// is never at the top.
std::string ThreeSectionText() {
    std::string text = "intro 1\nintro 2\n";
    for (char section : {'A', 'B', 'C'}) {
        text += std::string("@") + section + ". Section " + section + "\n";
        for (int i = 1; i <= 20; ++i) text += std::string(1, section) + " line " + std::to_string(i) + "\n";
    }
    return text;
}

TEST(HelpViewerArguments, AttributeAndFileName) {
    struct Case {
        std::vector<std::string> argv;
        std::string fileName;
        int attribute;
    };
    const Case cases[] = {
        {{"hypview", "quorvent.hlp", "/", "7"}, "quorvent.hlp", 7},
        {{"hypview", "quorvent.hlp", "/", "30"}, "quorvent.hlp", 30},
        {{"hypview", "quorvent.hlp", "/", " 31"}, "quorvent.hlp", 31},  // a number as text keeps its leading blank
        {{"hypview", "other.hlp", "/23"}, "other.hlp", 23},
        {{"hypview", "other.hlp", "/ 112"}, "other.hlp", 112},
        {{"hypview", "/", "71", "x.hlp"}, "x.hlp", 71},
        {{"hypview", "quorvent.hlp", "/", "127"}, "quorvent.hlp", 127},
        {{"hypview", "quorvent.hlp", "/", "128"}, "quorvent.hlp", 7},
        {{"hypview", "quorvent.hlp", "/", "-1"}, "quorvent.hlp", 7},
        {{"hypview", "quorvent.hlp", "/", "7x"}, "quorvent.hlp", 7},
        {{"hypview", "quorvent.hlp", "/", ""}, "quorvent.hlp", 7},
        {{"hypview", "quorvent.hlp", "/"}, "quorvent.hlp", 7},
        {{"hypview", "quorvent.hlp"}, "quorvent.hlp", 7},
        {{"hypview", "/usr/share/help/a.hlp", "/", "30"}, "/usr/share/help/a.hlp", 30},
        {{"hypview"}, "quorvent.hlp", 7},
        {{}, "quorvent.hlp", 7},
    };
    for (const Case& c : cases) {
        const ViewerArguments parsed = ParseViewerArguments(c.argv);
        std::string shown;
        for (const auto& a : c.argv) shown += "[" + a + "]";
        EXPECT_EQ(parsed.fileName, c.fileName) << shown;
        EXPECT_EQ(parsed.attribute, c.attribute) << shown;
    }
}

TEST(HelpViewerArguments, ReversedAttributeSwapsColours) {
    EXPECT_EQ(ReversedAttribute(0x07), 0x70);
    EXPECT_EQ(ReversedAttribute(0x70), 0x07);
    EXPECT_EQ(ReversedAttribute(0x1E), 0x61);  // yellow on blue: brown bar, blue text
    EXPECT_EQ(ReversedAttribute(0x4F), 0x74);
}

TEST(HelpText, SectionsEscapesTabsAndLineEnds) {
    const HelpDocument document = ParseHelpText("top\r\n@A. First  \r\n@@not a title\n\tx\ty\nlast\x1a@B. Ignored\n");
    ASSERT_EQ(document.lines.size(), 5u);
    EXPECT_EQ(document.lines[0].text, "top");
    EXPECT_EQ(document.lines[1].text, "A. First");
    EXPECT_TRUE(document.lines[1].sectionTitle);
    EXPECT_EQ(document.lines[2].text, "@not a title");
    EXPECT_FALSE(document.lines[2].sectionTitle);
    EXPECT_EQ(document.lines[3].text, "        x       y");
    EXPECT_EQ(document.lines[4].text, "last");
    EXPECT_EQ(document.sections, std::vector<std::size_t>{1});
}

TEST(HelpText, LongLinesWrap) {
    struct Case {
        std::string line;
        std::vector<std::string> expected;
    };
    // "word01 word02 ... word15", 104 columns: the first 11 words (76 columns) fit on a line.
    std::string words;
    for (int i = 1; i <= 15; ++i) words += (i < 10 ? "word0" : "word") + std::to_string(i) + " ";
    words.pop_back();
    const std::string first11 = words.substr(0, 76);
    const Case cases[] = {
        {std::string(80, 'x'), {std::string(80, 'x')}},
        {std::string(100, 'x'), {std::string(80, 'x'), std::string(20, 'x')}},
        {words, {first11, words.substr(77)}},
        // A continuation keeps the indentation of its line.
        {"    " + words, {"    " + first11, "    " + words.substr(77)}},
        {std::string(78, 'y') + " z", {std::string(78, 'y') + " z"}},
        {std::string(80, 'y') + " z", {std::string(80, 'y'), "z"}},
    };
    for (const Case& c : cases) {
        const HelpDocument document = ParseHelpText(c.line + "\n");
        std::vector<std::string> got;
        for (const auto& line : document.lines) {
            EXPECT_LE(line.text.size(), 80u);
            got.push_back(line.text);
        }
        EXPECT_EQ(got, c.expected) << c.line;
    }
    // A title never wraps: it is cut to the width of the screen.
    const HelpDocument title = ParseHelpText("@" + std::string(90, 'T') + "\n");
    ASSERT_EQ(title.lines.size(), 1u);
    EXPECT_EQ(title.lines[0].text, std::string(80, 'T'));
}

TEST(HelpFileSearch, OrderOfPlaces) {
    const qv::testing::TemporaryFolder root("help");
    const HelpFilePlaces places{root.path() / "work", root.path() / "prefix" / "bin"};
    const fs::path inCurrent = places.currentDirectory / "q.hlp";
    const fs::path installed = root.path() / "prefix" / "share" / "quorvent" / "q.hlp";
    const fs::path besideProgram = places.programDirectory / "q.hlp";
    const fs::path inData = places.programDirectory / "data" / "q.hlp";

    EXPECT_EQ(HelpFileCandidates("q.hlp", places), (std::vector<fs::path>{inCurrent, installed, besideProgram, inData}));
    fs::create_directories(places.currentDirectory);
    EXPECT_EQ(FindHelpFile("q.hlp", places), std::nullopt);

    const fs::path order[] = {inData, besideProgram, installed, inCurrent};
    for (const fs::path& path : order) {
        WriteFile(path, "x\n");
        EXPECT_EQ(FindHelpFile("q.hlp", places), path);
    }
    // A directory of that name does not count.
    fs::remove(inCurrent);
    fs::create_directories(inCurrent);
    EXPECT_EQ(FindHelpFile("q.hlp", places), installed);
    // An absolute name is taken as it is.
    EXPECT_EQ(HelpFileCandidates(inData.string(), places), std::vector<fs::path>{inData});
}

struct ViewerRun {
    int status;
    std::vector<TextScreen> frames;
};

ViewerRun RunWithKeys(const std::string& helpText, std::vector<std::string> argv, std::vector<Key> keys) {
    const qv::testing::TemporaryFolder dir("help");
    WriteFile(dir.path() / "quorvent.hlp", helpText);
    FakeHost host(std::move(keys));
    const int status = RunHelpViewer(host, argv, HelpFilePlaces{dir.path(), {}});
    return {status, host.frames};
}

TEST(HelpViewerScreen, AttributesOfTextAndBars) {
    const ViewerRun run = RunWithKeys(ThreeSectionText(), {"hypview", "quorvent.hlp", "/", "30"}, {keys::Esc});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.frames.size(), 1u);
    const TextScreen& screen = run.frames[0];
    for (int row = 1; row <= TextScreen::kRows; ++row) {
        // Rows 1 and 25 are the bars; line 2 (the title of section A) stands on row 4.
        const bool bar = row == 1 || row == 4 || row == 25;
        for (int column = 1; column <= TextScreen::kColumns; ++column) {
            ASSERT_EQ(screen.cell(row, column).attribute, bar ? 0x61 : 0x1E) << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(RowText(screen, 2), "intro 1");
    EXPECT_EQ(RowText(screen, 4), "A. Section A");
    EXPECT_EQ(RowText(screen, 24), "A line 20");
    EXPECT_EQ(RowText(screen, 1).substr(0, 14), " QUORVENT Help");
    EXPECT_NE(RowText(screen, 1).find("Lines 1-23 of 65"), std::string::npos);
    EXPECT_NE(RowText(screen, 25).find("Esc Leave"), std::string::npos);
    EXPECT_FALSE(screen.cursorVisible());
}

TEST(HelpViewerScreen, DefaultAttributeWithoutNumber) {
    const ViewerRun run = RunWithKeys(ThreeSectionText(), {"hypview", "quorvent.hlp"}, {CharacterKey('q')});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.frames.size(), 1u);
    EXPECT_EQ(run.frames[0].cell(2, 1).attribute, 0x07);
    EXPECT_EQ(run.frames[0].cell(2, 80).attribute, 0x07);
    EXPECT_EQ(run.frames[0].cell(1, 1).attribute, 0x70);
    EXPECT_EQ(run.frames[0].cell(25, 80).attribute, 0x70);
}

// The line at the top of the text area in each frame.
std::vector<std::string> TopLines(const ViewerRun& run) {
    std::vector<std::string> tops;
    for (const auto& frame : run.frames) tops.push_back(RowText(frame, HelpViewer::kTextTop));
    return tops;
}

TEST(HelpViewerKeys, ScrollingStopsAtBothEnds) {
    const ViewerRun run = RunWithKeys(ThreeSectionText(), {"hypview"},
                                {keys::Up, keys::Down, keys::Down, keys::PgDn, keys::PgDn, keys::PgDn, keys::Down, keys::Up,
                                 keys::PgUp, keys::Home, keys::End, CharacterKey(' '), keys::Enter, keys::Esc});
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> expected = {
        "intro 1",       // start
        "intro 1",       // Up at the top stays
        "intro 2",       // Down
        "A. Section A",  // Down
        "B line 2",      // PgDn: line 25
        "B line 19",     // PgDn: line 48 would leave the screen short, so the last top line 42
        "B line 19",     // PgDn at the end stays
        "B line 19",     // Down at the end stays
        "B line 18",     // Up
        "A line 16",     // PgUp: line 41 - 23 = 18
        "intro 1",       // Home
        "B line 19",     // End
        "B line 19",     // Space (a page) at the end
        "B line 19",     // Enter (a line) at the end
    };
    EXPECT_EQ(TopLines(run), expected);
    // At the end the last line of the text stands on row 24.
    EXPECT_EQ(RowText(run.frames.back(), 24), "C line 20");
    EXPECT_NE(RowText(run.frames.back(), 1).find("Lines 43-65 of 65"), std::string::npos);
}

TEST(HelpViewerKeys, SectionKeys) {
    const ViewerRun run = RunWithKeys(ThreeSectionText(), {"hypview"},
                                {keys::Right, keys::Tab, keys::Right, keys::Right, keys::Left, keys::Down, keys::Left,
                                 keys::Backspace, keys::Left, CharacterKey('c'), CharacterKey('A'), CharacterKey('b'),
                                 CharacterKey('b'), CharacterKey('x'), keys::F1, keys::Esc});
    const std::vector<std::string> expected = {
        "intro 1",
        "A. Section A",  // Right
        "B. Section B",  // Tab
        "B line 19",     // Right: section C lies in the last screen, which ends the text
        "B line 19",     // Right: no section below
        "B. Section B",  // Left: the start of the section above
        "B line 1",      // Down
        "B. Section B",  // Left inside a section: its own start
        "A. Section A",  // Backspace
        "A. Section A",  // Left: no section above section A
        "B line 19",     // c
        "A. Section A",  // A
        "B. Section B",  // b
        "B. Section B",  // b again: B is the only section starting with it
        "B. Section B",  // no section starts with x
        "B. Section B",  // other keys do nothing
    };
    EXPECT_EQ(TopLines(run), expected);
    EXPECT_NE(RowText(run.frames[2], 1).find("QUORVENT Help - B. Section B"), std::string::npos);
    EXPECT_EQ(RowText(run.frames[0], 1).find(" - "), std::string::npos);  // above the first section
}

TEST(HelpViewerKeys, ShortTextDoesNotScroll) {
    const ViewerRun run = RunWithKeys("one\ntwo\n", {"hypview"}, {keys::Down, keys::PgDn, keys::End, keys::Esc});
    EXPECT_EQ(TopLines(run), (std::vector<std::string>{"one", "one", "one", "one"}));
    EXPECT_EQ(RowText(run.frames[0], 3), "two");
    EXPECT_EQ(RowText(run.frames[0], 4), "");
}

TEST(HelpViewerMissingFile, MessageUntilAKey) {
    const qv::testing::TemporaryFolder dir("help");
    FakeHost host({CharacterKey('x')});
    const HelpFilePlaces places{dir.path(), dir.path() / "bin"};
    const int status = RunHelpViewer(host, {"hypview", "nothere.hlp", "/", "30"}, places);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(host.frames.size(), 1u);  // one wait, for the acknowledging key
    const TextScreen& screen = host.frames[0];
    EXPECT_EQ(RowText(screen, 3), "The help file nothere.hlp could not be opened.");
    EXPECT_EQ(RowText(screen, 5), "Places looked at:");
    const auto tried = HelpFileCandidates("nothere.hlp", places);
    ASSERT_EQ(tried.size(), 4u);
    for (std::size_t i = 0; i < tried.size(); ++i) EXPECT_EQ(RowText(screen, 6 + static_cast<int>(i)), "  " + tried[i].string());
    EXPECT_EQ(screen.cell(3, 1).attribute, 0x1E);
    EXPECT_EQ(screen.cell(1, 1).attribute, 0x61);
    EXPECT_EQ(RowText(screen, 25), " Press any key to return");
}

fs::path SuiteHelpFile() {
    if (const char* source = std::getenv("QV_SOURCE_DIR")) return fs::path(source) / "data" / "quorvent.hlp";
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "quorvent.hlp";
}

// The suite's help file fits the screen as written, and its sections can each be reached with
// their own letter: A, B, C ... in order, never Q (which leaves).
TEST(SuiteHelpFile, LayoutAndSectionLetters) {
    std::ifstream in(SuiteHelpFile(), std::ios::binary);
    ASSERT_TRUE(in) << SuiteHelpFile();
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int rawLines = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        ++rawLines;
        EXPECT_LE(line.size(), 80u) << "line " << rawLines << ": " << line;
        EXPECT_EQ(line.find_first_of("\t\r"), std::string::npos) << "line " << rawLines;
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "line " << rawLines;
        start = end + 1;
    }
    const HelpDocument document = ParseHelpText(bytes);
    EXPECT_EQ(document.lines.size(), static_cast<std::size_t>(rawLines));  // nothing wrapped
    ASSERT_GE(document.sections.size(), 10u);
    char expectedLetter = 'A';
    for (std::size_t index : document.sections) {
        const std::string& title = document.lines[index].text;
        ASSERT_GE(title.size(), 4u);
        EXPECT_EQ(title[0], expectedLetter) << title;
        EXPECT_EQ(title.substr(1, 2), ". ") << title;
        ++expectedLetter;
    }
    EXPECT_LE(expectedLetter, 'Q');  // the last letter used comes before Q
}

}  // namespace
}  // namespace qv::hypview
