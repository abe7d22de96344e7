// How a field's text becomes a category of the count table: the value key, the missing rule and the
// category search with its combined last slot.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::frequencies {

// The label a combined last slot carries while the table is read, and the one it gets after.
inline constexpr std::string_view kCombinedMark = "\xFE";
inline constexpr std::string_view kRestLabel = "~Rest";

// The field text in capitals with every blank removed, written into `key` (its storage is reused).
void CategoryKey(std::string_view fieldText, std::string& key);

// The categories of one axis of the table (rows or columns), found or added in time independent of
// their number. The rules are those of a search of labels 1 to n in order:
// - the first label that matches wins; for a numeric field the match is by number value (7, 7.0 and
//   07 are one category; a text that is no number has the value 0), otherwise by exact text;
// - a new key while n is below the limit becomes label n + 1;
// - a new key at the limit goes to the last slot, whose label becomes the combined mark; from then
//   on the value that first held that slot no longer matches its own label, so its later cases go
//   there too, and (numeric field) any key of value 0 matches the mark when no earlier label has
//   the value 0.
class CategoryAxis {
public:
    // `labels` indexed from 1, with room for `limit` labels.
    CategoryAxis(std::string* labels, int limit, bool numericField);

    // The category (1 to the limit) of `key`.
    int FindOrAddCategory(std::string_view key);

    int count() const { return count_; }
    bool combined() const { return combined_; }
    // Relabels a combined last slot "~Rest"; called when reading ends.
    void finish();

private:
    static constexpr size_t kSlots = 512;  // a power of two, over four times the largest limit

    int find(std::string_view key, double value) const;
    void insert(int category);
    void rebuild();
    size_t slotOf(std::string_view key, double value) const;

    std::string* labels_;
    int limit_;
    bool numeric_;
    int count_ = 0;
    bool combined_ = false;
    std::array<int16_t, kSlots> slots_{};            // 0: empty, else a category
    std::array<double, 128> values_{};               // number values of the labels (numeric field)
};

}  // namespace qv::frequencies
