// The record walk every analysis runs: records 1 to the last in order, deleted records passed
// over, the field texts and number values of the current record, and the missing-value test.
//
//     database::CaseReader cases(session.database);
//     while (cases.next()) {
//         const std::optional<float> v = cases.singleValue(field);
//         if (!v || cases.missing(field, *v)) { ++missingCount; continue; }
//         ... store case n; at the analysis's limit print its message and stop ...
//     }
//
// The limit and its message belong to each analysis. The reader holds one record at a time,
// so memory stays flat in the size of the table.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "database/table/database_state.h"

namespace qv::database {

class CaseReader {
public:
    // Walks the table of `database`; an unopened database or a file that is no table has no
    // records.
    explicit CaseReader(const DatabaseState& database);

    // Moves to the next record that is not deleted; false after the last.
    bool next();
    // The number (from 1) of the current record.
    int64_t recordNumber() const { return record_; }

    // The text of field f (from 1) in the current record, as stored.
    std::string_view text(int f) const { return table_->FieldText(f); }
    // Its number value by the leading-number rule (blanks and text read as 0); a text beyond the double
    // range throws an Overflow run-time error.
    double number(int f) const;
    // The value of a numeric field for the numeric analyses: the leading-number rule, but nothing where the
    // field is entirely blank (the table's empty value) or spells a number beyond the double range ("1E999").
    // Nothing is a missing value: the record is passed over and counted with the missing ones.
    std::optional<double> value(int f) const;
    // The same for a value held in single precision: also nothing beyond the single range ("1E39").
    std::optional<float> singleValue(int f) const;

    // The missing test by number: definitions active, field f has a code, and v equals the
    // code's number value exactly at the precision in which the caller holds v.
    bool missing(int f, float v) const { return missing_.IsMissing(f, v); }
    bool missing(int f, double v) const { return missing_.IsMissing(f, v); }
    // The missing test by text: definitions active, field f has a code, and the code equals
    // `key` as text (the caller gives the key in the form its rule compares).
    bool missingText(int f, std::string_view key) const;

private:
    DbaseTable* table_;
    const MissingValueDefinitions& missing_;
    int64_t record_ = 0;
    int64_t last_ = 0;
};

}  // namespace qv::database
