/*
 * Opens and closes the program's current table, keeping the open flag, file name, table and
 * missing-value definitions in step. Opening by name wraps the file in a byte source and hands it
 * to the other overload, which reads the header. Each opening first drops the previous table and
 * its definitions.
 */
#include "database/table/database_state.h"

#include "platform/run_time_error.h"

namespace qv::database {

TableOpening DatabaseState::openTable(const std::string& fileName, const platform::FileService& files) {
    close();
    std::unique_ptr<ByteSource> source;
    try {
        source = std::make_unique<FileByteSource>(fileName, files);
    } catch (const platform::RunTimeError&) {
        return TableOpening{};  // not opened
    }
    const TableOpening opening = openTable(std::move(source));
    // Set only now, because the call above runs close(), which clears the name.
    openedFile = fileName;
    return opening;
}

TableOpening DatabaseState::openTable(std::unique_ptr<ByteSource> source) {
    close();
    auto opened = std::make_unique<DbaseTable>(std::move(source));
    // Reached only when the header was read without an exception; otherwise the state stays
    // closed.
    open = true;
    TableOpening opening;
    opening.opened = true;
    opening.isTable = opened->isTable();
    if (opening.isTable) {
        opening.declaredRecords = opened->declaredRecordCount();
        opening.readableRecords = opened->recordCount();
        table = std::move(opened);
    }
    return opening;
}

void DatabaseState::close() {
    table.reset();
    open = false;
    openedFile.clear();
    missing = MissingValueDefinitions();
}

}  // namespace qv::database
