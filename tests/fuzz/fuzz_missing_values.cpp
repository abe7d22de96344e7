// The .mv file parser: field names from the front of the input, the file text after them; then
// every field's code tested against a few values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "database/table/missing_values.h"
#include "platform/run_time_error.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    fuzz::FuzzInput input(data, size);
    std::vector<std::string> names;
    const int count = input.byte() % 12;
    for (int i = 0; i < count; ++i) names.push_back(input.text());
    const std::string text = input.rest();

    std::vector<std::string> codes = database::ParseMissingCodes(text, names);
    if (codes.size() != names.size()) __builtin_trap();
    database::MissingValueDefinitions definitions(codes);
    for (int f = 1; f <= definitions.fieldCount(); ++f) {
        for (double v : {0.0, 99.0, -1.0, 1e300}) {
            try {
                (void)definitions.IsMissing(f, v);
                (void)definitions.IsMissing(f, static_cast<float>(v));
            } catch (const platform::RunTimeError&) {
                // A code beyond the double range.
            }
        }
    }
    return 0;
}
