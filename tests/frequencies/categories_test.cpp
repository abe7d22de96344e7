// The category rules: value keys, text and numeric matching, the combined last slot, the sorts, and
// the record walks that count one field or two.
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "database/table/byte_source.h"
#include "database/table/database_state.h"
#include "frequencies/categories.h"
#include "frequencies/count_table.h"
#include "frequencies/table_counting.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

using frequencies::CategoryAxis;
using frequencies::CountTable;

// Builds an open table in memory, so no file is needed. Codes are matched to fields by the names
// in the field list, as in "CITY: 9\n"; with an empty text state.missing keeps its default,
// without definitions.
database::DatabaseState OpenTable(const std::vector<DbfField>& fields, const std::vector<DbfRecord>& records,
                                  const std::string& missingCodes = "") {
    database::DatabaseState state;
    state.openTable(std::make_unique<database::MemoryByteSource>(DbfBytes(fields, records)));
    state.table->TrimFieldNames();
    if (!missingCodes.empty()) {
        std::vector<std::string> names;
        for (const DbfField& f : fields) names.push_back(f.name);
        state.missing = database::MissingValueDefinitions(database::ParseMissingCodes(missingCodes, names));
    }
    return state;
}

// Makes one undeleted record per text; a test that needs a deleted one sets the flag afterwards.
std::vector<DbfRecord> OneFieldRecords(const std::vector<std::string>& texts) {
    std::vector<DbfRecord> records;
    for (const std::string& t : texts) records.push_back({false, {t}});
    return records;
}

TEST(CategoryKey, CapitalsWithEveryBlankRemoved) {
    // One buffer serves all cases, so each key is compared before the next call is handed the same
    // buffer.
    frequencies::KeyBuffer buffer;
    // Blanks inside the text go as well as those at its ends, while signs and full stops stay. A
    // text of blanks gives the empty key.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"new york  ", "NEWYORK"}, {" NEW YORK", "NEWYORK"}, {"a b", "AB"}, {"    ", ""}, {"x-1.5", "X-1.5"}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(frequencies::CategoryKey(text, buffer), expected) << text;
    }
}

// An axis takes the label arrays of the count table, and no array of more labels than the rows'
// limit, whose slots the hash table holds.
static_assert(std::is_constructible_v<CategoryAxis, std::span<std::string, frequencies::kTableRowLimit + 1>, bool>);
static_assert(std::is_constructible_v<CategoryAxis, std::span<std::string, frequencies::kTableColumnLimit + 1>, bool>);
// One label too many is refused by the compiler, and so is the span below, whose length is known
// only at run time.
static_assert(!std::is_constructible_v<CategoryAxis, std::span<std::string, frequencies::kTableRowLimit + 2>, bool>);
static_assert(!std::is_constructible_v<CategoryAxis, std::span<std::string>, bool>);

// The flag given to the axis selects the matching: false compares texts, true compares values.
// Categories are numbered from 1 in order of arrival, and labels[n] belongs to category n, so the
// arrays need one element more than the number of categories.
TEST(CategoryAxis, TextMatchesExactlyAndNumbersByValue) {
    std::array<std::string, 16> labels;
    CategoryAxis text{std::span(labels), false};
    EXPECT_EQ(text.FindOrAddCategory("7"), 1);
    EXPECT_EQ(text.FindOrAddCategory("07"), 2);
    EXPECT_EQ(text.FindOrAddCategory("7"), 1);
    EXPECT_EQ(text.count(), 2);

    std::array<std::string, 16> numericLabels;
    CategoryAxis numeric{std::span(numericLabels), true};
    EXPECT_EQ(numeric.FindOrAddCategory("1"), 1);
    EXPECT_EQ(numeric.FindOrAddCategory("1.0"), 1);
    EXPECT_EQ(numeric.FindOrAddCategory("01"), 1);
    EXPECT_EQ(numeric.FindOrAddCategory("ABC"), 2);  // no number: the value 0
    EXPECT_EQ(numeric.FindOrAddCategory("0"), 2);
    EXPECT_EQ(numeric.count(), 2);
    EXPECT_EQ(numericLabels[1], "1");  // labelled with the first of them
    EXPECT_EQ(numericLabels[2], "ABC");
}

TEST(CategoryAxis, TheValueAfterTheLimitCombinesIntoTheLastSlot) {
    std::array<std::string, 121> labels;
    CategoryAxis rows{std::span(labels), false};
    // Fills all 120 slots of the 121-element array. The axis counts as combined only when a
    // further new value arrives, not when it is merely full.
    for (int v = 1; v <= 120; ++v) EXPECT_EQ(rows.FindOrAddCategory("V" + std::to_string(v)), v);
    EXPECT_FALSE(rows.combined());
    EXPECT_EQ(rows.FindOrAddCategory("V121"), 120);
    EXPECT_TRUE(rows.combined());
    // The value that first held slot 120 no longer matches its own label; earlier ones still do.
    EXPECT_EQ(rows.FindOrAddCategory("V120"), 120);
    EXPECT_EQ(rows.FindOrAddCategory("V119"), 119);
    // Once combined, new values add no categories: they go to slot 120 and the count stays at 120.
    EXPECT_EQ(rows.FindOrAddCategory("V500"), 120);
    EXPECT_EQ(rows.count(), 120);
    rows.finish();
    EXPECT_EQ(labels[120], "~Rest");
}

TEST(CategoryAxis, NumericCombinedSlotTakesTheValueZeroWhenNoEarlierLabelHasIt) {
    std::array<std::string, 16> labels;
    CategoryAxis columns{std::span(labels), true};
    // Fills the 15 slots with the values 1 to 15, so "16" is the first value without a slot of its
    // own. From then on slot 15 no longer stands for 15: "15.0" matches no label and gets there as
    // a new value would.
    for (int v = 1; v <= 15; ++v) columns.FindOrAddCategory(std::to_string(v));
    EXPECT_EQ(columns.FindOrAddCategory("16"), 15);
    EXPECT_EQ(columns.FindOrAddCategory("15.0"), 15);  // the old value of the slot
    EXPECT_EQ(columns.FindOrAddCategory("0"), 15);     // the mark reads as 0
    EXPECT_EQ(columns.FindOrAddCategory("3.00"), 3);

    std::array<std::string, 16> withZero;
    CategoryAxis zeroFirst{std::span(withZero), true};
    // Here value v sits in slot v + 1, so 0 has slot 1 and 14 has slot 15. After 99 has combined
    // slot 15 both slots read as 0, and the lower one is found first.
    for (int v = 0; v <= 14; ++v) zeroFirst.FindOrAddCategory(std::to_string(v));
    EXPECT_EQ(zeroFirst.FindOrAddCategory("99"), 15);
    EXPECT_EQ(zeroFirst.FindOrAddCategory("0"), 1);  // the earlier label of value 0 wins
}

TEST(CategoryAxis, ANumericTextBeyondTheDoubleRangeIsACategoryUnderItsText) {
    std::array<std::string, 16> labels;
    CategoryAxis numeric{std::span(labels), true};
    // Gives the value 0 its own category first, so that an out-of-range text wrongly read as 0
    // would show up as category 1.
    EXPECT_EQ(numeric.FindOrAddCategory("0"), 1);
    EXPECT_EQ(numeric.FindOrAddCategory("1E999"), 2);   // not the value 0
    EXPECT_EQ(numeric.FindOrAddCategory("1E999"), 2);
    EXPECT_EQ(numeric.FindOrAddCategory("10E998"), 3);  // another text: another category
    EXPECT_EQ(numeric.FindOrAddCategory("-1E999"), 4);
    EXPECT_EQ(numeric.FindOrAddCategory("1E308"), 5);   // within the range: by value
    // 10E307 and 1E308 are the same number and share a category. 10E998 and 1E999 are equal in
    // arithmetic too, but lie beyond the range, where only the text counts.
    EXPECT_EQ(numeric.FindOrAddCategory("10E307"), 5);
    EXPECT_EQ(numeric.FindOrAddCategory("0.0"), 1);
    EXPECT_EQ(numeric.count(), 5);

    // At the limit the combined slot takes a new text beyond the range like any new value; a text
    // met before keeps its own category.
    std::array<std::string, 16> full;
    CategoryAxis columns{std::span(full), true};
    EXPECT_EQ(columns.FindOrAddCategory("1E999"), 1);
    // 1E999 holds slot 1, so the numbers 1 to 14 take slots 2 to 15 and the axis is full when
    // 2E999 arrives.
    for (int v = 1; v <= 14; ++v) columns.FindOrAddCategory(std::to_string(v));
    EXPECT_EQ(columns.FindOrAddCategory("2E999"), 15);
    EXPECT_EQ(columns.FindOrAddCategory("3E999"), 15);
    EXPECT_EQ(columns.FindOrAddCategory("1E999"), 1);
}

TEST(CategorySort, TextsBeyondTheRangeSortOutsideEveryNumberByTheirSign) {
    CountTable table;
    table.columnCount = 1;
    const std::vector<std::string> labels = {"2E999", "5", "-1E999", "1E999", "~Rest", "-7"};
    table.rowCount = static_cast<int>(labels.size());
    for (int r = 1; r <= table.rowCount; ++r) {
        // The vector counts from 0 and the table's rows from 1.
        table.rowLabel(r) = labels[static_cast<size_t>(r - 1)];
        // Each count records the row's starting position, so it shows after the sort where the row
        // came from: "-1E999" started third, hence the 3 expected in row 1.
        table.at(r, 1) = r;
    }
    frequencies::SortRows(table, true);
    std::vector<std::string> sorted;
    for (int r = 1; r <= table.rowCount; ++r) sorted.push_back(table.rowLabel(r));
    // Among themselves, those of one sign by their texts.
    EXPECT_EQ(sorted, (std::vector<std::string>{"-1E999", "-7", "~Rest", "5", "1E999", "2E999"}));
    EXPECT_EQ(table.at(1, 1), 3);
    EXPECT_EQ(table.at(6, 1), 1);
}

TEST(CategorySort, TextByCharacterCodesNumbersByValueCountsCarried) {
    CountTable table;
    table.rowCount = 4;
    table.columnCount = 2;
    // By character codes the order is 1 (49), 9 (57), B (66), ~ (126), which puts "10" before "9"
    // and "~Rest" last. By value the two texts that are no numbers come first as 0.
    const std::vector<std::string> labels = {"9", "~Rest", "10", "B"};
    for (int r = 1; r <= 4; ++r) {
        table.rowLabel(r) = labels[static_cast<size_t>(r - 1)];
        table.at(r, 1) = r;
        // A second column shows that whole rows move: "10" started third and must bring both 3 and
        // 30 along.
        table.at(r, 2) = 10 * r;
    }
    // Copied before the first sort, because SortRows rearranges the table it is given.
    CountTable numeric = table;
    frequencies::SortRows(table, false);
    EXPECT_EQ((std::vector<std::string>{table.rowLabel(1), table.rowLabel(2), table.rowLabel(3), table.rowLabel(4)}),
              (std::vector<std::string>{"10", "9", "B", "~Rest"}));
    EXPECT_EQ(table.at(1, 1), 3);
    EXPECT_EQ(table.at(1, 2), 30);
    EXPECT_EQ(table.at(4, 2), 20);

    frequencies::SortRows(numeric, true);  // "~Rest" and "B" are 0
    // Only rows 3 and 4 are checked, as "~Rest" and "B" tie at 0 and their order is left open.
    EXPECT_EQ(numeric.rowLabel(3), "9");
    EXPECT_EQ(numeric.rowLabel(4), "10");
    EXPECT_EQ(numeric.at(4, 2), 30);

    CountTable columns;
    columns.rowCount = 1;
    columns.columnCount = 3;
    columns.columnLabel(1) = "20";
    columns.columnLabel(2) = "3";
    columns.columnLabel(3) = "100";
    // Each count equals its column's label, so the counts alone reveal the new order: 3, 20, 100
    // by value, where sorting by text would give 100, 20, 3.
    columns.at(1, 1) = 20;
    columns.at(1, 2) = 3;
    columns.at(1, 3) = 100;
    frequencies::SortColumns(columns, true);
    EXPECT_EQ(columns.at(1, 1), 3);
    EXPECT_EQ(columns.at(1, 2), 20);
    EXPECT_EQ(columns.at(1, 3), 100);
}

TEST(CountOneField, BlanksCaseAndMissingCodesAsTexts) {
    // The first three texts share the key "AB". CITY is a character field, so its code is compared
    // as text: "9" is missing, while "9.0" is counted.
    const auto database = OpenTable({{"CITY", 'C', 8}},
                                    OneFieldRecords({"a b", "A B", "ab", "", "9", "9.0", "Lyon"}), "CITY: 9\n");
    CountTable table;
    const frequencies::CountingOutcome outcome = frequencies::CountOneField(database, 1, table);
    EXPECT_EQ(outcome.missingCount, 2);  // the blank text and the code 9; "9.0" is not the code
    ASSERT_EQ(table.rowCount, 3);
    // Rows stand in order of first appearance, since counting does not sort; sorted by text, "9.0"
    // would come before "AB".
    EXPECT_EQ(table.rowLabel(1), "AB");
    EXPECT_EQ(table.at(1, 1), 3);
    EXPECT_EQ(table.rowLabel(2), "9.0");
    EXPECT_EQ(table.rowLabel(3), "LYON");
}

TEST(CountTwoFields, TextsBeyondTheDoubleRangeInBothFields) {
    const auto database = OpenTable({{"A", 'N', 6}, {"B", 'N', 6}},
                                    {{false, {"1E999", "0"}}, {false, {"0", "-1E999"}}, {false, {"1e999", "0"}}});
    CountTable table;
    // The first field number supplies the rows and the second the columns. Records 1 and 3 meet in
    // cell (1, 1), record 2 in (2, 2).
    frequencies::CountTwoFields(database, 1, 2, table);
    ASSERT_EQ(table.rowCount, 2);
    ASSERT_EQ(table.columnCount, 2);
    EXPECT_EQ(table.rowLabel(1), "1E999");
    EXPECT_EQ(table.at(1, 1), 2);  // the key is in capitals: 1e999 is 1E999
    EXPECT_EQ(table.columnLabel(2), "-1E999");
    EXPECT_EQ(table.at(2, 2), 1);
}

TEST(CountOneField, DeletedRecordsAreNotCountedAnywhere) {
    auto records = OneFieldRecords({"1", "2", "1"});
    // Index 1 is the only record with the value 2, so counting it would add a second row.
    records[1].deleted = true;
    const auto database = OpenTable({{"N", 'N', 3}}, records);
    CountTable table;
    // A deleted record does not count as missing either.
    EXPECT_EQ(frequencies::CountOneField(database, 1, table).missingCount, 0);
    EXPECT_EQ(table.rowCount, 1);
    EXPECT_EQ(table.at(1, 1), 2);
}

TEST(CountTwoFields, MissingInEitherFieldAndCombinedColumns) {
    std::vector<DbfRecord> records;
    // Row X meets the columns 1 to 17. The first 15 get slots of their own, then 16 and 17 fall
    // into slot 15 beside the 15 already counted there, which gives the 3 expected below.
    for (int v = 1; v <= 17; ++v) records.push_back({false, {"X", std::to_string(v)}});
    records.push_back({false, {"", "1"}});
    // Missing by its code, although COL is numeric and "?" is no number; the record before it is
    // missing by its blank row field.
    records.push_back({false, {"Y", "?"}});
    // Comes after the columns were combined, so its 15 finds no label of its own and is counted in
    // the combined slot.
    records.push_back({false, {"Y", "15"}});
    const auto database = OpenTable({{"ROW", 'C', 2}, {"COL", 'N', 3}}, records, "COL: ?\n");
    CountTable table;
    const frequencies::CountingOutcome outcome = frequencies::CountTwoFields(database, 1, 2, table);
    EXPECT_EQ(outcome.missingCount, 2);
    EXPECT_FALSE(outcome.rowsCombined);
    EXPECT_TRUE(outcome.columnsCombined);
    EXPECT_EQ(table.rowCount, 2);
    EXPECT_EQ(table.columnCount, 15);
    EXPECT_EQ(table.columnLabel(15), "~Rest");
    EXPECT_EQ(table.at(1, 15), 3);  // 15, 16 and 17
    EXPECT_EQ(table.at(2, 15), 1);  // a later 15
}

TEST(CountTable, TotalsAndEmptyRowsOrColumns) {
    CountTable table;
    table.rowCount = 2;
    table.columnCount = 2;
    table.at(1, 1) = 3;
    table.at(1, 2) = 4;
    table.at(2, 1) = 5;
    table.at(frequencies::kTotalRow, frequencies::kTotalColumn) = 99;  // left from an earlier table
    // Totals are rebuilt from the cells and not added to what is there: the result is 3 + 4 + 5 =
    // 12, and the 99 is gone.
    table.recomputeTotals();
    EXPECT_EQ(table.rowTotal(1), 7);
    EXPECT_EQ(table.columnTotal(1), 8);
    EXPECT_EQ(table.columnTotal(2), 4);
    EXPECT_EQ(table.grandTotal(), 12);
    EXPECT_FALSE(table.hasEmptyRowOrColumn());
    // Empties column 2, whose only count was this 4, while row 1 still has 3. One empty column is
    // enough for the answer to change.
    table.at(1, 2) = 0;
    // Needed again after the cell has changed, as column 2 would otherwise still show a total of
    // 4.
    table.recomputeTotals();
    EXPECT_TRUE(table.hasEmptyRowOrColumn());
}

}  // namespace
}  // namespace qv::testing
