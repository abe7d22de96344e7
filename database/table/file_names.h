// File names of the database dialogs: the missing-value file beside a table, the default path,
// finding a typed name on a file system whose names differ in case.
//
// Names may be written with "\" as the directory separator; it is taken as "/" when a file is
// looked up. Case is compared for the letters a-z only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace qv::database {

// The name with every "\" turned into "/".
std::string HostPath(const std::string& name);

// The missing-value file of a table: everything from the first full stop of the file name itself
// (the part after the last "/" or "\") replaced by ".mv". Nothing when that part has no full stop.
std::optional<std::string> MissingValueFileName(const std::string& tableName);

// A typed name is put behind the default path unless it holds ":", "\" or "/".
bool NeedsDefaultPath(const std::string& name);

// The full name of a table from the typed answer: the path when needed, the answer, ".dbf".
std::string TableFileName(const std::string& answer, const std::string& defaultPath);

// The host name of an existing file (not a directory) for `name` in the working folder of
// `files`: the name itself when it exists as typed, else the first entry (in name order) of its
// directory whose name matches without regard to case. Nothing when neither exists.
std::optional<std::string> ResolveExisting(const platform::FileService& files, const std::string& name);

}  // namespace qv::database
