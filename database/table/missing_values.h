// Missing-value definitions: the codes of a table's .mv file, and the test that drops a value.
//
// A .mv file holds lines "field name: code". Its letters a-z are read as capitals; one leading
// blank is dropped; both parts are trimmed of blanks. Reading stops quietly at the first line
// without a colon. When several fields bear the same name, the last of them gets the code; a
// later line for a field replaces an earlier code; a name that matches no field is passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv::database {

// The code of a field that has none: the one character 255.
inline constexpr char NoCodeMark = '\xFF';

class MissingValueDefinitions {
public:
    // No definitions: nothing is ever missing.
    MissingValueDefinitions() = default;
    // Definitions read from a file: one code per field (field 1 first, at 0), NoCodeMark where none.
    explicit MissingValueDefinitions(std::vector<std::string> codes);

    bool active() const { return active_; }
    int fieldCount() const { return static_cast<int>(codes_.size()); }
    // The code of field f (from 1) exactly as written after trimming and upper-casing, or
    // NoCodeMark as a one-character text.
    const std::string& code(int f) const { return codes_.at(f - 1); }
    bool hasCode(int f) const { return code(f) != std::string_view(&NoCodeMark, 1); }

    // Whether value v of field f is missing: the definitions are active, f has a code, and v
    // equals the code's number value exactly. The comparison is made at the precision in which
    // the caller holds v: a float is compared with the code's double value, so a code such as
    // 0.1 never matches a float. A code beyond the double range throws an Overflow run-time
    // error here.
    bool IsMissing(int f, float v) const { return IsMissing(f, static_cast<double>(v)); }
    bool IsMissing(int f, double v) const;

private:
    bool active_ = false;
    // The codes as given and their number values (for the case loops): field f's at f - 1.
    std::vector<std::string> codes_;
    std::vector<double> codeValues_;
    std::vector<int> overflowing_;  // the numbers (from 1) of the fields whose code is beyond the double range
};

// The codes that the text of a .mv file gives to fields with these names, in their order (field 1
// first, at 0). The names are compared after trimming blanks at both ends. Lines end at a line
// feed, a carriage return or both; a Ctrl-Z ends the text.
std::vector<std::string> ParseMissingCodes(std::string_view fileText,
                                           const std::vector<std::string>& fieldNames);

}  // namespace qv::database
