#include "core/sorting.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace qv::core {
namespace {

// An entry to sort and the place it started at, so that the order of equal values shows.
struct Entry {
    float value;
    int start;
    bool operator==(const Entry&) const = default;
};

// Random values with many ties: few distinct values for the short tables, more for the long ones.
std::vector<Entry> RandomEntries(std::mt19937& random, int count) {
    std::uniform_int_distribution<int> value(0, count / 3 + 1);
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) entries.push_back({static_cast<float>(value(random)), i});
    return entries;
}

// The loops the programs held before they shared these templates, kept as they were.

// The sample sort: indices from 0, walking back while not below.
void EarlierSampleSort(std::vector<Entry>& values) {
    const int count = static_cast<int>(values.size());
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int i = 0; i < count - gap; ++i) {
            for (int j = i; j >= 0 && values[j].value >= values[j + gap].value; j -= gap) {
                std::swap(values[j], values[j + gap]);
            }
        }
    }
}

// The pair sort of the rank correlation: rows from 1.
void EarlierPairSort(std::vector<Entry>& rows, int m) {
    int gap = m;
    for (;;) {
        gap /= 2;
        if (gap == 0) return;
        for (int j = 1; j <= m - gap; ++j) {
            int i = j;
            while (i >= 1) {
                const int l = i + gap;
                if (rows[i].value >= rows[l].value) {
                    std::swap(rows[i], rows[l]);
                    i -= gap;
                } else {
                    break;
                }
            }
        }
    }
}

// The ranking of means by exchange passes: indices from 0.
void EarlierMeanRanking(std::vector<Entry>& values) {
    const int k = static_cast<int>(values.size());
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int i = 0; i + 1 < k; ++i) {
            if (values[i].value > values[i + 1].value) {
                std::swap(values[i], values[i + 1]);
                exchanged = true;
            }
        }
    }
}

// The row sort of the count tables: rows from 1.
void EarlierRowSort(std::vector<Entry>& rows, int rowCount) {
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int k = 1; k < rowCount; ++k) {
            if (!(rows[k].value > rows[k + 1].value)) continue;
            std::swap(rows[k], rows[k + 1]);
            exchanged = true;
        }
    }
}

TEST(Sorting, GapHalvingSortGivesTheOrdersOfTheEarlierLoopsTiesIncluded) {
    std::mt19937 random(20261225);
    for (int round = 0; round < 400; ++round) {
        const int count = round % 40;
        const std::vector<Entry> entries = RandomEntries(random, count);

        std::vector<Entry> fromZero = entries;
        EarlierSampleSort(fromZero);
        std::vector<Entry> fromOne = entries;
        fromOne.insert(fromOne.begin(), Entry{-1, -1});  // row 0 unused
        EarlierPairSort(fromOne, count);

        std::vector<Entry> shared = entries;
        GapHalvingSort(
            count, [&](int a, int b) { return shared[a - 1].value >= shared[b - 1].value; },
            [&](int a, int b) { std::swap(shared[a - 1], shared[b - 1]); });
        ASSERT_EQ(shared, fromZero) << "count " << count;
        ASSERT_EQ(shared, std::vector<Entry>(fromOne.begin() + 1, fromOne.end())) << "count " << count;
    }
}

TEST(Sorting, ExchangePassSortGivesTheOrdersOfTheEarlierLoopsTiesIncluded) {
    std::mt19937 random(1225);
    for (int round = 0; round < 400; ++round) {
        const int count = round % 25;
        const std::vector<Entry> entries = RandomEntries(random, count);

        std::vector<Entry> fromZero = entries;
        EarlierMeanRanking(fromZero);
        std::vector<Entry> fromOne = entries;
        fromOne.insert(fromOne.begin(), Entry{-1, -1});
        EarlierRowSort(fromOne, count);

        std::vector<Entry> shared = entries;
        ExchangePassSort(
            count, [&](int a, int b) { return shared[a - 1].value > shared[b - 1].value; },
            [&](int a, int b) { std::swap(shared[a - 1], shared[b - 1]); });
        ASSERT_EQ(shared, fromZero) << "count " << count;
        ASSERT_EQ(shared, std::vector<Entry>(fromOne.begin() + 1, fromOne.end())) << "count " << count;
    }
}

TEST(Sorting, GapHalvingSortExchangesEqualNeighbours) {
    // Worked by hand, gap 1: the two 5s are exchanged, then the 2 walks back past both.
    std::vector<Entry> v = {{5, 0}, {5, 1}, {2, 2}};
    GapHalvingSort(
        3, [&](int a, int b) { return v[a - 1].value >= v[b - 1].value; },
        [&](int a, int b) { std::swap(v[a - 1], v[b - 1]); });
    EXPECT_EQ(v, (std::vector<Entry>{{2, 2}, {5, 1}, {5, 0}}));
}

}  // namespace
}  // namespace qv::core
