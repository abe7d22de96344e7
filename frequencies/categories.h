// How a field's text becomes a category of the count table: the value key, the missing rule and the
// category search with its combined last slot.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/numbers.h"
#include "frequencies/count_table.h"

namespace qv::frequencies {

// Room for the key of the longest field.
using KeyBuffer = std::array<char, 255>;

// The field text in capitals with every blank removed, written into `buffer`. Without branches, as
// blanks fall at random places in the texts of a table.
inline std::string_view CategoryKey(std::string_view fieldText, KeyBuffer& buffer) {
    char* const start = buffer.data();
    char* out = start;
    const size_t length = fieldText.size() < buffer.size() ? fieldText.size() : buffer.size();
    for (size_t i = 0; i < length; ++i) {
        const char c = fieldText[i];
        *out = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        out += c != ' ';
    }
    return std::string_view(start, static_cast<size_t>(out - start));
}

// The number value of a key of a numeric field. A text beyond the double range ("1E999") has none:
// such a key is a category of its own, matched by its text, never by a value.
struct KeyValue {
    double value = 0.0;
    bool beyondRange = false;
};
inline KeyValue NumericKeyValue(std::string_view key) {
    const std::optional<double> value = core::TypedNumber(key);
    return value ? KeyValue{*value, false} : KeyValue{0.0, true};
}

// The categories of one axis of the table (rows or columns), found or added in time independent of
// their number. The rules are those of a search of labels 1 to n in order:
// - the first label that matches wins; for a numeric field the match is by number value (7, 7.0 and
//   07 are one category; a text that is no number has the value 0), otherwise by exact text;
// - a new key while n is below the limit becomes label n + 1;
// - a new key at the limit goes to the last slot, whose label becomes the combined mark; from then
//   on the value that first held that slot no longer matches its own label, so its later cases go
//   there too, and (numeric field) any key of value 0 matches the mark when no earlier label has
//   the value 0;
// - a key of a numeric field beyond the double range matches only a label of the same text.
class CategoryAxis {
public:
    // The most categories an axis holds: the rows' limit, the larger of the two.
    static constexpr int kMostCategories = kTableRowLimit;
    static_assert(kTableColumnLimit <= kMostCategories);

    // `labels` indexed from 1 (entry 0 unused): its last entry is the last slot, so the axis holds
    // up to labels.size() - 1 categories. The size is fixed when compiled, at most kMostCategories.
    template <size_t Extent>
        requires(Extent != std::dynamic_extent && Extent >= 2 && Extent - 1 <= kMostCategories)
    CategoryAxis(std::span<std::string, Extent> labels, bool numericField)
        : CategoryAxis(std::span<std::string>(labels), numericField) {}

    // The category (1 to the limit) of `key`. The search of the categories there are is inline: it
    // runs for every record.
    int FindOrAddCategory(std::string_view key) {
        const KeyValue value = numeric_ ? NumericKeyValue(key) : KeyValue{};
        if (const int category = find(key, value)) return category;
        return add(key);
    }

    int count() const { return count_; }
    bool combined() const { return combined_; }
    // Relabels a combined last slot "~Rest"; called when reading ends.
    void finish();

private:
    CategoryAxis(std::span<std::string> labels, bool numericField);

    static constexpr size_t kSlots = 512;  // a power of two, over four times the largest limit
    static_assert((kSlots & (kSlots - 1)) == 0 && kSlots > 4 * kMostCategories);
    static_assert(kMostCategories <= INT16_MAX, "a slot holds its category in 16 bits");

    static uint64_t Mix(uint64_t h) {
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ULL;
        h ^= h >> 32;
        return h;
    }
    static uint64_t Load8(const char* p) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        return word;
    }
    // A hash of the key eight bytes at a time; the last word of a key of 8 bytes or more overlaps
    // the one before it.
    static uint64_t HashText(std::string_view key) {
        constexpr uint64_t kMultiplier = 0xFF51AFD7ED558CCDULL;
        const char* p = key.data();
        const size_t n = key.size();
        uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
        if (n < 8) {
            uint64_t word = 0;
            for (size_t i = 0; i < n; ++i) word |= static_cast<uint64_t>(static_cast<uint8_t>(p[i])) << (8 * i);
            return Mix((h ^ word) * kMultiplier);
        }
        for (size_t at = 0; at + 8 < n; at += 8) h = (h ^ Load8(p + at)) * kMultiplier;
        return Mix((h ^ Load8(p + n - 8)) * kMultiplier);
    }
    size_t slotOf(std::string_view key, KeyValue value) const {
        const uint64_t h = numeric_ && !value.beyondRange ? Mix(std::bit_cast<uint64_t>(value.value) * 0xFF51AFD7ED558CCDULL)
                                                          : HashText(key);
        return static_cast<size_t>(h) & (kSlots - 1);
    }
    // Equal texts, compared eight bytes at a time like the hash.
    static bool SameText(std::string_view a, std::string_view b) {
        const size_t n = a.size();
        if (b.size() != n) return false;
        if (n < 8) {
            for (size_t i = 0; i < n; ++i) {
                if (a[i] != b[i]) return false;
            }
            return true;
        }
        for (size_t at = 0; at + 8 < n; at += 8) {
            if (Load8(a.data() + at) != Load8(b.data() + at)) return false;
        }
        return Load8(a.data() + n - 8) == Load8(b.data() + n - 8);
    }
    // Whether the label of `category` matches the key.
    bool matches(int category, std::string_view key, KeyValue value) const {
        const size_t at = static_cast<size_t>(category);
        if (!numeric_) return SameText(labels_[at], key);
        const KeyValue& held = values_[at];
        if (held.beyondRange != value.beyondRange) return false;
        return value.beyondRange ? SameText(labels_[at], key) : held.value == value.value;
    }
    // The category whose label matches, or 0.
    int find(std::string_view key, KeyValue value) const {
        for (size_t s = slotOf(key, value);; s = (s + 1) & (kSlots - 1)) {
            const int category = slots_[s];
            if (category == 0) return 0;
            if (matches(category, key, value)) return category;
        }
    }
    int add(std::string_view key);
    void insert(int category);
    void rebuild();

    std::span<std::string> labels_;  // indexed from 1
    int limit_;
    bool numeric_;
    int count_ = 0;
    bool combined_ = false;
    std::array<int16_t, kSlots> slots_{};  // 0: empty, else a category
    // The number values of the labels (numeric field), indexed from 1 as the labels.
    std::array<KeyValue, kMostCategories + 1> values_{};
};

}  // namespace qv::frequencies
