// Small tables for the regression dialogs, and the dialog runner of the regression program.
#pragma once

#include <string>
#include <vector>

#include "regression/program_state.h"
#include "tests/support/dialog_test.h"

namespace qv::testing {

class RegressionDialog : public DialogTest {
protected:
    // A table of numeric columns `width` characters wide with 3 decimals (a column named NAME is a
    // character field), one row per record; a text "*" before the first value marks the record
    // deleted.
    void useNumbers(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& rows,
                    const std::string& missingText = "", int width = 10) {
        std::vector<DbfField> fields;
        for (const std::string& name : names) fields.push_back({name, name == "NAME" ? 'C' : 'N', width, 3});
        std::vector<DbfRecord> records;
        for (std::vector<std::string> row : rows) {
            DbfRecord record;
            if (!row.empty() && row.front() == "*") {
                record.deleted = true;
                row.erase(row.begin());
            }
            record.texts = row;
            records.push_back(record);
        }
        useTable("TEST.DBF", DbfBytes(fields, records), missingText);
    }

    template <typename Dialog>
    ReplayResult runRegression(const std::string& script, Dialog dialog) {
        return runDialog(shell::ProgramId::Regression, script,
                         [&](shell::Session& session) { dialog(session, state); });
    }

    regression::ProgramState state;
};

// The screen's text contains `text` once or more.
inline bool Shows(const Screen& screen, const std::string& text) { return screen.contains(text); }

}  // namespace qv::testing
