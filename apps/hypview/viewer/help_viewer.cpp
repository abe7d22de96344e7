/*
 * Shows a help file as a scrolling full-screen text. RunHelpViewer parses the arguments, finds and
 * reads the file, and has ParseHelpText turn its bytes into lines that each fit one screen row,
 * with the indexes of the section titles beside them. A HelpViewer then alternates between draw
 * and handleKey until a key leaves it. Its only changing state is the index of the top line, which
 * scrollTo keeps in range; title bar, position and section jumps are all worked out from that
 * index. When no file can be shown, a message screen waits for one key instead.
 */
#include "apps/hypview/viewer/help_viewer.h"

#include <algorithm>
#include <iterator>

#include "core/text.h"
#include "core/text_file.h"
#include "platform/code_page_437.h"

namespace qv::hypview {

namespace {

// Fills the screen with the message that the help file was not found (or could not be read),
// listing the places tried.
void DrawMissingFile(platform::TextScreen& screen, const std::string& fileName,
                     const std::vector<std::filesystem::path>& tried, uint8_t attribute);


// Screen rows and columns count from 1, so kColumns is itself the last valid column, whereas line
// and section indexes count from 0.
constexpr int kColumns = platform::TextScreen::kColumns;
constexpr int kTitleRow = 1;
constexpr int kKeyHelpRow = platform::TextScreen::kRows;
constexpr int kTabWidth = 8;
// A continuation line keeps the indentation of its line, up to this much.
constexpr std::size_t kMaxHangingIndent = 40;

constexpr uint8_t kEndOfText = 26;  // Ctrl-Z

// The key line: the arrows up and down move a line, left and right a section.
std::string KeyHelp() {
    using namespace platform::cp437;
    return std::string(" ") + kArrowUp + kArrowDown + " Line  PgUp/PgDn Page  Home/End  " + kArrowLeft + kArrowRight +
           " Section  Letter Jump  Esc Leave";
}
constexpr std::string_view kTitle = " QUORVENT Help";

// A whole number 0-127 with nothing else but blanks around it.
std::optional<uint8_t> ParseAttribute(std::string_view text) {
    text = core::TrimBlanks(text);
    // At most three digits are accepted, so the sum below stays under 1000 and cannot overflow;
    // "007" is valid and "0007" is not.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // 127 is background 7 x 16 + foreground 15, the largest attribute allowed.
    if (value > 127) return std::nullopt;
    return static_cast<uint8_t>(value);
}

// "/7" or "/ 7": the separator and the attribute in one argument. A longer text after "/" is
// an absolute file name.
bool IsJoinedAttribute(const std::string& argument) {
    if (argument.size() < 2 || argument.front() != '/') return false;
    // Only digits and blanks may follow the slash: "/112" is an attribute, "/home/a.hlp" a file
    // name. "/200" also counts as an attribute here, and ParseAttribute then rejects its value.
    return std::all_of(argument.begin() + 1, argument.end(), [](char c) { return c == ' ' || (c >= '0' && c <= '9'); });
}

std::string ExpandTabs(std::string_view line) {
    std::string out;
    for (char c : line) {
        if (c == '\t') {
            // The blank is added before the test, so a tab always advances: after "ab" it adds 6
            // blanks, and at column 8 it adds 8 up to column 16.
            do {
                out.push_back(' ');
            } while (out.size() % kTabWidth != 0);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Appends `line` as screen lines of at most 80 columns, breaking at the last blank that fits.
void AppendWrapped(std::vector<HelpLine>& lines, std::string text) {
    // The indent of the whole line is taken once and put before each continuation. Its limit
    // leaves at least 40 columns for text on those lines, so the loop gets through some text on
    // each pass.
    const std::size_t indent = std::min(text.find_first_not_of(' ') == std::string::npos ? 0 : text.find_first_not_of(' '),
                                        kMaxHangingIndent);
    while (text.size() > static_cast<std::size_t>(kColumns)) {
        // The search includes index 80, the character just past the row: a blank there means that
        // the first 80 characters end on a whole word and can all stay.
        std::size_t cut = text.rfind(' ', kColumns);
        std::string piece;
        std::string rest;
        if (cut != std::string::npos && cut > 0) {
            piece = std::string(core::TrimTrailingBlanks(text.substr(0, cut)));
            // The blanks at the break are dropped, so the continuation starts with a word directly
            // after its indent.
            std::size_t restStart = text.find_first_not_of(' ', cut);
            rest = restStart == std::string::npos ? std::string() : text.substr(restStart);
        }
        // This covers a missing blank, where piece is still empty, and a break inside the
        // indentation. Breaking there would give a blank row and put the same long word back
        // behind its indent.
        if (piece.find_first_not_of(' ') == std::string::npos) {
            // Nothing but blanks before the last blank: break the word at column 80.
            piece = text.substr(0, kColumns);
            rest = text.substr(kColumns);
        }
        lines.push_back({std::move(piece), false});
        // Only blanks were left after the break, and they get no row of their own.
        if (rest.empty()) return;
        text = std::string(indent, ' ') + rest;
    }
    lines.push_back({std::move(text), false});
}

void PutText(platform::TextScreen& screen, int row, int column, std::string_view text, uint8_t attribute) {
    for (char c : text) {
        // Text past the last column is cut off; it does not run on into the next row.
        if (column > kColumns) break;
        // The cast keeps code page bytes from 128 up intact where char is signed.
        screen.cell(row, column) = platform::Cell{static_cast<uint8_t>(c), attribute};
        ++column;
    }
}

void FillRow(platform::TextScreen& screen, int row, uint8_t attribute) {
    for (int column = 1; column <= kColumns; ++column) screen.cell(row, column) = platform::Cell{' ', attribute};
}

void FillScreen(platform::TextScreen& screen, uint8_t attribute) {
    for (int row = 1; row <= platform::TextScreen::kRows; ++row) FillRow(screen, row, attribute);
}

// A file-system path on the code page 437 screen: characters outside ASCII as "?".
std::string ScreenTextOfPath(const std::filesystem::path& path) {
    std::string text = path.string();
    for (char& c : text) {
        if (static_cast<uint8_t>(c) >= 128 || static_cast<uint8_t>(c) < 32) c = '?';
    }
    return text;
}

bool IsLetterOrDigit(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

ViewerArguments ParseViewerArguments(const std::vector<std::string>& argv) {
    ViewerArguments result;
    bool haveFile = false;
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string& argument = argv[i];
        std::optional<uint8_t> attribute;
        if (argument == "/") {
            // The argument after "/" is consumed whether or not it is a number, so it is never
            // taken as the file name. A "/" at the end of the line has no value and gives the
            // default.
            if (i + 1 < argv.size()) attribute = ParseAttribute(argv[++i]);
        } else if (IsJoinedAttribute(argument)) {
            attribute = ParseAttribute(std::string_view(argument).substr(1));
        } else {
            // Later file names are ignored, whereas a later attribute replaces an earlier one.
            if (!haveFile) {
                result.fileName = argument;
                haveFile = true;
            }
            continue;
        }
        result.attribute = attribute.value_or(kDefaultAttribute);
    }
    return result;
}

uint8_t ReversedAttribute(uint8_t attribute) {
    const uint8_t foreground = attribute & 0x0F;
    const uint8_t background = (attribute >> 4) & 0x07;
    // For example 0x07 becomes 0x70, and 0x1F (bright white on blue) becomes 0x71: foreground 15
    // loses its intensity bit and becomes background 7, and background 1 becomes the foreground.
    return static_cast<uint8_t>((foreground & 0x07) << 4 | background);
}

std::vector<std::filesystem::path> HelpFileCandidates(const std::string& fileName, const HelpFilePlaces& places) {
    const std::filesystem::path name(fileName);
    if (name.is_absolute()) return {name};
    std::vector<std::filesystem::path> candidates;
    // When the current directory is unknown, the bare name is left for the system to resolve.
    candidates.push_back(places.currentDirectory.empty() ? name : places.currentDirectory / name);
    if (!places.programDirectory.empty()) {
        const std::filesystem::path& program = places.programDirectory;
        // With the program in /usr/bin this is /usr/share/quorvent/NAME. The ".." is removed in
        // the text of the path alone, which also gives a readable path for the message screen.
        candidates.push_back((program / ".." / "share" / "quorvent" / name).lexically_normal());
        candidates.push_back(program / name);
        candidates.push_back(program / "data" / name);
    }
    return candidates;
}

std::optional<std::filesystem::path> FindHelpFile(const std::string& fileName, const HelpFilePlaces& places) {
    // The candidates are paths as the process sees them, as the help file is then read.
    const platform::FileService files;
    for (const auto& candidate : HelpFileCandidates(fileName, places)) {
        if (files.kind(candidate.string()) == platform::FileKind::Regular) return candidate;
    }
    return std::nullopt;
}

HelpDocument ParseHelpText(std::string_view bytes) {
    // The end mark is looked for before the text is split, so nothing after it can become a line
    // or a section.
    const std::size_t end = bytes.find(static_cast<char>(kEndOfText));
    if (end != std::string_view::npos) bytes = bytes.substr(0, end);

    HelpDocument document;
    std::size_t start = 0;
    // A line end at the very end of the file leaves start equal to the size, so no extra empty
    // line is added.
    while (start < bytes.size()) {
        std::size_t lineEnd = bytes.find('\n', start);
        const bool last = lineEnd == std::string_view::npos;
        std::string_view line = bytes.substr(start, last ? std::string_view::npos : lineEnd - start);
        start = last ? bytes.size() : lineEnd + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        if (line.starts_with("@@")) {
            // One "@" is removed before the tabs are expanded, so the tab stops are counted from
            // the text as shown.
            AppendWrapped(document.lines, ExpandTabs(line.substr(1)));
        } else if (line.starts_with("@")) {
            std::string title(core::TrimTrailingBlanks(ExpandTabs(line.substr(1))));
            // A title is cut, not wrapped, so that a section is exactly one line and one index.
            if (title.size() > static_cast<std::size_t>(kColumns)) title.resize(kColumns);
            // The index is taken before the title is appended and so points at it. Since lines
            // only grow, the list is ascending, which the binary searches in handleKey rely on.
            document.sections.push_back(document.lines.size());
            document.lines.push_back({std::move(title), true});
        } else {
            AppendWrapped(document.lines, std::string(core::TrimTrailingBlanks(ExpandTabs(line))));
        }
    }
    return document;
}

HelpViewer::HelpViewer(HelpDocument document, uint8_t attribute)
    : document_(std::move(document)), attribute_(attribute), barAttribute_(ReversedAttribute(attribute)) {}

std::size_t HelpViewer::lastTop() const {
    const std::size_t rows = kTextRows;
    // The last full page: 100 lines give 77, showing indexes 77 to 99. The test also keeps the
    // unsigned subtraction from wrapping on a text shorter than the screen.
    return document_.lines.size() > rows ? document_.lines.size() - rows : 0;
}

// All movement goes through here, so top_ cannot pass lastTop. A jump to a title within the last
// page therefore leaves that title below the top row.
void HelpViewer::scrollTo(std::size_t top) { top_ = std::min(top, lastTop()); }

std::optional<std::size_t> HelpViewer::currentSection() const {
    // Stays empty when the top line stands before the first title; draw then shows the viewer's
    // name alone.
    std::optional<std::size_t> current;
    for (std::size_t index : document_.sections) {
        if (index > top_) break;
        current = index;
    }
    return current;
}

void HelpViewer::jumpToSectionStartingWith(uint8_t character) {
    const char wanted = core::UpperCase(static_cast<char>(character));
    auto matches = [&](std::size_t index) {
        const std::string& title = document_.lines[index].text;
        // A title can be empty, from a line with "@" alone, and must be tested before front() is
        // called.
        return !title.empty() && core::UpperCase(title.front()) == wanted;
    };
    // The next matching section below the top line first, then from the start again.
    for (std::size_t index : document_.sections) {
        if (index > top_ && matches(index)) return scrollTo(index);
    }
    for (std::size_t index : document_.sections) {
        if (index > top_) break;
        if (matches(index)) return scrollTo(index);
    }
}

bool HelpViewer::handleKey(platform::Key key) {
    namespace keys = platform::keys;
    const std::size_t page = kTextRows;
    // Tested before the letter jump, so q never searches for a section.
    if (key == keys::Esc || key == platform::CharacterKey('q') || key == platform::CharacterKey('Q')) return false;

    if (key == keys::Up) {
        // At 0 the unsigned subtraction would wrap to a huge number, which scrollTo would turn
        // into a jump to the end.
        if (top_ > 0) scrollTo(top_ - 1);
    } else if (key == keys::Down || key == keys::Enter) {
        scrollTo(top_ + 1);
    } else if (key == keys::PgUp) {
        scrollTo(top_ > page ? top_ - page : 0);
    } else if (key == keys::PgDn || key == platform::CharacterKey(' ')) {
        scrollTo(top_ + page);
    } else if (key == keys::Home) {
        scrollTo(0);
    } else if (key == keys::End) {
        scrollTo(lastTop());
    } else if (key == keys::Right || key == keys::Tab) {
        // The first title strictly below the top line, so a title already at the top is passed
        // over.
        auto next = std::upper_bound(document_.sections.begin(), document_.sections.end(), top_);
        if (next != document_.sections.end()) scrollTo(*next);
    } else if (key == keys::Left || key == keys::Backspace) {
        // The element before lower_bound is the last title strictly above the top line. From the
        // middle of a section, Left goes to that section's own title first, and to the previous
        // section on the next press.
        auto next = std::lower_bound(document_.sections.begin(), document_.sections.end(), top_);
        if (next != document_.sections.begin()) scrollTo(*std::prev(next));
    } else if (!key.extended && IsLetterOrDigit(key.code)) {
        jumpToSectionStartingWith(key.code);
    }
    return true;
}

void HelpViewer::draw(platform::TextScreen& screen) const {
    // Title bar: the current section on the left, the position on the right.
    FillRow(screen, kTitleRow, barAttribute_);
    std::string left(kTitle);
    if (auto section = currentSection()) left += " - " + document_.lines[*section].text;
    const std::size_t total = document_.lines.size();
    const std::size_t shownLast = std::min(total, top_ + kTextRows);
    const std::string position = total == 0 ? std::string("Empty ")
                                             : "Lines " + std::to_string(top_ + 1) + "-" + std::to_string(shownLast) + " of " +
                                                   std::to_string(total) + " ";
    const std::size_t room = kColumns - position.size() - 1;
    if (left.size() > room) left.resize(room);
    PutText(screen, kTitleRow, 1, left, barAttribute_);
    PutText(screen, kTitleRow, kColumns - static_cast<int>(position.size()) + 1, position, barAttribute_);

    for (int i = 0; i < kTextRows; ++i) {
        const int row = kTextTop + i;
        const std::size_t index = top_ + static_cast<std::size_t>(i);
        // Rows past the end of the text are still painted, to clear what was there before.
        if (index >= total) {
            FillRow(screen, row, attribute_);
            continue;
        }
        const HelpLine& line = document_.lines[index];
        const uint8_t attribute = line.sectionTitle ? barAttribute_ : attribute_;
        FillRow(screen, row, attribute);
        PutText(screen, row, 1, line.text, attribute);
    }

    FillRow(screen, kKeyHelpRow, barAttribute_);
    PutText(screen, kKeyHelpRow, 1, KeyHelp(), barAttribute_);
}

namespace {

void DrawMissingFile(platform::TextScreen& screen, const std::string& fileName,
                     const std::vector<std::filesystem::path>& tried, uint8_t attribute) {
    const uint8_t bar = ReversedAttribute(attribute);
    FillScreen(screen, attribute);
    FillRow(screen, kTitleRow, bar);
    PutText(screen, kTitleRow, 1, kTitle, bar);
    PutText(screen, 3, 1, "The help file " + ScreenTextOfPath(fileName) + " could not be opened.", attribute);
    PutText(screen, 5, 1, "Places looked at:", attribute);
    int row = 6;
    for (const auto& path : tried) {
        // The list stops at row 23, which keeps a blank row above the bottom bar.
        if (row > kKeyHelpRow - 2) break;
        PutText(screen, row++, 3, ScreenTextOfPath(path), attribute);
    }
    FillRow(screen, kKeyHelpRow, bar);
    PutText(screen, kKeyHelpRow, 1, " Press any key to return", bar);
}

}  // namespace

int RunHelpViewer(platform::Host& host, const std::vector<std::string>& argv, const HelpFilePlaces& places) {
    const ViewerArguments arguments = ParseViewerArguments(argv);
    platform::TextScreen& screen = host.screen();
    screen.showCursor(false);

    std::optional<std::string> bytes;
    const auto found = FindHelpFile(arguments.fileName, places);
    if (found) bytes = core::ReadWholeFile(found->string(), platform::kHelpFileLimit);
    // No bytes means either that no candidate was a regular file or that the one found could not
    // be read. In the second case the message lists that file alone, as the search had ended
    // there.
    if (!bytes) {
        DrawMissingFile(screen, arguments.fileName, found ? std::vector{*found} : HelpFileCandidates(arguments.fileName, places),
                        arguments.attribute);
        host.waitKey(platform::WaitReason::Key);
        return 1;
    }

    HelpViewer viewer(ParseHelpText(*bytes), arguments.attribute);
    for (;;) {
        // The whole screen is painted before each wait, so the result of a key is visible before
        // the next one is read.
        viewer.draw(screen);
        if (!viewer.handleKey(host.waitKey(platform::WaitReason::Key))) break;
    }
    return 0;
}

}  // namespace qv::hypview
