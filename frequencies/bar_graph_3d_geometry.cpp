/*
 * Turns a count table into pixel positions and draws nothing itself. One projection underlies it
 * all: from the front corner (310, 169), with y growing downward, a row towards the back moves 22
 * left and 4 up, and a column moves 26 right and 4 up. BarGraphCountScale and BarGraphHeightUnit
 * supply the vertical measure; the axis and the bars must receive the same pair, or the ticks no
 * longer measure the bars. No state is kept between calls.
 */
#include "frequencies/bar_graph_3d_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/number_format.h"
#include "core/numbers.h"

namespace qv::frequencies {

namespace {

// The floor's front corner, its lowest point. BarGraphHeightUnit and the corner offsets in
// LayOutBars repeat these values as plain numbers, so a change here must be carried over there.
constexpr long kOriginX = 310;
constexpr long kOriginY = 169;
constexpr long kRowStepX = 22;     // to the left for each row towards the back
constexpr long kColumnStepX = 26;  // to the right for each column
constexpr long kStepY = 4;         // up, for both

PixelPoint Raised(PixelPoint p, long by) { return {p.x, p.y - by}; }

// A label: one leading blank dropped, at most two characters.
std::string FloorLabelText(const std::string& label) {
    std::string text = label;
    if (!text.empty() && text[0] == ' ') text.erase(0, 1);
    // Two 8-pixel characters fit into the 22 pixels between rows. " 125" becomes "12", while a
    // second leading blank would be kept and count as a character.
    return text.substr(0, std::min<size_t>(text.size(), 2));
}

}  // namespace

float BarGraphCountScale(const CountTable& table) {
    float largest = 0;
    for (int r = 1; r <= table.rowCount; ++r) {
        for (int c = 1; c <= table.columnCount; ++c) largest = std::max(largest, static_cast<float>(table.at(r, c)));
    }
    // A multiple of 4 makes all four ticks whole numbers: a largest cell of 13 gives 16 and ticks
    // 4, 8, 12 and 16, while 12 stays 12. A table of zeros returns 0.
    if (std::fmod(largest, 4.0f) != 0.0f) largest = (std::floor(largest / 4.0f) + 1.0f) * 4.0f;
    return largest;
}

// The floor's farthest corner lies at 169 - 4·(rows + columns); a full-height bar there ends 10
// pixels below the top of the screen. A 2 by 3 table gives 139, a 10 by 12 table 71.
double BarGraphHeightUnit(int rows, int columns) { return (169.0 - 4.0 * (rows + columns)) - 10.0; }

BarGraphFloor LayOutBarGraphFloor(const CountTable& table, double /*graphicsMode*/) {
    BarGraphFloor floor;
    const long rows = table.rowCount;
    const long columns = table.columnCount;

    PixelLine line{{kOriginX, kOriginY}, {kOriginX + kColumnStepX * columns, kOriginY - kStepY * columns}};
    floor.lines.push_back(line);
    // Each pass shifts the previous line one row back, so the line must move before its label is
    // placed. The last row gets the first label, nearest the front, which matches the depth used
    // in LayOutBars. With 2 rows, row 2 has its line start at (288, 165) and its label at (280,
    // 177).
    for (long d = rows; d >= 1; --d) {
        line.from = {line.from.x - kRowStepX, line.from.y - kStepY};
        line.to = {line.to.x - kRowStepX, line.to.y - kStepY};
        floor.lines.push_back(line);
        floor.labels.push_back({FloorLabelText(table.rowLabel(static_cast<int>(d))), line.from.x - 8, line.from.y + 12});
    }

    // Starts again from the front corner for the lines that run towards the back; these shift to
    // the right, with column 1 first.
    line = {{kOriginX, kOriginY}, {kOriginX - kRowStepX * rows, kOriginY - kStepY * rows}};
    floor.lines.push_back(line);
    for (long d = 1; d <= columns; ++d) {
        line.from = {line.from.x + kColumnStepX, line.from.y - kStepY};
        line.to = {line.to.x + kColumnStepX, line.to.y - kStepY};
        floor.lines.push_back(line);
        floor.labels.push_back({FloorLabelText(table.columnLabel(static_cast<int>(d))), line.from.x - 8, line.from.y + 12});
    }
    return floor;
}

CountAxis LayOutCountAxis(int rows, double heightUnit, float countScale, double graphicsMode) {
    CountAxis axis;
    // The axis stands on the floor's left corner, (90, 129) for 10 rows.
    const PixelPoint corner{kOriginX - kRowStepX * rows, kOriginY - kStepY * rows};
    axis.line = {corner, {corner.x, core::RoundToInteger(static_cast<double>(corner.y) - heightUnit)}};
    const bool highResolution = graphicsMode == 3;
    const char* picture = countScale / 4.0f < 1000.0f ? "###.#" : "#####";
    double position = static_cast<double>(corner.y);
    for (int k = 1; k <= 4; ++k) {
        // Each tick steps from the rounded position of the one before, not from the corner: 10
        // rows and a height unit of 71 give 111, 93, 75 and 57.
        position = static_cast<double>(core::RoundToInteger(position - heightUnit / 4.0));
        const long y = static_cast<long>(position);
        CountTick tick;
        tick.line = {{corner.x, y}, {corner.x - 5, y}};
        tick.value = static_cast<float>(k) * countScale / 4.0f;
        tick.text = core::FormatWithPicture(picture, {tick.value});
        const double x = static_cast<double>(corner.x - 5);
        // Converts pixels to text cells, counted from 1: 15 pixels to a row and 9 to a column in
        // mode 3, otherwise 8 by 8. The number starts about five columns left of the tick. For y
        // 111 and x 85 this gives row 8, column 4 in mode 3, and row 15, column 6 otherwise.
        if (highResolution) {
            tick.textRow = core::RoundToInteger(static_cast<double>(y) / 15.0 + 1.0);
            tick.textColumn = core::RoundToInteger(x / 9.0 - 5.0);
        } else {
            tick.textRow = core::RoundToInteger(static_cast<double>(y) / 8.0 + 1.0);
            tick.textColumn = core::RoundToInteger(x / 8.0 - 5.0);
        }
        axis.ticks.push_back(tick);
    }
    return axis;
}

std::vector<BarGraphBar> LayOutBars(const CountTable& table, float countScale, double heightUnit,
                                    const DetailRange& range) {
    std::vector<BarGraphBar> bars;
    const int rows = table.rowCount;
    const int columns = table.columnCount;
    // Back to front: higher columns lie farther back, and within a column row 1 is the farthest.
    // Reversing either loop would let hidden bars paint over nearer ones.
    for (int c = columns; c >= 1; --c) {
        for (int r = 1; r <= rows; ++r) {
            const float count = static_cast<float>(table.at(r, c));
            // Skipping empty cells also keeps a scale of 0 out of the division below.
            if (count == 0.0f) continue;
            const float rf = static_cast<float>(r);
            const float cf = static_cast<float>(c);
            // Bounds are compared as floats and may be fractional: 1.5 to 3 keeps rows 2 and 3.
            if (rf < range.firstRow || rf > range.lastRow || cf < range.firstColumn || cf > range.lastColumn) continue;

            BarGraphBar bar;
            bar.row = r;
            bar.column = c;
            const long depth = rows - r + 1;
            bar.left = {kOriginX - kRowStepX * depth + kColumnStepX * (c - 1), kOriginY - kStepY * depth - kStepY * (c - 1)};
            bar.front = {bar.left.x + 22, bar.left.y + 4};
            bar.right = {bar.left.x + 48, bar.left.y};
            bar.back = {bar.left.x + 26, bar.left.y - 4};
            // count / M in single precision, times the double-precision H.
            bar.height = core::RoundToInteger(static_cast<double>(count / countScale) * heightUnit);
            const long h = bar.height;

            for (long x = bar.left.x; x <= bar.right.x; ++x) {
                // Height of the top face's back edge above its left corner: it climbs 4 pixels
                // over the 26 up to the back corner, then falls 4 over the remaining 22. Halfway
                // along either side it is 2.
                const double rise = x <= bar.back.x ? static_cast<double>(x - bar.left.x) * 4.0 / 26.0
                                                    : static_cast<double>(bar.right.x - x) * 4.0 / 22.0;
                const long top = bar.left.y - h - core::RoundToInteger(rise);
                bar.eraseColumns.push_back({{x, bar.left.y - h}, {x, top}});
            }
            bar.eraseBox = {bar.left, {bar.right.x, bar.left.y - h}};
            bar.eraseFront = {bar.front, Raised(bar.front, 8)};

            const PixelPoint leftTop = Raised(bar.left, h);
            const PixelPoint frontTop = Raised(bar.front, h);
            const PixelPoint rightTop = Raised(bar.right, h);
            const PixelPoint backTop = Raised(bar.back, h);
            // Nine of the box's twelve edges; the three that meet at the back corner of the base
            // are hidden.
            bar.outline = {
                {bar.left, bar.front}, {bar.front, bar.right}, {bar.right, rightTop},
                {rightTop, backTop},   {backTop, leftTop},     {leftTop, frontTop},
                {frontTop, rightTop},  {bar.left, leftTop},    {bar.front, frontTop},
            };
            bars.push_back(bar);
        }
    }
    return bars;
}

std::optional<DetailPair> ParseDetailPair(const std::string& answer) {
    // Splits at the first comma; whatever follows it is read as the second number.
    const size_t comma = answer.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::optional<double> first = core::TypedNumber(answer.substr(0, comma), core::NumberRange::Single);
    const std::optional<double> last = core::TypedNumber(answer.substr(comma + 1), core::NumberRange::Single);
    if (!first || !last) return std::nullopt;  // refused as an answer without a comma is
    DetailPair pair{core::ToSingle(*first), core::ToSingle(*last)};
    // "5,2" means the same as "2,5", so LayOutBars can rely on first not exceeding last.
    if (pair.first > pair.last) std::swap(pair.first, pair.last);
    return pair;
}

}  // namespace qv::frequencies
