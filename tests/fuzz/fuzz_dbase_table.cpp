// The table reader on any bytes: the header, every record and every field's number value.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/numbers.h"
#include "database/table/dbase_table.h"
#include "platform/run_time_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    database::DbaseTable table(
        std::make_unique<database::MemoryByteSource>(std::string(reinterpret_cast<const char*>(data), size)));
    if (!table.isTable()) {
        if (table.recordCount() != 0 || table.fieldCount() != 0) __builtin_trap();
        return 0;
    }
    table.TrimFieldNames();
    // Records lie wholly inside the file.
    if (table.recordCount() > 0 &&
        static_cast<uint64_t>(table.headerLength()) +
                static_cast<uint64_t>(table.recordCount() - 1) * static_cast<uint64_t>(table.recordStride()) +
                static_cast<uint64_t>(table.recordLength()) > size) {
        __builtin_trap();
    }
    for (int64_t r = 1; r <= table.recordCount(); ++r) {
        table.ReadRecord(r);
        if (table.RecordText().size() != static_cast<size_t>(table.recordLength() - 1)) __builtin_trap();
        for (int f = 1; f <= table.fieldCount(); ++f) {
            try {
                (void)core::TextToNumber(table.FieldText(f));
            } catch (const platform::RunTimeError&) {
                // A number beyond the double range: an Overflow error for the caller.
            }
        }
    }
    try {
        table.ReadRecord(table.recordCount() + 1);
        __builtin_trap();
    } catch (const platform::RunTimeError&) {
    }
    return 0;
}
