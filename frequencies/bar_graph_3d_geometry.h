// Where the three-dimensional bar graph goes: the floor grid and its category labels, the count
// axis with its four ticks, and each bar's corners, height and the area it blanks before it is
// outlined, in drawing order (back to front). Plain functions of the table; the dialog
// (bar_graph_3d.h) draws what they return.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frequencies/count_table.h"

namespace qv::frequencies {

struct PixelPoint {
    long x;
    long y;
    bool operator==(const PixelPoint&) const = default;
};

struct PixelLine {
    PixelPoint from;
    PixelPoint to;
    bool operator==(const PixelLine&) const = default;
};

// Up to two characters of a category label, the first with its left edge at x and its bottom
// row at y, the second 8 pixels to the right.
struct FloorLabel {
    std::string text;
    long x;
    long y;
};

struct BarGraphFloor {
    std::vector<PixelLine> lines;  // in drawing order
    std::vector<FloorLabel> labels;
};

struct CountTick {
    PixelLine line;
    float value;     // k·M/4
    std::string text;  // the value with its picture
    long textRow;
    long textColumn;
};

struct CountAxis {
    PixelLine line;
    std::vector<CountTick> ticks;
};

struct BarGraphBar {
    int row;
    int column;
    PixelPoint left;   // P1
    PixelPoint front;  // P3
    PixelPoint right;  // P2
    PixelPoint back;   // P0
    long height;
    // Drawn in colour 0 first, in this order: columns up to the back edge of the top face, the
    // filled box from the left corner to the right corner raised, and the 8 pixels above the
    // front corner.
    std::vector<PixelLine> eraseColumns;
    PixelLine eraseBox;
    PixelLine eraseFront;
    // Then the outline in the current colour.
    std::vector<PixelLine> outline;
};

struct DetailRange {
    float firstRow;
    float lastRow;
    float firstColumn;
    float lastColumn;
};

// M: the largest cell of the table's RowCount by ColumnCount cells, in single precision, raised to
// the next multiple of 4.
float BarGraphCountScale(const CountTable& table);
// H: the pixels of a bar of count M.
double BarGraphHeightUnit(int rows, int columns);

// The floor of the table's RowCount by ColumnCount cells, labelled with its row and column labels.
BarGraphFloor LayOutBarGraphFloor(const CountTable& table, double graphicsMode);
CountAxis LayOutCountAxis(int rows, double heightUnit, float countScale, double graphicsMode);
// The bars of the table's non-empty cells inside `range`, back to front; the counts in single
// precision.
std::vector<BarGraphBar> LayOutBars(const CountTable& table, float countScale, double heightUnit,
                                    const DetailRange& range);

// The answer to a detail question, "first,last": nothing without a comma or with a number beyond
// the single range; the pair in order.
struct DetailPair {
    float first;
    float last;
};
std::optional<DetailPair> ParseDetailPair(const std::string& answer);

}  // namespace qv::frequencies
