#include "frequencies/categories.h"

#include <bit>
#include <cstring>

#include "core/numbers.h"
#include "core/text.h"

namespace qv::frequencies {

void CategoryKey(std::string_view fieldText, std::string& key) {
    key.clear();
    for (char c : fieldText) {
        if (c != ' ') key.push_back(core::UpperCase(c));
    }
}

CategoryAxis::CategoryAxis(std::string* labels, int limit, bool numericField)
    : labels_(labels), limit_(limit), numeric_(numericField) {}

size_t CategoryAxis::slotOf(std::string_view key, double value) const {
    uint64_t h = 1469598103934665603ULL;  // FNV-1a
    if (numeric_) {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        h = (h ^ bits) * 1099511628211ULL;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 32;
    } else {
        for (char c : key) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ULL;
    }
    return static_cast<size_t>(h) & (kSlots - 1);
}

int CategoryAxis::find(std::string_view key, double value) const {
    for (size_t s = slotOf(key, value);; s = (s + 1) & (kSlots - 1)) {
        const int category = slots_[s];
        if (category == 0) return 0;
        if (numeric_ ? values_[static_cast<size_t>(category)] == value : labels_[category] == key) return category;
    }
}

// Adds the label of `category` unless an earlier label already matches it (the earlier one wins).
void CategoryAxis::insert(int category) {
    const std::string& label = labels_[category];
    const double value = numeric_ ? core::TextToNumber(label) : 0.0;
    values_[static_cast<size_t>(category)] = value;
    for (size_t s = slotOf(label, value);; s = (s + 1) & (kSlots - 1)) {
        const int held = slots_[s];
        if (held == 0) {
            slots_[s] = static_cast<int16_t>(category);
            return;
        }
        if (numeric_ ? values_[static_cast<size_t>(held)] == value : labels_[held] == label) return;
    }
}

void CategoryAxis::rebuild() {
    slots_.fill(0);
    for (int k = 1; k <= count_; ++k) insert(k);
}

int CategoryAxis::FindOrAddCategory(std::string_view key) {
    const double value = numeric_ ? core::TextToNumber(key) : 0.0;
    if (const int category = find(key, value)) return category;
    if (count_ >= limit_) {
        if (!combined_) {
            labels_[limit_] = kCombinedMark;
            combined_ = true;
            rebuild();
        }
        return limit_;
    }
    ++count_;
    labels_[count_].assign(key);
    insert(count_);
    return count_;
}

void CategoryAxis::finish() {
    if (combined_) labels_[limit_] = kRestLabel;
}

}  // namespace qv::frequencies
