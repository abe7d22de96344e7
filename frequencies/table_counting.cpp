/*
 * Counts the records of the open database into the table, by one field or by two. Each record's
 * text becomes a key, MissingRule decides whether the case takes part, and a CategoryAxis turns
 * the key into a row or column number whose cell goes up by one. The axes work directly on the
 * table's label lists, and the counts of rows and columns are stored after the walk.
 */
#include "frequencies/table_counting.h"

#include <span>
#include <string_view>

#include "database/table/case_reader.h"
#include "frequencies/categories.h"

namespace qv::frequencies {

namespace {

// This program compares missing-value codes as texts: a case is missing for a field when its key
// is empty, or when the field has a code and the code equals the key.
class MissingRule {
public:
    // Whether the field has a code is settled once here, so a field without one costs no
    // comparison per record.
    MissingRule(const database::DatabaseState& database, int field)
        : field_(field), hasCode_(database.missing.active() && database.missing.hasCode(field)) {}
    bool IsMissing(const database::CaseReader& cases, std::string_view key) const {
        return key.empty() || (hasCode_ && cases.missingText(field_, key));
    }

private:
    int field_;
    bool hasCode_;
};

}  // namespace

// Sets rowCount but leaves columnCount as the caller had it. The cells are added to, so the caller
// must hand over a cleared table for a fresh count.
CountingOutcome CountOneField(const database::DatabaseState& database, int field, CountTable& table) {
    CountingOutcome outcome;
    CategoryAxis rows(std::span(table.rowLabels), database.isNumeric(field));
    const MissingRule missing(database, field);
    KeyBuffer buffer;
    database::CaseReader cases(database);
    while (cases.next()) {
        const std::string_view key = CategoryKey(cases.text(field), buffer);
        if (missing.IsMissing(cases, key)) {
            ++outcome.missingCount;
            continue;
        }
        // The category is looked up after the missing test, so a missing key never takes up a row.
        ++table.at(rows.FindOrAddCategory(key), 1);
    }
    // The axis is finished before its count and its combined flag are read.
    rows.finish();
    table.rowCount = rows.count();
    outcome.rowsCombined = rows.combined();
    return outcome;
}

CountingOutcome CountTwoFields(const database::DatabaseState& database, int rowField, int columnField,
                               CountTable& table) {
    CountingOutcome outcome;
    CategoryAxis rows(std::span(table.rowLabels), database.isNumeric(rowField));
    CategoryAxis columns(std::span(table.columnLabels), database.isNumeric(columnField));
    const MissingRule rowMissing(database, rowField);
    const MissingRule columnMissing(database, columnField);
    // Each field has its own buffer because both keys are in use at the same time; with a shared
    // one the second key could overwrite the first.
    KeyBuffer rowBuffer;
    KeyBuffer columnBuffer;
    database::CaseReader cases(database);
    while (cases.next()) {
        const std::string_view rowKey = CategoryKey(cases.text(rowField), rowBuffer);
        const std::string_view columnKey = CategoryKey(cases.text(columnField), columnBuffer);
        // A case missing in either field is left out whole and counted once, even when both are
        // missing. Neither key is added as a category, so no row or column arises without a count
        // in it.
        if (rowMissing.IsMissing(cases, rowKey) || columnMissing.IsMissing(cases, columnKey)) {
            ++outcome.missingCount;
            continue;
        }
        const int r = rows.FindOrAddCategory(rowKey);
        const int c = columns.FindOrAddCategory(columnKey);
        ++table.at(r, c);
    }
    rows.finish();
    columns.finish();
    table.rowCount = rows.count();
    table.columnCount = columns.count();
    outcome.rowsCombined = rows.combined();
    outcome.columnsCombined = columns.combined();
    return outcome;
}

}  // namespace qv::frequencies
