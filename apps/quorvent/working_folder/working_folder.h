// Setting up a folder as a working folder of the suite: the settings, menu, help and picture
// files (and, when asked, the demonstration tables) copied from the installed data folder,
// never over a file that is there already.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qv::quorvent {

// The demonstration tables of `dataFolder`: every .dbf file (in any case) with the .mv file
// beside it when there is one, sorted by name.
std::vector<std::string> DemoTableFiles(const std::filesystem::path& dataFolder);

// The installed data folder, ../share/quorvent beside `programFolder`, when it holds QVMENU.INI.
std::optional<std::filesystem::path> InstalledDataFolder(const std::filesystem::path& programFolder);

struct SetUpResult {
    std::vector<std::string> copied;   // files copied, in order
    std::vector<std::string> kept;     // files the folder had already
    std::vector<std::string> missing;  // files the data folder lacks
    std::string error;                 // the first copy that failed, with the reason; empty when none
};

// Copies the files that `folder` lacks from `dataFolder`; the copies are writable by their owner.
// Stops at the first copy that fails.
SetUpResult SetUpWorkingFolder(const std::filesystem::path& dataFolder, const std::filesystem::path& folder,
                               bool withDemoTables);

}  // namespace qv::quorvent
