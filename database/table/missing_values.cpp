/*
 * Parses the text of a missing-value file into one code per field, then tests field values against
 * those codes. Each code is converted to a number once, when the definitions are built, so a test
 * in a case loop is a plain comparison. The lists of codes and numbers run parallel, with field f
 * at f - 1.
 */
#include "database/table/missing_values.h"

#include <optional>

#include "platform/run_time_error.h"
#include "core/numbers.h"
#include "core/text.h"

namespace qv::database {

using core::TrimBlanks;

MissingValueDefinitions::MissingValueDefinitions(std::vector<std::string> codes)
    : active_(true), codes_(std::move(codes)) {
    codeValues_.reserve(codes_.size());
    for (const std::string& text : codes_) {
        // A field without a code never compares. A code too large for a double fails only when
        // it is compared, as a conversion at that moment would.
        std::optional<double> value;
        if (text != std::string(1, NoCodeMark)) {
            try {
                value = core::TextToNumber(text);
            } catch (const platform::RunTimeError&) {
                // This field's number is not stored yet, so the size is its index from 0, and
                // adding 1 gives the field number.
                overflowing_.push_back(static_cast<int>(codeValues_.size()) + 1);
            }
        }
        // Fields without a usable number get 0 as a filler to keep the two lists aligned.
        codeValues_.push_back(value.value_or(0.0));
    }
}

bool MissingValueDefinitions::IsMissing(int f, double v) const {
    if (!active_ || !hasCode(f)) return false;
    // Must precede the comparison: an overflowing code is stored as 0 and would otherwise match a
    // value of 0.
    for (int bad : overflowing_) {
        if (bad == f) throw platform::RunTimeError(platform::ErrorCode::Overflow);
    }
    return v == codeValues_[f - 1];
}

std::vector<std::string> ParseMissingCodes(std::string_view fileText,
                                           const std::vector<std::string>& fieldNames) {
    std::vector<std::string> codes(fieldNames.size(), std::string(1, NoCodeMark));
    std::vector<std::string_view> names;
    names.reserve(fieldNames.size());
    for (const std::string& name : fieldNames) names.push_back(TrimBlanks(name));

    size_t end = fileText.find('\x1A');
    if (end != std::string_view::npos) fileText = fileText.substr(0, end);

    size_t at = 0;
    while (at < fileText.size()) {
        size_t stop = fileText.find_first_of("\r\n", at);
        if (stop == std::string_view::npos) stop = fileText.size();
        std::string line(fileText.substr(at, stop - at));
        at = stop;
        // A carriage return followed by a line feed is consumed as one line end. Otherwise an
        // empty line would seem to follow, and having no colon it would stop the reading.
        if (at < fileText.size() && fileText[at] == '\r') ++at;
        if (at < fileText.size() && fileText[at] == '\n') ++at;

        line = core::UpperCase(std::move(line));
        if (!line.empty() && line[0] == ' ') line.erase(0, 1);
        size_t colon = line.find(':');
        if (colon == std::string::npos) break;
        std::string_view view(line);
        std::string_view fieldText = TrimBlanks(view.substr(0, colon));
        // Only the first colon divides the line, so "AGE: 1:2" gives AGE the code "1:2".
        std::string_view code = TrimBlanks(view.substr(colon + 1));
        // Searched from the last field down, so that of several fields with the same name the last
        // one gets the code.
        for (size_t f = names.size(); f-- > 0;) {
            if (names[f] == fieldText) {
                codes[f] = std::string(code);
                break;
            }
        }
    }
    return codes;
}

}  // namespace qv::database
