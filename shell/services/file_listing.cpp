/*
 * Reads a folder through the file service, keeps the regular files whose names fit the wildcard
 * pattern and prints them in columns. ListFiles prints in the sorted order MatchingFiles returns,
 * and lays the names out by the console's current column rather than by counting them.
 */
#include "shell/services/file_listing.h"

#include <algorithm>
#include <utility>

#include "core/text.h"

namespace qv::services {

namespace {

// True when `name` matches the wildcard `pattern`, without regard to case.
bool WildcardMatch(const std::string& pattern, const std::string& name);

constexpr int kColumnWidth = 20;

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    // Iterative match with backtracking to the last "*".
    size_t p = 0, n = 0, star = std::string::npos, resume = 0;
    // With "*.DBF" and "a.b.dbf" the first dot matches but "D" fails on "b"; the search goes back
    // to just after the star, lets it take one more character and succeeds at the second dot.
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || core::UpperCase(pattern[p]) == core::UpperCase(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star takes no characters at first; resume remembers where its stretch of the
            // name begins.
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up, so pattern characters left other than stars mean no match.
    return p == pattern.size();
}

}  // namespace

std::vector<std::string> MatchingFiles(const platform::FileService& files, const std::string& pattern) {
    std::string path = pattern;
    std::replace(path.begin(), path.end(), '\\', '/');
    const auto slash = path.rfind('/');
    // The slash stays with the folder, so "/x.DBF" lists "/" and not an empty path.
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string namePattern = slash == std::string::npos ? path : path.substr(slash + 1);

    std::vector<std::string> names;
    for (platform::FolderEntry& entry : files.list(directory)) {
        if (entry.kind == platform::FileKind::Regular && WildcardMatch(namePattern, entry.name)) {
            names.push_back(std::move(entry.name));
        }
    }
    // Plain character order, so "Z.DBF" comes before "a.DBF" although matching ignores case.
    std::sort(names.begin(), names.end());
    return names;
}

bool ListFiles(Console& console, const std::string& pattern) {
    const std::vector<std::string> names = MatchingFiles(console.host().files(), pattern);
    if (names.empty()) return false;
    for (const std::string& name : names) {
        const int width = static_cast<int>(name.size());
        // At column 61 a name of 19 characters stays (80) and one of 20 starts a new line (81). At
        // column 1 no break is made, as it would only add an empty line.
        if (console.column() > 1 && console.column() + width > 80) console.printLine();
        console.print(name);
        // Pad to the next column boundary, unless the line is full.
        const int next = ((console.column() - 1) / kColumnWidth + 1) * kColumnWidth + 1;
        // After 8 characters from column 1 the cursor is at 9 and next is (8 / 20 + 1) x 20 + 1 =
        // 21; in the fourth column next is 81, which ends the line.
        if (next > 80) {
            console.printLine();
        } else {
            while (console.column() < next) console.print(" ");
        }
    }
    if (console.column() > 1) console.printLine();
    return true;
}

}  // namespace qv::services
