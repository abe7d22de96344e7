// qvent.ini, QVMENU.INI and pass.qvx from any text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/run_time_error.h"
#include "shell/settings_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool colourLimit16 : {true, false}) {
        try {
            (void)shell::ParseSettingsFile(text, colourLimit16);
        } catch (const platform::RunTimeError& error) {
            // A number beyond the double range ends the start-up through the error handler.
            if (error.code() != platform::ErrorCode::Overflow) __builtin_trap();
        }
    }
    const shell::MenuFileContents menu = shell::ParseMenuFile(text);
    if (menu.entries.size() > 10) __builtin_trap();
    (void)shell::ParseHandOffFile(text);
    return 0;
}
