// The one rule between the programs' tables and their computations.
//
// The per-field, per-case and per-group tables of a program's state hold entry i at index i, from
// 1 (element 0 exists and is not used), as their fields, cases and groups are numbered. A
// computation over values takes a std::span of them with the first at 0 ("group 1 first, at 0"),
// and a table goes to it as FromOne(table, n): its entries 1 to n. A computation over positions
// (a sort, ranks, quantiles by position) takes the table from 1 itself, as the sorts count
// positions from 1: ThroughEntry(table, n).
#pragma once

#include <concepts>
#include <cstddef>
#include <span>

namespace qv::core {

// Entries 1 to `count` of a table indexed from 1, as a span whose first element is entry 1; the
// span is of const elements when the table is const.
template <typename Table>
auto FromOne(Table& table, std::integral auto count) {
    return std::span(table).subspan(1, static_cast<std::size_t>(count));
}

// A table indexed from 1 up to entry `count`, element 0 (unused) included, so that entry i is
// still at i.
template <typename Table>
auto ThroughEntry(Table& table, std::integral auto count) {
    return std::span(table).first(static_cast<std::size_t>(count) + 1);
}

}  // namespace qv::core
