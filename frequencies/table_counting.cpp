#include "frequencies/table_counting.h"

#include <string>

#include "database/table/case_reader.h"
#include "frequencies/categories.h"

namespace qv::frequencies {

namespace {

constexpr size_t kLongestField = 255;

// This program compares missing-value codes as texts: an empty key, or the field's code equal to
// the key.
bool IsMissing(const database::CaseReader& cases, int field, const std::string& key) {
    return key.empty() || cases.missingText(field, key);
}

}  // namespace

CountingOutcome CountOneField(const database::DatabaseState& database, int field, CountTable& table) {
    CountingOutcome outcome;
    CategoryAxis rows(table.rowLabels.data(), kTableRowLimit, database.isNumeric(field));
    std::string key;
    key.reserve(kLongestField);
    database::CaseReader cases(database);
    while (cases.next()) {
        CategoryKey(cases.text(field), key);
        if (IsMissing(cases, field, key)) {
            ++outcome.missingCount;
            continue;
        }
        ++table.at(rows.FindOrAddCategory(key), 1);
    }
    rows.finish();
    table.rowCount = rows.count();
    outcome.rowsCombined = rows.combined();
    return outcome;
}

CountingOutcome CountTwoFields(const database::DatabaseState& database, int rowField, int columnField,
                               CountTable& table) {
    CountingOutcome outcome;
    CategoryAxis rows(table.rowLabels.data(), kTableRowLimit, database.isNumeric(rowField));
    CategoryAxis columns(table.columnLabels.data(), kTableColumnLimit, database.isNumeric(columnField));
    std::string rowKey;
    std::string columnKey;
    rowKey.reserve(kLongestField);
    columnKey.reserve(kLongestField);
    database::CaseReader cases(database);
    while (cases.next()) {
        CategoryKey(cases.text(rowField), rowKey);
        CategoryKey(cases.text(columnField), columnKey);
        if (IsMissing(cases, rowField, rowKey) || IsMissing(cases, columnField, columnKey)) {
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
