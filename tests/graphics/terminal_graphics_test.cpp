// How the terminal shows graphics screens: the terminal's answers kept apart from keys, the
// choice of means from recorded answers, and the encoders (sixel, kitty, braille) on small frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "platform/display.h"
#include "platform/font_8x8.h"
#include "platform/png_image.h"
#include "platform/screen_picture.h"
#include "platform/terminal/graphics_detection.h"
#include "platform/terminal/graphics_output.h"
#include "platform/terminal/key_decoder.h"
#include "tests/support/temporary_folder.h"

namespace qv::platform {
namespace {

using Clock = KeyDecoder::Clock;

struct Decoded {
    std::vector<Key> keys;
    std::vector<std::string> replies;
};

// Feeds the pieces one after another, then lets every wait run out.
Decoded Decode(std::initializer_list<std::string> pieces) {
    KeyDecoder decoder;
    Clock::time_point now{};
    for (const std::string& piece : pieces) {
        decoder.feed(piece, now);
        now += std::chrono::milliseconds(5);
    }
    now += std::chrono::seconds(1);
    Decoded decoded;
    while (auto key = decoder.takeKey(now)) decoded.keys.push_back(*key);
    while (auto reply = decoder.takeReply()) decoded.replies.push_back(*reply);
    return decoded;
}

TEST(TerminalAnswers, AreNeverKeys) {
    struct Case {
        const char* name;
        std::initializer_list<std::string> bytes;
        std::vector<std::string> replies;
    };
    const Case cases[] = {
        {"kitty answer in an APC string", {"\x1b_Gi=31;OK\x1b\\"}, {"\x1b_Gi=31;OK\x1b\\"}},
        {"split across reads", {"\x1b_Gi=31;", "OK\x1b", "\\"}, {"\x1b_Gi=31;OK\x1b\\"}},
        {"device attributes", {"\x1b[?62;4;22c"}, {"\x1b[?62;4;22c"}},
        {"secondary attributes", {"\x1b[>41;390;0c"}, {"\x1b[>41;390;0c"}},
        {"cell size", {"\x1b[6;20;10t"}, {"\x1b[6;20;10t"}},
        {"OSC ended by BEL", {"\x1b]11;rgb:0000/0000/0000\a"}, {"\x1b]11;rgb:0000/0000/0000\a"}},
        {"DCS", {"\x1bP1$r0m\x1b\\"}, {"\x1bP1$r0m\x1b\\"}},
        {"an unfinished string is dropped whole", {"\x1b_Gi=31;OK"}, {}},
    };
    for (const Case& c : cases) {
        const Decoded decoded = Decode(c.bytes);
        EXPECT_TRUE(decoded.keys.empty()) << c.name;
        EXPECT_EQ(decoded.replies, c.replies) << c.name;
    }
    // Keys around answers stay keys.
    const Decoded mixed = Decode({"a\x1b_Gi=31;OK\x1b\\b\x1b[Ac"});
    EXPECT_EQ(mixed.keys, (std::vector<Key>{CharacterKey('a'), CharacterKey('b'), keys::Up, CharacterKey('c')}));
    EXPECT_EQ(mixed.replies.size(), 1u);
}

// The choice made from what a terminal answered to kDetectionQueries.
TEST(GraphicsDetection, ChoosesFromRecordedAnswers) {
    struct Case {
        const char* terminal;
        std::string answers;
        GraphicsMeans means;
        int cellWidth;
        int cellHeight;
    };
    const Case cases[] = {
        {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c", GraphicsMeans::Kitty, 10, 20},
        {"xterm as a VT340 (sixel only)", "\x1b[6;16;8t\x1b[?63;1;2;4;6;9;15;16;22;28c", GraphicsMeans::Sixel, 8, 16},
        {"a kitty query refused", "\x1b_Gi=31;ENOTSUPPORTED:\x1b\\\x1b[?62;22c", GraphicsMeans::Blocks, 0, 0},
        {"VT100 attributes only", "\x1b[?1;2c", GraphicsMeans::Blocks, 0, 0},
        {"no answer at all", "", GraphicsMeans::Blocks, 0, 0},
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        decoder.feed(c.answers, Clock::time_point{});
        TerminalAnswers answers;
        while (auto reply = decoder.takeReply()) NoteAnswer(answers, *reply);
        EXPECT_FALSE(decoder.takeKey(Clock::time_point{} + std::chrono::seconds(1))) << c.terminal;
        EXPECT_EQ(answers.deviceAttributes, !c.answers.empty()) << c.terminal;
        EXPECT_EQ(ChooseMeans(GraphicsEnvironment{}, answers), c.means) << c.terminal;
        EXPECT_EQ(answers.cellWidth, c.cellWidth) << c.terminal;
        EXPECT_EQ(answers.cellHeight, c.cellHeight) << c.terminal;
    }
}

TEST(GraphicsDetection, TheVariableDecidesAndMultiplexersGetBlocksWithoutAQuery) {
    TerminalAnswers kitty;
    kitty.kitty = true;
    GraphicsEnvironment plain{};
    EXPECT_TRUE(ShouldAskTerminal(plain));
    GraphicsEnvironment tmux{nullptr, "/tmp/tmux-1000/default,1,0", nullptr, "screen-256color"};
    EXPECT_FALSE(ShouldAskTerminal(tmux));
    EXPECT_EQ(ChooseMeans(tmux, kitty), GraphicsMeans::Blocks);
    GraphicsEnvironment screen{nullptr, nullptr, "1234.pts-0.host", "xterm"};
    EXPECT_FALSE(ShouldAskTerminal(screen));
    GraphicsEnvironment forcedSixel{"sixel", "/tmp/tmux", nullptr, "tmux-256color"};
    EXPECT_TRUE(ShouldAskTerminal(forcedSixel));  // for the cell size
    EXPECT_EQ(ChooseMeans(forcedSixel, kitty), GraphicsMeans::Sixel);
    GraphicsEnvironment forcedText{"text", nullptr, nullptr, "xterm"};
    EXPECT_FALSE(ShouldAskTerminal(forcedText));
    EXPECT_EQ(ChooseMeans(forcedText, kitty), GraphicsMeans::Text);
    GraphicsEnvironment console{nullptr, nullptr, nullptr, "linux"};
    EXPECT_FALSE(ShouldAskTerminal(console));
    EXPECT_EQ(ChooseMeans(console, TerminalAnswers{}), GraphicsMeans::Blocks);
    EXPECT_FALSE(BrailleShown(console));
    EXPECT_TRUE(BrailleShown(plain));
    GraphicsEnvironment unknown{"hologram", nullptr, nullptr, "xterm"};
    EXPECT_EQ(ChooseMeans(unknown, kitty), GraphicsMeans::Kitty);
}

TEST(PixelPictures, RepeatWholePixelsToTheLargestSizeThatFits) {
    struct Case {
        const char* terminal;
        CellPixels cell;
        int mode;
        GraphicsMeans means;
        PictureArea area;
    };
    constexpr GraphicsMeans kitty = GraphicsMeans::Kitty;
    constexpr GraphicsMeans sixel = GraphicsMeans::Sixel;
    const Case cases[] = {
        // 800 x 500 (sixel 800 x 480): mode 2 at 4:3; mode 3 keeps its 720 columns; mode 1 doubled.
        {"10 x 20 cells", {10, 20}, 2, kitty, {64, 24, 640, 480}},
        {"10 x 20 cells", {10, 20}, 3, kitty, {72, 25, 720, 500}},
        {"10 x 20 cells", {10, 20}, 3, sixel, {72, 24, 720, 480}},
        {"10 x 20 cells", {10, 20}, 1, sixel, {64, 24, 640, 480}},
        {"unknown cells", {}, 3, kitty, {72, 25, 720, 500}},
        // 640 x 475: a little short of 4:3; mode 3, wider than the cells, averaged into them.
        {"8 x 19 cells", {8, 19}, 2, kitty, {80, 25, 640, 475}},
        {"8 x 19 cells", {8, 19}, 1, kitty, {80, 25, 640, 475}},
        {"8 x 19 cells", {8, 19}, 3, kitty, {80, 25, 640, 475}},
        {"8 x 19 cells", {8, 19}, 2, sixel, {80, 24, 640, 456}},
        // 640 x 200: every column costs the shape; mode 3 at 4:3 inside, averaged.
        {"8 x 8 cells", {8, 8}, 2, kitty, {80, 25, 640, 200}},
        {"8 x 8 cells", {8, 8}, 3, kitty, {34, 25, 266, 200}},
        // 1600 x 1000: five times 320 would squeeze the shape by more than a ninth, four do not.
        {"20 x 40 cells", {20, 40}, 1, kitty, {64, 24, 1280, 960}},
    };
    for (const Case& c : cases) {
        const PictureArea area = PictureAreaFor(c.cell, c.mode, c.means);
        const auto fields = [](const PictureArea& a) {
            return std::vector<int>{a.columns, a.rows, a.width, a.height};
        };
        EXPECT_EQ(fields(area), fields(c.area)) << c.terminal << ", mode " << c.mode << ", means " << static_cast<int>(c.means);
    }
}

TEST(PixelPictures, SixelOfASmallPictureIsTheGoldenSequence) {
    IndexedImage picture{4, 2, {1, 0, 0, 1, 0, 1, 0, 0}, {{0, 0, 0}, {255, 255, 255}}};
    // Colours [1 0 0 1] over [0 1 0 0]; a sixel's bit k is row k: colour 0 is A @ B A, colour 1
    // is @ A ? @ (63 + bits).
    EXPECT_EQ(SixelImage(picture), "\x1bP0;0;0q\"1;1;4;2#0;2;0;0;0#1;2;100;100;100#0A@BA$#1@A?@-\x1b\\");
    // Runs of four or more repeat with '!'; a band where a colour is absent leaves it out.
    picture = {8, 1, std::vector<uint8_t>(8, 0), {{0, 0, 0}, {255, 255, 255}}};
    EXPECT_EQ(SixelImage(picture), "\x1bP0;0;0q\"1;1;8;1#0;2;0;0;0#1;2;100;100;100#0!8@-\x1b\\");
    // Mode 1 defines its four colours.
    Display display;
    display.setMode(1);
    EXPECT_NE(SixelPicture(display.graphics(), 320, 200).find("#1;2;33;100;100#2;2;100;33;100#3;2;100;100;100"),
              std::string::npos);
}

TEST(PixelPictures, SmallerThanTheModeEveryPixelIsAveraged) {
    Display display;
    display.setMode(2);
    GraphicsScreen& g = display.graphics();
    // One pixel in 160 x 100 still shows; a quarter of them is a quarter grey.
    g.setPoint(0, 0);
    g.filledBox(160, 0, 319, 24);
    const IndexedImage grey = ScaledPicture(g, 4, 2);
    ASSERT_EQ(grey.palette.size(), static_cast<size_t>(kGreyLevels));
    EXPECT_EQ(grey.palette.back(), (RgbColour{255, 255, 255}));
    EXPECT_EQ(grey.pixels, (std::vector<uint8_t>{1, 4, 0, 0, 0, 0, 0, 0}));
    // Mode 1: the colour set over most of the pixel, even where the background covers more.
    display.setMode(1);
    g.filledBox(0, 0, 1, 1, 2);
    g.setPoint(1, 1, 1);
    g.setPoint(2, 0, 3);
    EXPECT_EQ(ScaledPicture(g, 160, 100).pixel(0, 0), 2);
    EXPECT_EQ(ScaledPicture(g, 160, 100).pixel(1, 0), 3);
}

std::string Base64Decode(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int v = value(c);
        if (v < 0) continue;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return bytes;
}

TEST(PixelPictures, KittyPictureDecodesBackToTheFrame) {
    Display display;
    display.setMode(1);
    GraphicsScreen& g = display.graphics();
    for (int i = 0; i < 300; ++i) g.setPoint((i * 37) % 320, (i * 53) % 200, i % 4);  // enough to need several chunks
    g.arc(160, 100, 60, 2);
    const RgbImage frame = RenderGraphicsScreen(g, 640, 480);
    const std::string sequence = KittyPicture(EncodePng(frame));

    // Take the chunks apart: the first carries the keys, every one but the last says m=1.
    std::string payload;
    size_t at = 0;
    int chunks = 0;
    while (at < sequence.size()) {
        ASSERT_EQ(sequence.compare(at, 3, "\x1b_G"), 0);
        const size_t end = sequence.find("\x1b\\", at);
        ASSERT_NE(end, std::string::npos);
        const std::string chunk = sequence.substr(at + 3, end - at - 3);
        const size_t semicolon = chunk.find(';');
        const std::string keys = chunk.substr(0, semicolon);
        if (chunks == 0) {
            EXPECT_EQ(keys, "a=T,f=100,i=1,p=1,q=2,C=1,m=1");  // shown at its own size
        }
        const bool last = end + 2 == sequence.size();
        EXPECT_NE(keys.find(last ? "m=0" : "m=1"), std::string::npos);
        payload += chunk.substr(semicolon + 1);
        EXPECT_LE(chunk.size() - semicolon - 1, 4096u);
        at = end + 2;
        ++chunks;
    }
    EXPECT_GT(chunks, 1);
    const qv::testing::TemporaryFolder folder("kitty");
    const std::string path = (folder / "frame.png").string();
    {
        std::ofstream file(path, std::ios::binary);
        const std::string png = Base64Decode(payload);
        file.write(png.data(), static_cast<std::streamsize>(png.size()));
    }
    const RgbImage decoded = ReadPng(path);
    EXPECT_EQ(decoded, frame);
}

// The rows of a character picture, trailing blanks removed.
std::vector<std::string> Rows(const std::vector<CharacterCell>& cells, CharacterArea area, int count) {
    std::vector<std::string> rows;
    for (int row = 0; row < count; ++row) {
        std::string line;
        for (int column = 0; column < area.columns; ++column) line += cells[static_cast<size_t>(row) * area.columns + column].text;
        line.erase(line.find_last_not_of(' ') + 1);
        rows.push_back(line);
    }
    return rows;
}

TEST(CharacterPictures, BrailleWithTheTextLayerOverIt) {
    Display display;
    display.setMode(2);
    // On 80 x 25 cells a braille dot is 4 x 2 pixels of mode 2.
    display.graphics().line(0, 0, 15, 0);   // dots 0-3 of dot row 0: cells 0 and 1, ⠉ (bits 1 and 4)
    display.graphics().line(16, 7, 16, 7);  // dot column 4, dot row 3: cell 2, ⡀ (bit 7)
    display.locate(2, 2);
    display.write("Ab");
    display.graphics().filledBox(0, 16, 7, 23, 1);  // a full cell at row 3: ⣿
    const CharacterArea area{25, 80};
    const auto cells = CharacterPicture(display, area, true, true);
    EXPECT_EQ(Rows(cells, area, 3), (std::vector<std::string>{"⠉⠉⡀", " Ab", "⣿"}));
    // The text layer alone.
    EXPECT_EQ(Rows(CharacterPicture(display, area, true, false), area, 3), (std::vector<std::string>{"", " Ab", ""}));
    // Without UTF-8: '.', '+' and '#' by the dots set (2, 1 and 8 dots here).
    EXPECT_EQ(Rows(CharacterPicture(display, area, false, true), area, 3), (std::vector<std::string>{"...", " Ab", "#"}));
    // Mode 1 in colours: colour 2 is magenta (13).
    display.setMode(1);
    display.graphics().setPoint(0, 0, 2);
    EXPECT_EQ(CharacterPicture(display, area, true, true)[0].colour, 13);
    // Its 40 text columns cover two cells each, but a word stays together from its first letter.
    display.locate(1, 1);
    display.write("Hi");
    EXPECT_EQ(Rows(CharacterPicture(display, area, true, true), area, 1), (std::vector<std::string>{"Hi"}));
}

// A glyph drawn the way the charts draw their labels: each font pixel as two screen pixels side
// by side, the box of 16 x 8 with its top-left corner at (left, top) told to the text layer.
void DrawWideGlyph(GraphicsScreen& g, int left, int top, uint8_t character) {
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            if ((GlyphRow(character, row) >> (7 - column)) & 1) {
                g.setPoint(left + 2 * column, top + row);
                g.setPoint(left + 2 * column + 1, top + row);
            }
    g.noteCharacter(left, top, 16, 8, character);
}

// On 80 x 25 cells a cell is 8 x 8 pixels of mode 2 and 4 x 8 of mode 1; its braille dots are a
// quarter of it across and an eighth down (4 x 2 and 2 x 2 pixels).
TEST(CharacterPictures, TextLayerCharactersHideThePixelsOfTheirGlyphs) {
    struct Case {
        const char* frame;
        int mode;
        std::function<void(Display&)> draw;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // An 'H' of 16 x 8 at (24, 2): x 24-39, y 2-9. Cells 3 and 4 of row 0 are 6/8 inside,
        // so blank, the letter in cell 3 (its middle pixel (31, 5)); the line along y = 0 shows
        // outside them. Row 1 is 2/8 inside: the glyph's two lower rows there are hidden, the
        // line at x = 38 shows below them (dot column 1, dot rows 1-3: ⢰).
        {"a double-width glyph off the cell grid", 2,
         [](Display& d) {
             d.graphics().line(0, 0, 63, 0);
             d.graphics().line(38, 0, 38, 15);
             DrawWideGlyph(d.graphics(), 24, 2, 'H');
         },
         {"⠉⠉⠉H ⠉⠉⠉", "    ⢰"}},
        // "AB" printed in row 1, taken and put at (4, 12): the glyphs cover x 4-19, y 12-19, half
        // of the cells they touch; their pixels are hidden, the letters stand in the cells of
        // their middle pixels (7, 15) and (15, 15).
        {"text carried by an image", 2,
         [](Display& d) {
             d.write("AB");
             d.graphics().putImage(4, 12, d.graphics().takeImage(0, 0, 15, 7));
         },
         {"AB", "AB", ""}},
        // Mode 1: the letters of a label 15 pixels apart from x = 3, y 8-15, a cell of 4 pixels
        // across. The glyph of 'T' covers cells 0-4 of row 1, cell 0 only at x = 3, so the box
        // at x 0-3 still shows there (x 0-2: both dot columns); 'O' covers cells 4-8. In the
        // text layer they are one run (a blank between them): written from the cell of x = 10.
        {"a mode 1 label beside a box", 1,
         [](Display& d) {
             d.graphics().filledBox(0, 8, 3, 15, 1);
             DrawWideGlyph(d.graphics(), 3, 8, 'T');
             DrawWideGlyph(d.graphics(), 18, 8, 'O');
         },
         {"", "⣿ T O"}},
    };
    const CharacterArea area{25, 80};
    for (const Case& c : cases) {
        Display display;
        display.setMode(c.mode);
        c.draw(display);
        EXPECT_EQ(Rows(CharacterPicture(display, area, true, true), area, static_cast<int>(c.rows.size())), c.rows) << c.frame;
    }
}

// In a picture larger than the text layer the characters of a number, a word or a phrase stay
// side by side, and the rows of a table follow one another, at every size of terminal.
TEST(CharacterPictures, TextStaysTogetherAtEverySize) {
    struct Line {
        int row;
        int column;
        const char* text;
    };
    // A box plot's table and labels in mode 2 (80 columns), a pie chart's title in mode 1 (40).
    const std::vector<Line> table = {
        {1, 12, "Minimum  25th %tile      Median"},
        {2, 10, "----------- ----------- -----------"},
        {3, 1, "HIGH        109.10      133.05      140.80"},
        {4, 1, "LOW         118.00      136.00      144.30"},
        {5, 9, "30.00          80.00           130.0"},
        {6, 1, "PLAC        129.80"},
        {12, 1, "HIGH"},
        {25, 1, "Choose    Esc:Exit    R:replot"},
    };
    const std::vector<std::string> words = {"Minimum", "25th %tile", "Median", "-----------", "109.10", "133.05",
                                            "140.80",  "118.00",     "30.00",  "80.00",       "130.0",  "Choose",
                                            "Esc:Exit", "R:replot"};
    const TerminalSize sizes[] = {{25, 80}, {30, 100}, {40, 100}, {40, 120}, {43, 132}, {50, 160}, {60, 200}};
    for (const int mode : {2, 3, 1}) {
        Display display;
        display.setMode(mode);
        display.graphics().line(0, 60, display.graphics().width() - 1, 60);
        // In mode 1 also a label of double-width glyphs, its characters a blank apart in the text layer.
        for (const Line& line : mode == 1 ? std::vector<Line>{{1, 2, "Title (AGEGRP:survey.dbf):"}, {11, 3, "3 0 - 4 4   2 5%"}}
                                          : table) {
            display.locate(line.row, line.column);
            display.write(line.text);
        }
        // An axis label put as an image 2 pixels below the row of cells above it: not part of the table.
        if (mode == 2) {
            display.locate(24, 1);
            display.write("97.50");
            display.graphics().putImage(64, 50, display.graphics().takeImage(0, 184, 39, 191));
            display.graphics().filledBox(0, 184, 39, 191, 0);
        }
        for (const TerminalSize& size : sizes) {
            const CharacterArea area = CharacterAreaFor(size);
            const std::vector<std::string> rows = Rows(CharacterPicture(display, area, true, true), area, area.rows);
            const std::string at = "mode " + std::to_string(mode) + " at " + std::to_string(size.columns) + " x " +
                                   std::to_string(size.rows);
            auto rowHolding = [&](const std::string& word) {
                for (size_t r = 0; r < rows.size(); ++r)
                    if (rows[r].find(word) != std::string::npos) return static_cast<int>(r);
                return -1;
            };
            if (mode == 1) {
                EXPECT_GE(rowHolding("Title (AGEGRP:survey.dbf):"), 0) << at;
                EXPECT_GE(rowHolding("3 0 - 4 4"), 0) << at;
                continue;
            }
            for (const std::string& word : words) EXPECT_GE(rowHolding(word), 0) << word << ", " << at;
            // The table's rows one below the other, the prompt at the bottom of the picture.
            const int header = rowHolding("Minimum");
            EXPECT_EQ(rowHolding("109.10"), header + 2) << at;
            EXPECT_EQ(rowHolding("118.00"), header + 3) << at;
            EXPECT_EQ(rowHolding("30.00"), header + 4) << at;
            EXPECT_GE(rowHolding("Choose"), area.rows - 2) << at;
            // A rule of dashes stays over the numbers below it.
            const size_t number = rows[static_cast<size_t>(header + 2)].find("140.80");
            EXPECT_EQ(rows[static_cast<size_t>(header + 1)].substr(number, 4), "----") << at;
            if (mode == 2) {
                const int label = rowHolding("97.50");
                EXPECT_GE(label * display.graphics().height(), 48 * area.rows) << at;
            }
            // A row of its own stays where its pixels are: "HIGH" of row 12 below the line at y = 60.
            const int high = static_cast<int>(rows.size()) - 1 - [&] {
                for (size_t r = rows.size(); r-- > 0;)
                    if (rows[r].rfind("HIGH", 0) == 0) return static_cast<int>(rows.size() - 1 - r);
                return -1;
            }();
            EXPECT_GT(high * display.graphics().height(), 60 * area.rows) << at;
        }
    }
}

// The cursor of a line read on a graphics screen stands right after its prompt's text, however
// far apart the picture's cells put the text layer's columns.
TEST(CharacterPictures, TheCursorFollowsThePromptItAnswers) {
    Display display;
    display.setMode(1);
    display.locate(3, 2);
    display.write("Title(AGEGRP:survey.dbf):");
    display.write("AB");
    for (const TerminalSize size : {TerminalSize{25, 80}, TerminalSize{50, 160}}) {
        const CharacterArea area = CharacterAreaFor(size);
        const std::vector<std::string> rows = Rows(CharacterPicture(display, area, true, true), area, area.rows);
        const CharacterPosition cursor = CharacterCursor(display, area);
        const std::string& row = rows[static_cast<size_t>(cursor.row)];
        ASSERT_GE(row.size(), static_cast<size_t>(cursor.column)) << size.columns;
        EXPECT_EQ(row.substr(0, static_cast<size_t>(cursor.column)).find("Title(AGEGRP:survey.dbf):AB") + 27,
                  static_cast<size_t>(cursor.column))
            << size.columns;
    }
}

// A terminal of 24 rows shows 24 of the picture's 25, following the cursor as the text screen does.
TEST(GraphicsOutputTest, TwentyFourRowsShowTheRowsDownToTheCursor) {
    Display display;
    display.setMode(2);
    display.locate(1, 1);
    display.write("Title");
    display.locate(25, 1);
    display.write("Press Esc to Continue:");
    GraphicsOutput output(GraphicsMeans::Blocks, TerminalStyle{}, {});
    const TerminalSize size{24, 80};
    std::string frame = output.render(display, size, false);
    EXPECT_NE(frame.find("\x1b[24;1HPress"), std::string::npos);
    EXPECT_EQ(frame.find("Title"), std::string::npos);
    EXPECT_EQ(frame.find("\x1b[25;"), std::string::npos);
    // The cursor back on row 1: rows 1-24, drawn again whole.
    display.locate(1, 6);
    frame = output.render(display, size, true);
    EXPECT_NE(frame.find("\x1b[2J"), std::string::npos);
    EXPECT_NE(frame.find("\x1b[1;1HTitle"), std::string::npos);
    EXPECT_EQ(frame.find("Press Esc"), std::string::npos);
    EXPECT_EQ(frame.substr(frame.size() - 12), "\x1b[1;6H\x1b[?25h");
    // At 25 rows all of it.
    frame = output.render(display, TerminalSize{25, 80}, false);
    EXPECT_NE(frame.find("Title"), std::string::npos);
    EXPECT_NE(frame.find("\x1b[25;1HPress"), std::string::npos);
}

TEST(CharacterPictures, AreaKeepsFourThirdsBeyondTheTextLayer) {
    struct Case {
        TerminalSize terminal;
        CharacterArea area;
    } cases[] = {
        {{25, 80}, {25, 80}},    // 4:3 would be 66 columns: the text layer needs 80
        {{60, 200}, {60, 160}},  // 60 rows · 8/3
        {{30, 100}, {30, 80}},   // 80 columns for 30 rows
        {{0, 0}, {25, 80}},      // unknown: the text layer's size
        {{100, 90}, {33, 90}},   // tall and narrow: rows from the columns
    };
    for (const Case& c : cases) {
        const CharacterArea area = CharacterAreaFor(c.terminal);
        EXPECT_EQ(area.rows, c.area.rows) << c.terminal.rows << "x" << c.terminal.columns;
        EXPECT_EQ(area.columns, c.area.columns) << c.terminal.rows << "x" << c.terminal.columns;
    }
}

// What a host redraws by: an operation that leaves the screen as it shows it keeps the version.
TEST(ScreenVersions, MoveOnlyWhenWhatTheScreenShowsChanges) {
    struct Case {
        const char* operation;
        std::function<void(Display&)> apply;
        bool changes;
    };
    const Case cases[] = {
        {"a point where one is", [](Display& d) { d.graphics().setPoint(5, 5); }, false},
        {"a point of another colour", [](Display& d) { d.graphics().setPoint(5, 5, 0); }, true},
        {"an erased box over blank pixels", [](Display& d) { d.graphics().filledBox(100, 100, 200, 150, 0); }, false},
        {"a line over a line", [](Display& d) { d.graphics().line(0, 20, 639, 20); }, false},
        {"a line beside it", [](Display& d) { d.graphics().line(0, 21, 639, 21); }, true},
        {"video bits that are set", [](Display& d) { d.graphics().orVideoByte(80 * 10, 0xFF); }, false},
        {"video bits that are not", [](Display& d) { d.graphics().orVideoByte(80 * 11, 0x01); }, true},
        {"blanks over blanks, the cursor hidden",
         [](Display& d) {
             d.locate(25, 1);
             d.write(std::string(39, ' '));
         },
         false},
        {"the prompt over itself", [](Display& d) { d.locate(24, 1), d.write("Choose"); }, false},
        {"another character", [](Display& d) { d.locate(24, 1), d.write("X"); }, true},
        {"the cursor shown", [](Display& d) { d.showCursor(true); }, true},
    };
    for (const Case& c : cases) {
        Display display;
        display.setMode(2);
        display.showCursor(false);
        display.graphics().setPoint(5, 5);
        display.graphics().line(0, 20, 639, 20);
        display.graphics().orVideoByte(80 * 10, 0xFF);  // row 20, pixels 0-7
        display.locate(24, 1);
        display.write("Choose");
        const uint64_t text = display.textVersion();
        const uint64_t graphics = display.graphicsVersion();
        c.apply(display);
        EXPECT_EQ(display.textVersion() != text || display.graphicsVersion() != graphics, c.changes) << c.operation;
    }
    // While the cursor shows, its moves are changes of the screen.
    Display display;
    display.showCursor(true);
    const uint64_t before = display.version();
    display.write("  ");
    EXPECT_NE(display.version(), before);
}

// A chart that waits for a key erases its prompt again and again; the terminal gets the picture
// once, and again only when a pixel (or, in characters, a cell) differs from the frame sent.
TEST(GraphicsOutputTest, AFrameIsSentOnlyWhenThePictureChanged) {
    for (const GraphicsMeans means : {GraphicsMeans::Kitty, GraphicsMeans::Sixel, GraphicsMeans::Blocks}) {
        SCOPED_TRACE(static_cast<int>(means));
        Display display;
        display.setMode(2);
        display.showCursor(false);
        display.graphics().filledBox(40, 30, 120, 90);
        display.locate(25, 1);
        display.write("Choose R to redo, Esc to end");
        GraphicsOutput output(means, TerminalStyle{}, {10, 20});
        const TerminalSize size{25, 80};
        EXPECT_NE(output.render(display, size, false), "");
        display.locate(25, 1);
        display.write(std::string(39, ' '));
        EXPECT_NE(output.render(display, size, false), "");  // the prompt goes
        for (int poll = 0; poll < 5; ++poll) {
            display.locate(25, 1);
            display.write(std::string(39, ' '));
            EXPECT_EQ(output.render(display, size, false), "") << poll;
        }
        // A pixel set and cleared again: a new version, the same picture.
        display.graphics().setPoint(300, 150);
        display.graphics().setPoint(300, 150, 0);
        EXPECT_EQ(output.render(display, size, false), "");
        display.graphics().setPoint(300, 150);
        EXPECT_NE(output.render(display, size, false), "");
    }
}

TEST(GraphicsOutputTest, SendsOnlyChangesAndLeavesForTheTextScreen) {
    Display display;
    display.setMode(2);
    GraphicsOutput output(GraphicsMeans::Blocks, TerminalStyle{}, {});
    const TerminalSize size{25, 80};
    const std::string first = output.render(display, size, false);
    EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(output.render(display, size, false), "");  // nothing changed: nothing sent
    display.graphics().setPoint(0, 0);
    const std::string change = output.render(display, size, false);
    EXPECT_NE(change.find("\x1b[1;1H\xE2\xA0\x81"), std::string::npos);  // ⠁
    EXPECT_EQ(change.find("\x1b[2J"), std::string::npos);
    // A resize (or another program on the terminal) redraws whole; so does another size.
    output.invalidate();
    EXPECT_NE(output.render(display, size, false).find("\x1b[2J"), std::string::npos);
    EXPECT_NE(output.render(display, TerminalSize{60, 200}, false).find("\x1b[2J"), std::string::npos);
    EXPECT_EQ(output.render(display, TerminalSize{60, 200}, false), "");
    EXPECT_TRUE(output.shown());
    EXPECT_EQ(output.leave(), "\x1b[0m\x1b[H\x1b[2J");
    EXPECT_FALSE(output.shown());

    GraphicsOutput kitty(GraphicsMeans::Kitty, TerminalStyle{}, {10, 20});
    EXPECT_NE(kitty.render(display, size, false).find("\x1b_Ga=T,f=100"), std::string::npos);
    EXPECT_EQ(kitty.render(display, size, true), "");
    display.graphics().setPoint(1, 1);  // the next frame deletes the last one first
    // The 64 columns of mode 2 in cells of 10 x 20 are centred: column 9.
    EXPECT_EQ(kitty.render(display, size, false).rfind(std::string("\x1b[1;9H") + std::string(kKittyDelete), 0), 0u);
    EXPECT_EQ(kitty.leave(), std::string(kKittyDelete) + "\x1b[0m\x1b[H\x1b[2J");
    // A terminal that did not tell its cell size fits the picture into the cells it would take.
    GraphicsOutput untold(GraphicsMeans::Kitty, TerminalStyle{}, {});
    EXPECT_NE(untold.render(display, size, false).find("\x1b_Ga=T,f=100,i=1,p=1,q=2,C=1,c=64,r=24,"), std::string::npos);
}

}  // namespace
}  // namespace qv::platform
