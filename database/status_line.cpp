#include "database/status_line.h"

#include "shell/services/colours.h"
#include "core/number_format.h"
#include "core/text.h"

namespace qv::database {

void DrawStatusLine(shell::Session& session) {
    auto& console = session.console;
    const DatabaseState& database = session.database;
    shell::UseBarColours(session);
    console.locate(25, 1);
    if (!database.open) {
        console.print("NO DATABASE IN USE");
    } else {
        // A name longer than 22 characters is overwritten from column 35 on; one longer than 67
        // is cut so that the line stays on row 25.
        console.print("Active file:" + core::FitToWidth(core::UpperCase(database.name), 67));
        console.locate(25, 35);
        console.print("RECORDS=" + core::FreeNumberForm(static_cast<double>(database.recordCount())));
        console.locate(25, 68);
        // Up to column 79, so that the screen never scrolls: a count of four digits loses the
        // blank after it.
        console.print(("FIELDS=" + core::FreeNumberForm(static_cast<int>(database.fieldCount()))).substr(0, 12));
    }
    shell::UseTextColours(session);
}

}  // namespace qv::database
