#include "database/table/case_reader.h"

#include "core/numbers.h"

namespace qv::database {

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

bool CaseReader::missingText(int f, std::string_view key) const {
    return missing_.active() && missing_.hasCode(f) && missing_.code(f) == key;
}

}  // namespace qv::database
