// The open database of a running program: its name, whether it is open, its table and its
// missing-value definitions. Replaced each time a database is chosen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/table/dbase_table.h"
#include "database/table/missing_values.h"

namespace qv::database {

struct TableOpening {
    bool opened = false;  // the file could be opened for reading
    bool isTable = false;
    int64_t declaredRecords = 0;
    int64_t readableRecords = 0;
};

struct DatabaseState {
    std::string name;   // full file name as built by the dialog; "NUL" when the user went on without
    bool open = false;  // a file is open for reading (also one that proved not to be a table)
    // The file opened, as the working folder names it (the name found for `name`, whose case may
    // differ); empty when none is, or when the table came from bytes in memory.
    std::string openedFile;
    std::unique_ptr<DbaseTable> table;  // the table, when the file is one

    // The definitions of the table's .mv file; inactive when it has none.
    MissingValueDefinitions missing;

    // Opens the file `fileName` of the working folder of `files` (by default the process's current
    // folder) for reading and reads its header. A file that cannot be opened for reading (no
    // permission, gone meanwhile) leaves nothing open; a failing read of an opened file throws
    // RunTimeError.
    TableOpening openTable(const std::string& fileName, const platform::FileService& files = platform::FileService());
    // The same from any byte source (a table held in memory, in tests and fuzzing).
    TableOpening openTable(std::unique_ptr<ByteSource> source);

    int64_t recordCount() const { return table ? table->recordCount() : 0; }
    int fieldCount() const { return table ? table->fieldCount() : 0; }
    const Field& field(int f) const { return table->field(f); }
    bool isNumeric(int f) const { return IsNumericField(field(f)); }


    // Closes the file; no table, no definitions.
    void close();
};

}  // namespace qv::database
