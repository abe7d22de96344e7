// The replay script parser and the typing of UTF-8 text.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/replay_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    try {
        (void)platform::ParseScript(in);
    } catch (const platform::ScriptError&) {
        // A line the parser does not know: a message for the user.
    }
    (void)platform::KeysOfText(text);
    return 0;
}
