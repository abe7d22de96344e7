/*
 * Walks a table's live records and turns the current record's field texts into numbers for the
 * analyses. next() must have returned true before a field is read, since the conversions work on
 * the record it last fetched. The walk borrows the table and the missing-value definitions, so the
 * database must stay open and in place meanwhile.
 */
#include "database/table/case_reader.h"

#include "core/numbers.h"

namespace qv::database {

// Without a table the last record is 0, so next() returns false before it would use the null
// pointer.
CaseReader::CaseReader(const DatabaseState& database)
    : table_(database.table.get()), missing_(database.missing), last_(table_ ? table_->recordCount() : 0) {}

bool CaseReader::next() {
    while (record_ < last_) {
        table_->ReadRecord(++record_);
        if (!table_->RecordDeleted()) return true;
    }
    return false;
}

double CaseReader::number(int f) const { return core::TextToNumber(table_->FieldText(f)); }

namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::optional<double> CaseReader::value(int f) const {
    const std::string_view text = table_->FieldText(f);
    if (Blank(text)) return std::nullopt;
    return core::TypedNumber(text, core::NumberRange::Double);
}

std::optional<float> CaseReader::singleValue(int f) const {
    const std::string_view text = table_->FieldText(f);
    if (Blank(text)) return std::nullopt;
    const std::optional<double> v = core::TypedNumber(text, core::NumberRange::Single);
    if (!v) return std::nullopt;
    return core::ToSingle(*v);
}

bool CaseReader::missingText(int f, std::string_view key) const {
    // The active test comes first: inactive definitions hold no codes, and looking one up would
    // throw.
    return missing_.active() && missing_.hasCode(f) && missing_.code(f) == key;
}

}  // namespace qv::database
