/*
 * Walks the database, hands each case with no missing value in the chosen fields to a callback and
 * stops at the limit; the CaseCount it returns then tells ShowLimitReached whether to report that,
 * and after how many records.
 */
#include "regression/case_reading.h"

#include <optional>

#include "core/number_format.h"
#include "shell/services/case_limit.h"
#include "database/table/case_reader.h"

namespace qv::regression {

CaseCount ReadCases(const database::DatabaseState& database, const FieldList& fields, int limit,
                    const std::function<void(int n, const std::vector<double>& values)>& store) {
    CaseCount count;
    // Slot 0 is unused, so k is both field number and index. The vector is refilled for every
    // case: store must copy what it keeps.
    std::vector<double> values(static_cast<size_t>(fields.count()) + 1);
    database::CaseReader cases(database);
    while (cases.next()) {
        bool missing = false;
        for (int k = 1; k <= fields.count() && !missing; ++k) {
            const std::optional<double> v = cases.value(fields[k]);
            missing = !v || cases.missing(fields[k], *v);
            if (v) values[static_cast<size_t>(k)] = *v;
        }
        if (missing) continue;
        count.n += 1;
        store(count.n, values);
        // Tested after storing, so exactly `limit` complete cases also set limitReached, even when
        // no record follows.
        if (count.n >= limit) {
            count.limitReached = true;
            count.recordsWalked = cases.recordNumber();
            return count;
        }
    }
    return count;
}

std::string ShowLimitReached(shell::Session& session, const CaseCount& count, int limit) {
    if (!count.limitReached) return {};
    shell::ShowCaseLimit(session, "MAXIMUM NUMBER OF CASES IS " + core::FreeNumberForm(static_cast<float>(limit)));
    return shell::RecordsUsedText(count.recordsWalked, session.database.recordCount());
}

}  // namespace qv::regression
