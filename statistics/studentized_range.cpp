// Studentized range table and its lookup.
//
// Values: the upper 5 % points q(0.05; k, df) of the classical published tables of the
// studentized range, stored exactly as printed there: 4 significant digits for k <= 10, 3 for
// k > 10 and in the row for infinitely many degrees of freedom, which is stored as df = 500.
//
// Accuracy of the lookup: exact at the tabulated rows. Between rows it interpolates linearly in
// df, which overstates q where the rows are far apart: for k = 2 (q = sqrt(2) t(0.975; df)) the
// excess is 0.001 at df = 25, 0.005 at df = 90 and 200, and from df = 500 on the infinite-df row
// is used (2.770 against 2.7785 at df = 500). Interpolation in 1/df would be closer; the linear
// rule is the one the comparisons are defined with. All arithmetic is single precision.
#include "statistics/studentized_range.h"

#include "core/numbers.h"

namespace qv::statistics {
namespace {

constexpr std::array<float, kQTableRows * kQTableColumns> kQTable = {
    // Columns 1 to 10: degrees of freedom, then k = 2 ... 10.
    500.0f, 2.77f, 3.31f, 3.63f, 3.86f, 4.03f, 4.17f, 4.29f, 4.39f, 4.47f,
    120.0f, 2.8f, 3.356f, 3.685f, 3.917f, 4.096f, 4.241f, 4.363f, 4.468f, 4.56f,
    60.0f, 2.829f, 3.399f, 3.737f, 3.977f, 4.163f, 4.314f, 4.441f, 4.55f, 4.646f,
    40.0f, 2.858f, 3.442f, 3.791f, 4.039f, 4.232f, 4.389f, 4.521f, 4.635f, 4.735f,
    30.0f, 2.888f, 3.486f, 3.845f, 4.102f, 4.302f, 4.464f, 4.602f, 4.72f, 4.824f,
    24.0f, 2.919f, 3.532f, 3.901f, 4.166f, 4.373f, 4.541f, 4.684f, 4.807f, 4.915f,
    20.0f, 2.95f, 3.578f, 3.958f, 4.232f, 4.445f, 4.62f, 4.768f, 4.896f, 5.008f,
    19.0f, 2.96f, 3.593f, 3.977f, 4.253f, 4.469f, 4.645f, 4.794f, 4.924f, 5.038f,
    18.0f, 2.971f, 3.609f, 3.997f, 4.277f, 4.495f, 4.673f, 4.824f, 4.956f, 5.071f,
    17.0f, 2.984f, 3.628f, 4.02f, 4.303f, 4.524f, 4.705f, 4.858f, 4.991f, 5.108f,
    16.0f, 2.998f, 3.649f, 4.046f, 4.333f, 4.557f, 4.741f, 4.897f, 5.031f, 5.15f,
    15.0f, 3.014f, 3.674f, 4.076f, 4.367f, 4.595f, 4.782f, 4.94f, 5.077f, 5.198f,
    14.0f, 3.033f, 3.702f, 4.111f, 4.407f, 4.639f, 4.829f, 4.99f, 5.131f, 5.254f,
    13.0f, 3.055f, 3.735f, 4.151f, 4.453f, 4.69f, 4.885f, 5.049f, 5.192f, 5.318f,
    12.0f, 3.082f, 3.773f, 4.199f, 4.508f, 4.751f, 4.95f, 5.119f, 5.265f, 5.395f,
    11.0f, 3.113f, 3.82f, 4.256f, 4.574f, 4.823f, 5.028f, 5.202f, 5.353f, 5.487f,
    10.0f, 3.151f, 3.877f, 4.327f, 4.654f, 4.912f, 5.124f, 5.305f, 5.461f, 5.599f,
    9.0f, 3.199f, 3.949f, 4.415f, 4.756f, 5.024f, 5.244f, 5.432f, 5.595f, 5.739f,
    8.0f, 3.261f, 4.041f, 4.529f, 4.886f, 5.167f, 5.399f, 5.597f, 5.767f, 5.918f,
    7.0f, 3.344f, 4.165f, 4.681f, 5.06f, 5.359f, 5.606f, 5.815f, 5.998f, 6.158f,
    6.0f, 3.461f, 4.339f, 4.896f, 5.305f, 5.628f, 5.895f, 6.122f, 6.319f, 6.493f,
    5.0f, 3.635f, 4.602f, 5.218f, 5.673f, 6.033f, 6.33f, 6.582f, 6.802f, 6.995f,
    4.0f, 3.927f, 5.04f, 5.757f, 6.287f, 6.707f, 7.053f, 7.347f, 7.602f, 7.826f,
    3.0f, 4.501f, 5.91f, 6.825f, 7.502f, 8.037f, 8.478f, 8.853f, 9.177f, 9.462f,
    2.0f, 6.085f, 8.331f, 9.798f, 10.88f, 11.74f, 12.44f, 13.03f, 13.54f, 13.99f,
    1.0f, 17.97f, 26.98f, 32.82f, 37.08f, 40.41f, 43.12f, 45.4f, 47.36f, 49.07f,
    // Columns 11 to 20: k = 11 ... 20.
    4.55f, 4.62f, 4.68f, 4.74f, 4.80f, 4.85f, 4.89f, 4.93f, 4.97f, 5.01f,  // df 500
    4.64f, 4.71f, 4.78f, 4.84f, 4.90f, 4.95f, 5.00f, 5.04f, 5.09f, 5.13f,  // df 120
    4.73f, 4.81f, 4.88f, 4.94f, 5.00f, 5.06f, 5.11f, 5.15f, 5.20f, 5.24f,  // df 60
    4.82f, 4.90f, 4.98f, 5.04f, 5.11f, 5.16f, 5.22f, 5.27f, 5.31f, 5.36f,  // df 40
    4.92f, 5.00f, 5.08f, 5.15f, 5.21f, 5.27f, 5.33f, 5.38f, 5.43f, 5.47f,  // df 30
    5.01f, 5.10f, 5.18f, 5.25f, 5.32f, 5.38f, 5.44f, 5.49f, 5.55f, 5.59f,  // df 24
    5.11f, 5.20f, 5.28f, 5.36f, 5.43f, 5.49f, 5.55f, 5.61f, 5.66f, 5.71f,  // df 20
    5.14f, 5.23f, 5.31f, 5.39f, 5.46f, 5.53f, 5.59f, 5.65f, 5.70f, 5.75f,  // df 19
    5.17f, 5.27f, 5.35f, 5.43f, 5.50f, 5.57f, 5.63f, 5.69f, 5.74f, 5.79f,  // df 18
    5.21f, 5.31f, 5.39f, 5.47f, 5.54f, 5.61f, 5.67f, 5.73f, 5.79f, 5.84f,  // df 17
    5.26f, 5.35f, 5.44f, 5.52f, 5.59f, 5.66f, 5.73f, 5.79f, 5.84f, 5.90f,  // df 16
    5.31f, 5.40f, 5.49f, 5.57f, 5.65f, 5.72f, 5.78f, 5.85f, 5.90f, 5.96f,  // df 15
    5.36f, 5.46f, 5.55f, 5.64f, 5.71f, 5.79f, 5.85f, 5.91f, 5.97f, 6.03f,  // df 14
    5.43f, 5.53f, 5.63f, 5.71f, 5.79f, 5.86f, 5.93f, 5.99f, 6.05f, 6.11f,  // df 13
    5.51f, 5.61f, 5.71f, 5.80f, 5.88f, 5.95f, 6.02f, 6.09f, 6.15f, 6.21f,  // df 12
    5.61f, 5.71f, 5.81f, 5.90f, 5.98f, 6.06f, 6.13f, 6.20f, 6.27f, 6.33f,  // df 11
    5.72f, 5.83f, 5.93f, 6.03f, 6.11f, 6.19f, 6.27f, 6.34f, 6.40f, 6.47f,  // df 10
    5.87f, 5.98f, 6.09f, 6.19f, 6.28f, 6.36f, 6.44f, 6.51f, 6.58f, 6.64f,  // df 9
    6.05f, 6.18f, 6.29f, 6.39f, 6.48f, 6.57f, 6.65f, 6.73f, 6.80f, 6.87f,  // df 8
    6.30f, 6.43f, 6.55f, 6.66f, 6.76f, 6.85f, 6.94f, 7.02f, 7.10f, 7.17f,  // df 7
    6.65f, 6.79f, 6.92f, 7.03f, 7.14f, 7.24f, 7.34f, 7.43f, 7.51f, 7.59f,  // df 6
    7.17f, 7.32f, 7.47f, 7.60f, 7.72f, 7.83f, 7.93f, 8.03f, 8.12f, 8.21f,  // df 5
    8.03f, 8.21f, 8.37f, 8.52f, 8.66f, 8.79f, 8.91f, 9.03f, 9.13f, 9.23f,  // df 4
    9.72f, 9.95f, 10.2f, 10.3f, 10.5f, 10.7f, 10.8f, 11.0f, 11.1f, 11.2f,  // df 3
    14.4f, 14.7f, 15.1f, 15.4f, 15.7f, 15.9f, 16.1f, 16.4f, 16.6f, 16.8f,  // df 2
    50.6f, 52.0f, 53.2f, 54.3f, 55.4f, 56.3f, 57.2f, 58.0f, 58.8f, 59.6f,  // df 1
};

// Index into the flat list of (row, column), both from 1.
constexpr int FlatIndex(int row, int column) {
    constexpr int kHalf = kQTableRows * 10;
    return column <= 10 ? (row - 1) * 10 + (column - 1) : kHalf + (row - 1) * 10 + (column - 11);
}

float RowDf(int row) { return kQTable[FlatIndex(row, 1)]; }

}  // namespace

const std::array<float, kQTableRows * kQTableColumns>& QTableList() { return kQTable; }

float QTable(int row, int column) { return kQTable[FlatIndex(row, column)]; }

CriticalQResult CriticalQ(float p, float df) {
    constexpr CriticalQResult kFailed{0.0f, true};
    if (p > 20.0f) return kFailed;
    // The span selects the column, rounded half to even. The callers' spans are 2 ... 20; one below
    // 0.5 would select no column at all and is refused like one above 20.
    const long column = core::RoundToInteger(p);
    if (column < 1) return kFailed;

    // The first row, from the top, whose degrees of freedom do not exceed df.
    int row = 1;
    while (row <= kQTableRows && RowDf(row) > df) ++row;
    if (row > kQTableRows) return kFailed;

    const int c = static_cast<int>(column);
    if (RowDf(row) == df || row == 1) return {QTable(row, c), false};

    // Linear interpolation between the row above (more degrees of freedom) and this one; the
    // distance from this row is rounded to a whole number of degrees of freedom.
    const float dfA = RowDf(row - 1);
    const float dfB = RowDf(row);
    const float qA = QTable(row - 1, c);
    const float qB = QTable(row, c);
    const float d = static_cast<float>(core::RoundToInteger(df - dfB));
    return {qB + d * (qA - qB) / (dfA - dfB), false};
}

}  // namespace qv::statistics
