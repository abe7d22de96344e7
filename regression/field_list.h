// A list of field numbers chosen for an analysis, with its entries indexed from 1.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace qv::regression {

// Field numbers (each counted from 1, as the table's fields are), in the order typed; entry j is
// (*this)[j], j = 1..count().
class FieldList {
public:
    FieldList() = default;
    FieldList(std::initializer_list<int> fields) : fields_(fields) {}

    int count() const { return static_cast<int>(fields_.size()); }
    bool empty() const { return fields_.empty(); }
    int operator[](int j) const { return fields_.at(static_cast<size_t>(j - 1)); }
    void append(int field) { fields_.push_back(field); }

    std::vector<int>::const_iterator begin() const { return fields_.begin(); }
    std::vector<int>::const_iterator end() const { return fields_.end(); }

    bool operator==(const FieldList&) const = default;

private:
    std::vector<int> fields_;
};

}  // namespace qv::regression
