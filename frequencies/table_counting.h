// The record walks that fill the count table: the categories of one field (a frequency table of one
// column) or of two fields (a cross-tabulation). Each reads every record of the open table once,
// holding one record at a time, with no allocation per record.
#pragma once

#include <cstdint>

#include "database/table/database_state.h"
#include "frequencies/count_table.h"

namespace qv::frequencies {

struct CountingOutcome {
    int64_t missingCount = 0;  // cases with an empty key or a missing-value code
    bool rowsCombined = false;
    bool columnsCombined = false;
};

// Counts the categories of `field` into column 1 of `table` (cells added to, not cleared) and sets
// the row labels and RowCount; a combined last row is labelled "~Rest". The rows are not sorted.
CountingOutcome CountOneField(const database::DatabaseState& database, int field, CountTable& table);

// Counts the categories of `rowField` (rows) by those of `columnField` (columns); sets both label
// lists and counts; combined last slots are labelled "~Rest". Not sorted.
CountingOutcome CountTwoFields(const database::DatabaseState& database, int rowField, int columnField,
                               CountTable& table);

}  // namespace qv::frequencies
