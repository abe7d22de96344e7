#include "frequencies/categories.h"

#include "platform/code_page_437.h"

namespace qv::frequencies {

namespace {

// The label a combined last slot carries while the table is read, and the one it gets after.
constexpr char kCombinedMarkCharacter = platform::cp437::kBlackSquare;
constexpr std::string_view kCombinedMark(&kCombinedMarkCharacter, 1);
constexpr std::string_view kRestLabel = "~Rest";

}  // namespace

CategoryAxis::CategoryAxis(std::span<std::string> labels, bool numericField)
    : labels_(labels), limit_(static_cast<int>(labels.size()) - 1), numeric_(numericField) {}

// Adds the label of `category` unless an earlier label already matches it (the earlier one wins).
void CategoryAxis::insert(int category) {
    const std::string& label = labels_[static_cast<size_t>(category)];
    const KeyValue value = numeric_ ? NumericKeyValue(label) : KeyValue{};
    values_[static_cast<size_t>(category)] = value;
    for (size_t s = slotOf(label, value);; s = (s + 1) & (kSlots - 1)) {
        const int held = slots_[s];
        if (held == 0) {
            slots_[s] = static_cast<int16_t>(category);
            return;
        }
        if (matches(held, label, value)) return;
    }
}

void CategoryAxis::rebuild() {
    slots_.fill(0);
    for (int k = 1; k <= count_; ++k) insert(k);
}

int CategoryAxis::add(std::string_view key) {
    if (count_ >= limit_) {
        if (!combined_) {
            labels_[static_cast<size_t>(limit_)] = kCombinedMark;
            combined_ = true;
            rebuild();
        }
        return limit_;
    }
    ++count_;
    labels_[static_cast<size_t>(count_)].assign(key);
    insert(count_);
    return count_;
}

void CategoryAxis::finish() {
    if (combined_) labels_[static_cast<size_t>(limit_)] = kRestLabel;
}

}  // namespace qv::frequencies
