// The two in-place sorts of the suite, over any entries: the caller says how two positions
// compare and how they are exchanged, so that several arrays move together. Positions count
// from 1, as the per-case and per-field tables do. Both keep exactly their classic order of
// comparisons and exchanges, so equal entries end where they always have.
#pragma once

namespace qv::core {

// The gap-halving sort: the gap halves from `count` down to 1; at each gap every entry walks
// back by the gap while `exchangeable(j, j + gap)` holds, `exchange(j, j + gap)` each time.
// Sorting ascending, `exchangeable` is "not below": equal neighbours are exchanged too.
template <typename Exchangeable, typename Exchange>
void GapHalvingSort(int count, Exchangeable exchangeable, Exchange exchange) {
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int i = 1; i <= count - gap; ++i) {
            for (int j = i; j >= 1 && exchangeable(j, j + gap); j -= gap) exchange(j, j + gap);
        }
    }
}

// The exchange-pass sort: passes over neighbours 1 and 2, 2 and 3, ..., exchanging those
// `outOfOrder(k, k + 1)` says are, until a pass exchanges none. Equal entries keep their order
// when `outOfOrder` is a strict comparison.
template <typename OutOfOrder, typename Exchange>
void ExchangePassSort(int count, OutOfOrder outOfOrder, Exchange exchange) {
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int k = 1; k < count; ++k) {
            if (!outOfOrder(k, k + 1)) continue;
            exchange(k, k + 1);
            exchanged = true;
        }
    }
}

}  // namespace qv::core
