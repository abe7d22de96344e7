// How the regression analyses read their cases: records in order, deleted ones passed over, the
// value of each field the number its text spells (double precision), and a record dropped when
// any field it reads is entirely blank (the table's empty value), spells a number beyond the
// double range, or equals that field's missing-value code exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/table/database_state.h"
#include "regression/field_list.h"
#include "shell/services/session.h"

namespace qv::regression {

struct CaseCount {
    int n = 0;                  // cases stored
    bool limitReached = false;  // reading stopped at the limit
    int64_t recordsWalked = 0;  // the records read until then, deleted and missing ones included
};

// The cases an analysis read, for its report.
struct CasesRead {
    int n = 0;
    // "first N of M records used" when the case limit stopped the reading, else empty.
    std::string recordsUsed;
};

// The limit message of an analysis that stopped at its limit (seen through the error tone and a
// silence) and the text of the records used; empty when the limit was not reached.
std::string ShowLimitReached(shell::Session& session, const CaseCount& count, int limit);

// " (first N of M records used)" beside a count of cases, or nothing.
inline std::string RecordsUsedNote(const std::string& recordsUsed) {
    return recordsUsed.empty() ? std::string() : " (" + recordsUsed + ")";
}

// Reads `fields` of each record and hands the values of a kept record to `store` with its case
// number n (from 1): values[k] (indexed from 1, element 0 unused) is the value of fields[k]. Stops
// when n reaches `limit`.
CaseCount ReadCases(const database::DatabaseState& database, const FieldList& fields, int limit,
                    const std::function<void(int n, const std::vector<double>& values)>& store);

}  // namespace qv::regression
