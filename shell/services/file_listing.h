// Listing the files that match a pattern such as "data/*.DBF", as the database dialog shows them.
//
// Names are matched without regard to case, as on the system the suite comes from; "\" counts as
// a path separator like "/". Only the file-name part may hold the wildcards "*" and "?".
#pragma once

#include <string>
#include <vector>

#include "shell/services/console.h"

namespace qv::services {

// The matching file names (without their directory) in the working folder of `files`, sorted;
// empty when the directory is missing or nothing matches.
std::vector<std::string> MatchingFiles(const platform::FileService& files, const std::string& pattern);

// Prints the matching names of the console's working folder in columns of 20 characters, four to a line (a longer name takes
// the cells it needs). Returns false, printing nothing, when none match.
bool ListFiles(Console& console, const std::string& pattern);

}  // namespace qv::services
