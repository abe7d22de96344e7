#include "platform/terminal/graphics_output.h"

#include <algorithm>
#include <array>

#include "platform/code_page_437.h"
#include "platform/screen_picture.h"

namespace qv::platform {

namespace {

// The cell area of the text screen, which graphics screens are shown over.
constexpr int kAreaColumns = TextScreen::kColumns;
constexpr int kAreaRows = TextScreen::kRows;
constexpr size_t kKittyChunk = 4096;

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
        const auto b2 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0u;
        const unsigned triple = (b0 << 16) | (b1 << 8) | b2;
        text += kDigits[(triple >> 18) & 63];
        text += kDigits[(triple >> 12) & 63];
        text += i + 1 < bytes.size() ? kDigits[(triple >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[triple & 63] : '=';
    }
    return text;
}

// Percent of 255, as sixel colour definitions give red, green and blue.
int Percent(uint8_t channel) { return (channel * 100 + 127) / 255; }

// The ANSI colour of pixel colour `colour` of `mode` in a character picture: cyan, magenta and
// white in mode 1; the terminal's own colour otherwise.
int AnsiColourOfPixel(int mode, int colour) {
    if (mode != 1) return -1;
    static constexpr int kColours[4] = {-1, 14, 13, 15};
    return kColours[colour & 3];
}

// Braille dot bits by (column, row) of the 2 x 4 dots of a cell.
constexpr std::array<std::array<int, 4>, 2> kBrailleBits{{{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};

// The source pixels [first, last) that one of `parts` equal parts of `size` pixels covers.
std::pair<int, int> Span(int part, int parts, int size) {
    const int first = static_cast<int>(static_cast<long>(part) * size / parts);
    const int last = std::max(first + 1, static_cast<int>(static_cast<long>(part + 1) * size / parts));
    return {first, std::min(last, size)};
}

// The pixels [start, end) of each row and column of cells of a character picture: the pixels of
// their braille dots.
struct CellSpans {
    std::vector<int> rowStarts, rowEnds, columnStarts, columnEnds;
};

CellSpans CellSpansOf(CharacterArea area, int width, int height) {
    CellSpans spans;
    for (int row = 0; row < area.rows; ++row) {
        spans.rowStarts.push_back(Span(row * 4, area.rows * 4, height).first);
        spans.rowEnds.push_back(Span(row * 4 + 3, area.rows * 4, height).second);
    }
    for (int column = 0; column < area.columns; ++column) {
        spans.columnStarts.push_back(Span(column * 2, area.columns * 2, width).first);
        spans.columnEnds.push_back(Span(column * 2 + 1, area.columns * 2, width).second);
    }
    return spans;
}

// The first row or column of cells whose pixels reach beyond pixel `at`.
int CellOf(int at, const std::vector<int>& ends) {
    const auto found = std::upper_bound(ends.begin(), ends.end(), at);
    return static_cast<int>(found == ends.end() ? ends.size() - 1 : found - ends.begin());
}

bool IsBlankCharacter(uint8_t c) { return c == ' ' || c == 0 || c == 255; }

std::string SgrOf(int colour, bool withColour) {
    if (!withColour || colour < 0) return "\x1b[0m";
    return "\x1b[0;" + std::to_string(colour < 8 ? 30 + colour : 90 + colour - 8) + "m";
}


// A character's own cell in a character picture (row -1: none), and the pixel rows
// [top, bottom) of its glyph.
struct Own {
    int row = -1;
    int column = -1;
    int top = 0;
    int bottom = 0;
};

// Rules drawn with characters ("----------- -----------") are not phrases: a blank between two
// of their characters parts two runs.
bool IsRuleCharacter(uint8_t c) { return c == '-' || c == '=' || c == '_' || (c >= 176 && c <= 223); }

struct Placed {
    int row;
    int column;
    uint8_t character;
};

struct TextLayout {
    std::vector<Placed> placed;
    Own cursor;  // the cell where the text cursor shows
};

// Where the characters of the text layer stand in a character picture of `area`. `own` holds the
// cell of each character's glyph (row -1 for a blank). A picture with more cells than the text
// layer would spread the characters apart, so what stands together is kept together:
// - a run of a row, characters with no more than one blank between them (a number, a word, a
//   phrase), is written in consecutive cells from the cell of its first character, its blanks
//   as blanks;
// - a block of consecutive rows of text whose glyphs touch (a table printed row by row) takes
//   consecutive rows from the row of its first row, each row of it keeping its runs' own offsets.
// The cursor stands where its cell went when it is inside a run or just after one (a prompt
// and its answer), else in its own cell `cursorOwn`, moved with its row.
TextLayout PlaceTextRuns(const TextScreen& text, const std::vector<Own>& own, Own cursorOwn, CharacterArea area) {
    const int columns = text.columns();
    auto ownOf = [&](int row, int column) -> const Own& { return own[static_cast<size_t>(row - 1) * columns + column - 1]; };
    // The first character of each text row: its picture row and its glyph's pixel rows.
    std::vector<Own> rowOf(static_cast<size_t>(text.rows()) + 1);
    for (int row = 1; row <= text.rows(); ++row)
        for (int column = 1; column <= columns && rowOf[row].row < 0; ++column) rowOf[row] = ownOf(row, column);
    auto joins = [&](int row, int blank) {
        return !IsRuleCharacter(text.cell(row, blank - 1).character) || !IsRuleCharacter(text.cell(row, blank + 1).character);
    };

    TextLayout layout;
    std::vector<Placed>& placed = layout.placed;
    const int cursorRow = text.cursorRow();
    const int cursorColumn = text.cursorColumn();
    layout.cursor = cursorOwn;
    int blockStart = 0;  // the first text row of the block of rows holding text; 0 outside one
    for (int row = 1; row <= text.rows(); ++row) {
        if (rowOf[row].row < 0) {
            blockStart = 0;
            continue;
        }
        if (blockStart == 0 || rowOf[row].top != rowOf[row - 1].bottom) blockStart = row;
        const int shift = rowOf[blockStart].row + (row - blockStart) - rowOf[row].row;
        if (row == cursorRow) layout.cursor.row = cursorOwn.row + shift;
        for (int column = 1; column <= columns;) {
            if (ownOf(row, column).row < 0) {
                ++column;
                continue;
            }
            // The run from here: up to its last character with at most one blank before each.
            int last = column;
            while (last + 1 <= columns && (ownOf(row, last + 1).row >= 0 ||
                                           (last + 2 <= columns && ownOf(row, last + 2).row >= 0 && joins(row, last + 1)))) {
                last += ownOf(row, last + 1).row >= 0 ? 1 : 2;
            }
            const Own first = ownOf(row, column);
            const int at = std::clamp(first.row + shift, 0, area.rows - 1);
            for (int k = column; k <= last && first.column + (k - column) < area.columns; ++k) {
                placed.push_back({at, first.column + (k - column), text.cell(row, k).character});
            }
            if (row == cursorRow && cursorColumn >= column && cursorColumn <= last + 2) {
                layout.cursor = {at, first.column + (cursorColumn - column)};
            }
            column = last + 1;
        }
    }
    layout.cursor.row = std::clamp(layout.cursor.row, 0, area.rows - 1);
    layout.cursor.column = std::clamp(layout.cursor.column, 0, area.columns - 1);
    return layout;
}
}  // namespace

PictureArea PictureAreaFor(CellPixels cell, int mode, GraphicsMeans means) {
    if (cell.width <= 0 || cell.height <= 0) cell = kDefaultCellPixels;
    const GraphicsModeInfo& m = GraphicsModeOf(mode);
    const int areaWidth = kAreaColumns * cell.width;
    // A sixel image that reaches the last row leaves the cursor below it: the terminal scrolls.
    const int areaHeight = (means == GraphicsMeans::Sixel ? kAreaRows - 1 : kAreaRows) * cell.height;
    // A width fits when its 4:3 height, squeezed by at most a ninth, does: two thirds of it.
    auto fits = [&](long width) { return width * 2 <= static_cast<long>(areaHeight) * 3; };
    PictureArea area;
    if (areaWidth >= m.width) {
        int factor = areaWidth / m.width;
        while (factor > 1 && !fits(static_cast<long>(factor) * m.width)) --factor;
        area.width = factor * m.width;
    } else {
        area.width = fits(areaWidth) ? areaWidth : areaHeight * 4 / 3;
    }
    area.height = std::min(areaHeight, (area.width * 3 + 2) / 4);
    area.columns = (area.width + cell.width - 1) / cell.width;
    area.rows = (area.height + cell.height - 1) / cell.height;
    return area;
}

std::string KittyPicture(std::string_view png, std::optional<PictureArea> scaledInto) {
    const std::string data = Base64(png);
    std::string out;
    size_t at = 0;
    bool first = true;
    do {
        const std::string_view chunk = std::string_view(data).substr(at, kKittyChunk);
        at += chunk.size();
        const bool more = at < data.size();
        out += "\x1b_G";
        if (first) {
            out += "a=T,f=100,i=1,p=1,q=2,C=1,";
            if (scaledInto) out += "c=" + std::to_string(scaledInto->columns) + ",r=" + std::to_string(scaledInto->rows) + ",";
        }
        out += more ? "m=1;" : "m=0;";
        out += chunk;
        out += "\x1b\\";
        first = false;
    } while (at < data.size());
    return out;
}

namespace {

// The screen pixels along one side that each picture pixel takes, with their weights: one pixel
// (weight 1) where the picture has at least as many, repeated as evenly as the sizes allow;
// otherwise the pixels its span covers, each weighted by the part covered (in 1/parts of a
// pixel, `size` in all).
struct Share {
    int source;
    int weight;
};
std::vector<std::vector<Share>> SharesOf(int size, int parts) {
    std::vector<std::vector<Share>> shares(static_cast<size_t>(parts));
    for (int part = 0; part < parts; ++part) {
        if (parts >= size) {
            shares[static_cast<size_t>(part)].push_back({static_cast<int>(static_cast<long>(part) * size / parts), 1});
            continue;
        }
        // In units of 1/parts of a source pixel (1/size of a part): the part spans
        // [part·size, (part+1)·size), source pixel s spans [s·parts, (s+1)·parts).
        const long from = static_cast<long>(part) * size;
        const long to = from + size;
        for (long s = from / parts; s * parts < to; ++s) {
            const long overlap = std::min(to, (s + 1) * parts) - std::max(from, s * parts);
            if (overlap > 0) shares[static_cast<size_t>(part)].push_back({static_cast<int>(s), static_cast<int>(overlap)});
        }
    }
    return shares;
}

}  // namespace

IndexedImage ScaledPicture(const GraphicsScreen& screen, int width, int height) {
    const int mode = screen.mode();
    const int colours = screen.info().colours;
    const bool averaged = width < screen.width() || height < screen.height();
    IndexedImage picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * height, 0);
    if (averaged && colours == 2) {
        for (int level = 0; level < kGreyLevels; ++level) {
            const auto grey = static_cast<uint8_t>((level * 255 + (kGreyLevels - 1) / 2) / (kGreyLevels - 1));
            picture.palette.push_back({grey, grey, grey});
        }
    } else {
        for (int c = 0; c < colours; ++c) picture.palette.push_back(GraphicsPalette(mode, c));
    }
    const auto across = SharesOf(screen.width(), width);
    const auto down = SharesOf(screen.height(), height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::array<long, 4> weights{};
            long all = 0;
            for (const Share& row : down[static_cast<size_t>(y)])
                for (const Share& column : across[static_cast<size_t>(x)]) {
                    const long weight = static_cast<long>(row.weight) * column.weight;
                    weights[static_cast<size_t>(screen.pixel(column.source, row.source))] += weight;
                    all += weight;
                }
            uint8_t index = 0;
            if (!averaged) {
                index = static_cast<uint8_t>(std::max_element(weights.begin(), weights.end()) - weights.begin());
            } else if (colours == 2) {
                // Set pixels never vanish: at least the first grey above black.
                const long set = weights[1];
                const long level = (set * (kGreyLevels - 1) + all / 2) / all;
                index = static_cast<uint8_t>(set == 0 ? 0 : std::max(1L, level));
            } else {
                // The colour set over most of it: set pixels never vanish into the background.
                int best = 0;
                for (int c = 1; c < colours; ++c)
                    if (weights[static_cast<size_t>(c)] > weights[static_cast<size_t>(best == 0 ? c : best)] ||
                        (best == 0 && weights[static_cast<size_t>(c)] > 0))
                        best = c;
                index = static_cast<uint8_t>(best);
            }
            picture.pixels[static_cast<size_t>(y) * width + x] = index;
        }
    return picture;
}

std::string SixelImage(const IndexedImage& picture) {
    const int width = picture.width;
    const int height = picture.height;
    const int colours = static_cast<int>(picture.palette.size());
    std::string out = "\x1bP0;0;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
    for (int c = 0; c < colours; ++c) {
        const RgbColour rgb = picture.palette[static_cast<size_t>(c)];
        out += "#" + std::to_string(c) + ";2;" + std::to_string(Percent(rgb.red)) + ";" + std::to_string(Percent(rgb.green)) +
               ";" + std::to_string(Percent(rgb.blue));
    }
    for (int top = 0; top < height; top += 6) {
        bool firstColour = true;
        for (int c = 0; c < colours; ++c) {
            std::string line;
            bool any = false;
            char run = 0;
            int runLength = 0;
            auto flush = [&] {
                if (runLength >= 4) {
                    line += "!" + std::to_string(runLength) + run;
                } else {
                    line.append(static_cast<size_t>(runLength), run);
                }
                runLength = 0;
            };
            for (int x = 0; x < width; ++x) {
                int bits = 0;
                for (int k = 0; k < 6 && top + k < height; ++k) {
                    if (picture.pixel(x, top + k) == c) bits |= 1 << k;
                }
                any = any || bits != 0;
                const char sixel = static_cast<char>(63 + bits);
                if (runLength > 0 && sixel != run) flush();
                run = sixel;
                ++runLength;
            }
            flush();
            if (!any) continue;
            if (!firstColour) out += "$";
            out += "#" + std::to_string(c) + line;
            firstColour = false;
        }
        out += "-";
    }
    out += "\x1b\\";
    return out;
}

std::string SixelPicture(const GraphicsScreen& screen, int width, int height) {
    return SixelImage(ScaledPicture(screen, width, height));
}

CharacterArea CharacterAreaFor(TerminalSize size) {
    // Never fewer cells than the text layer: a smaller terminal shows a part of the picture.
    const int rows = std::max(size.rows, kAreaRows);
    const int columns = std::max(size.columns, kAreaColumns);
    CharacterArea area{rows, columns};
    // 4:3 with cells twice as tall as wide: columns = rows · 8 / 3.
    const int wanted = rows * 8 / 3;
    if (wanted <= columns) {
        area.columns = std::max(wanted, std::min(kAreaColumns, columns));
    } else {
        area.rows = std::max(columns * 3 / 8, std::min(kAreaRows, rows));
    }
    return area;
}

namespace {

// The pixels behind a character picture: the screen's, or on the text screen a plane of 8 x 8
// cells.
int PixelWidth(const Display& display) { return display.mode() == 0 ? display.text().columns() * 8 : display.graphics().width(); }
int PixelHeight(const Display& display) { return display.mode() == 0 ? display.text().rows() * 8 : display.graphics().height(); }

// The text layer laid out over a character picture of `area`; `hidden` (if given) marks the
// pixels its glyphs cover.
TextLayout LayOutText(const Display& display, CharacterArea area, std::vector<bool>* hidden) {
    const GraphicsScreen& screen = display.graphics();
    const TextScreen& text = display.text();
    const int mode = screen.mode();
    const int width = PixelWidth(display);
    const int height = PixelHeight(display);
    const CellSpans spans = CellSpansOf(area, width, height);
    auto boxOf = [&](int row, int column) {
        return mode == 0 ? GlyphBox{(column - 1) * 8, (row - 1) * 8, 8, 8} : screen.glyphBox({row, column});
    };
    // A glyph's own cell: that of its middle pixel (the upper left one of the middle four when
    // the sizes are even).
    auto ownCell = [&](const GlyphBox& box) {
        const int middleX = std::clamp(box.left + (box.width - 1) / 2, 0, width - 1);
        const int middleY = std::clamp(box.top + (box.height - 1) / 2, 0, height - 1);
        return Own{CellOf(middleY, spans.rowEnds), CellOf(middleX, spans.columnEnds), box.top, box.top + box.height};
    };
    std::vector<Own> own(static_cast<size_t>(text.rows()) * text.columns());
    for (int row = 1; row <= text.rows(); ++row)
        for (int column = 1; column <= text.columns(); ++column) {
            const uint8_t character = text.cell(row, column).character;
            if (IsBlankCharacter(character)) continue;
            const GlyphBox box = boxOf(row, column);
            if (hidden != nullptr) {
                const int left = std::clamp(box.left, 0, width);
                const int right = std::clamp(box.left + box.width, 0, width);
                const int top = std::clamp(box.top, 0, height);
                const int bottom = std::clamp(box.top + box.height, 0, height);
                for (int y = top; y < bottom; ++y)
                    std::fill_n(hidden->begin() + static_cast<std::ptrdiff_t>(y) * width + left, std::max(right - left, 0), true);
            }
            own[static_cast<size_t>(row - 1) * text.columns() + column - 1] = ownCell(box);
        }
    return PlaceTextRuns(text, own, ownCell(boxOf(text.cursorRow(), text.cursorColumn())), area);
}

}  // namespace

std::vector<CharacterCell> CharacterPicture(const Display& display, CharacterArea area, bool unicode, bool withPixels) {
    std::vector<CharacterCell> cells(static_cast<size_t>(area.rows) * area.columns);
    const GraphicsScreen& screen = display.graphics();
    const int mode = screen.mode();
    const int width = PixelWidth(display);
    const int height = PixelHeight(display);
    const CellSpans spans = CellSpansOf(area, width, height);
    // The characters of the text layer and the pixels their glyphs cover, which they hide.
    std::vector<bool> hidden(static_cast<size_t>(width) * height, false);
    const std::vector<Placed> placed = LayOutText(display, area, &hidden).placed;

    if (withPixels && mode != 0) {
        for (int row = 0; row < area.rows; ++row)
            for (int column = 0; column < area.columns; ++column) {
                // A cell mostly covered by glyphs of the text layer stays blank.
                int covered = 0;
                int all = 0;
                for (int y = spans.rowStarts[row]; y < spans.rowEnds[row]; ++y)
                    for (int x = spans.columnStarts[column]; x < spans.columnEnds[column]; ++x) {
                        covered += hidden[static_cast<size_t>(y) * width + x] ? 1 : 0;
                        ++all;
                    }
                if (2 * covered > all) continue;
                int bits = 0;
                int dots = 0;
                std::array<int, 4> counts{};
                for (int dx = 0; dx < 2; ++dx)
                    for (int dy = 0; dy < 4; ++dy) {
                        const auto [left, right] = Span(column * 2 + dx, area.columns * 2, width);
                        const auto [top, bottom] = Span(row * 4 + dy, area.rows * 4, height);
                        bool set = false;
                        for (int y = top; y < bottom; ++y)
                            for (int x = left; x < right; ++x) {
                                const int colour = screen.pixel(x, y);
                                if (colour != 0 && !hidden[static_cast<size_t>(y) * width + x]) {
                                    set = true;
                                    ++counts[colour & 3];
                                }
                            }
                        if (set) {
                            bits |= kBrailleBits[dx][dy];
                            ++dots;
                        }
                    }
                if (bits == 0) continue;
                CharacterCell& cell = cells[static_cast<size_t>(row) * area.columns + column];
                if (unicode) {
                    cell.text.clear();
                    AppendUtf8(cell.text, 0x2800 + bits);
                } else {
                    cell.text = dots >= 6 ? "#" : dots >= 3 ? "+" : ".";
                }
                const int colour = static_cast<int>(std::max_element(counts.begin() + 1, counts.end()) - counts.begin());
                cell.colour = AnsiColourOfPixel(mode, colour);
            }
    }
    for (const Placed& p : placed) {
        CharacterCell& cell = cells[static_cast<size_t>(p.row) * area.columns + p.column];
        cell = CharacterCell{};
        if (IsBlankCharacter(p.character)) continue;
        cell.text.clear();
        if (unicode) {
            AppendScreenCharacterUtf8(cell.text, p.character);
        } else {
            cell.text = std::string(1, AsciiStandIn(p.character));
        }
    }
    return cells;
}

CharacterPosition CharacterCursor(const Display& display, CharacterArea area) {
    const Own cursor = LayOutText(display, area, nullptr).cursor;
    return {cursor.row, cursor.column};
}

GraphicsOutput::GraphicsOutput(GraphicsMeans means, TerminalStyle style, CellPixels cell)
    : means_(means), style_(style), cell_(cell) {}

std::string GraphicsOutput::render(const Display& display, TerminalSize size, bool showCursor) {
    if (means_ == GraphicsMeans::Kitty || means_ == GraphicsMeans::Sixel) return renderPixels(display);
    return renderCharacters(display, size, showCursor);
}

std::string GraphicsOutput::renderPixels(const Display& display) {
    const GraphicsScreen& screen = display.graphics();
    if (valid_ && shown_ && mode_ == screen.mode() &&
        (graphicsVersion_ == screen.version() || sentPixels_ == screen.memory())) {
        graphicsVersion_ = screen.version();
        return {};
    }
    std::string out;
    if (!shown_ || !valid_) out += "\x1b[0m\x1b[H\x1b[2J\x1b[?25l";
    const PictureArea area = PictureAreaFor(cell_, screen.mode(), means_);
    // Centred across the 80 columns.
    out += "\x1b[1;" + std::to_string(std::max(0, (kAreaColumns - area.columns) / 2) + 1) + "H";
    if (means_ == GraphicsMeans::Kitty) {
        // The last frame goes first: a kitty terminal need not replace a picture shown.
        if (shown_) out += kKittyDelete;
        // Where the terminal did not tell its cell size, it fits the picture into the cells.
        const bool cellsKnown = cell_.width > 0 && cell_.height > 0;
        out += KittyPicture(EncodePng(ScaledPicture(screen, area.width, area.height)),
                            cellsKnown ? std::nullopt : std::optional<PictureArea>(area));
    } else {
        out += "\x1b[?8452h" + SixelPicture(screen, area.width, area.height) + "\x1b[?8452l";
    }
    shown_ = true;
    valid_ = true;
    mode_ = screen.mode();
    graphicsVersion_ = screen.version();
    sentPixels_ = screen.memory();
    return out;
}

std::string GraphicsOutput::renderCharacters(const Display& display, TerminalSize size, bool showCursor) {
    const CharacterArea area = CharacterAreaFor(size);
    // What the terminal shows of it.
    const CharacterArea visible{size.rows > 0 ? std::min(size.rows, area.rows) : area.rows,
                                size.columns > 0 ? std::min(size.columns, area.columns) : area.columns};
    const CharacterPosition cursor = CharacterCursor(display, area);
    const int top = ViewTop(area.rows, visible.rows, cursor.row + 1) - 1;
    const bool sameArea = area.rows == area_.rows && area.columns == area_.columns && top == top_ &&
                          visible.rows == visible_.rows && visible.columns == visible_.columns;
    if (valid_ && shown_ && sameArea && mode_ == display.mode() && graphicsVersion_ == display.graphicsVersion() &&
        textVersion_ == display.textVersion() && cursorShown_ == showCursor) {
        return {};
    }
    const bool full = !valid_ || !shown_ || !sameArea;
    std::vector<CharacterCell> cells = CharacterPicture(display, area, style_.unicode, means_ == GraphicsMeans::Blocks);
    // The same picture as the one sent: nothing to send.
    if (!full && mode_ == display.mode() && cells == cells_ && cursorShown_ == showCursor && (!showCursor || cursor == cursorAt_)) {
        graphicsVersion_ = display.graphicsVersion();
        textVersion_ = display.textVersion();
        return {};
    }
    std::string out = "\x1b[?25l\x1b[0m";
    if (full) out += "\x1b[H\x1b[2J";
    int colour = -1;
    for (int line = 0; line < visible.rows; ++line) {
        const int row = top + line;
        int at = -1;  // the column after the last cell written in this row
        for (int column = 0; column < visible.columns; ++column) {
            const size_t i = static_cast<size_t>(row) * area.columns + column;
            const bool blankOnClear = full && cells[i] == CharacterCell{};
            if (blankOnClear || (!full && cells_[i] == cells[i])) continue;
            if (at != column) out += "\x1b[" + std::to_string(line + 1) + ";" + std::to_string(column + 1) + "H";
            const int wanted = style_.colour ? cells[i].colour : -1;
            if (wanted != colour) {
                out += SgrOf(wanted, style_.colour);
                colour = wanted;
            }
            out += cells[i].text;
            // After the last column the cursor position depends on the terminal's wrap mode.
            at = column + 1 < visible.columns ? column + 1 : -1;
        }
    }
    if (colour != -1) out += "\x1b[0m";
    if (showCursor) {
        out += "\x1b[" + std::to_string(cursor.row - top + 1) + ";" + std::to_string(std::min(cursor.column, visible.columns - 1) + 1) +
               "H\x1b[?25h";
    }
    cells_ = std::move(cells);
    cursorAt_ = cursor;
    area_ = area;
    top_ = top;
    visible_ = visible;
    shown_ = true;
    valid_ = true;
    mode_ = display.mode();
    graphicsVersion_ = display.graphicsVersion();
    textVersion_ = display.textVersion();
    cursorShown_ = showCursor;
    return out;
}

std::string GraphicsOutput::leave() {
    if (!shown_) return {};
    shown_ = false;
    valid_ = false;
    cells_.clear();
    std::string out;
    if (means_ == GraphicsMeans::Kitty) out += kKittyDelete;
    out += "\x1b[0m\x1b[H\x1b[2J";
    return out;
}

}  // namespace qv::platform
