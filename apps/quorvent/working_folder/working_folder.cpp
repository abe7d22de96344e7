/*
 * Builds a list of file names and brings each one from the data folder into the target folder. The
 * fixed names come first, then, on request, the tables found by scanning the data folder. One pass
 * sorts each name into kept, missing or copied, and the first copy that fails ends it. Names are
 * lower-cased for comparison only, so results keep the spelling found on disk.
 */
#include "apps/quorvent/working_folder/working_folder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace qv::quorvent {

namespace {

// The files every working folder gets: qvent.ini, QVMENU.INI, quorvent.hlp, BAR1.IMG.
const std::vector<std::string>& WorkingFolderFiles();

}  // namespace

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Whether anything, a dangling link included, stands at `path`.
bool Exists(const fs::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself, not at what it points to. A status that cannot be
    // read counts as nothing there.
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

const std::vector<std::string>& WorkingFolderFiles() {
    static const std::vector<std::string> files = {"qvent.ini", "QVMENU.INI", "quorvent.hlp", "BAR1.IMG"};
    return files;
}

}  // namespace

std::vector<std::string> DemoTableFiles(const fs::path& dataFolder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives an end iterator, so the result is simply empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder, error)) {
        if (entry.is_regular_file(error)) names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable. The order is by bytes,
    // so capitals come before small letters.
    std::sort(names.begin(), names.end());
    std::vector<std::string> tables;
    for (const std::string& name : names) {
        // A name of four characters or fewer has no stem before the extension, so a file called
        // just ".dbf" is passed over.
        if (name.size() <= 4 || Lower(name.substr(name.size() - 4)) != ".dbf") continue;
        tables.push_back(name);
        const std::string stem = name.substr(0, name.size() - 4);
        for (const std::string& other : names) {
            // Only the extension may differ in case: "Demo.DBF" pairs with "Demo.MV" but not with
            // "demo.mv". If both "Demo.MV" and "Demo.mv" exist, the first in sorted order is
            // taken.
            if (Lower(other) == Lower(stem + ".mv") && other.substr(0, stem.size()) == stem) {
                tables.push_back(other);
                break;
            }
        }
    }
    return tables;
}

std::optional<fs::path> InstalledDataFolder(const fs::path& programFolder) {
    // The ".." is resolved in the text alone, without following links: /opt/q/bin gives
    // /opt/q/share/quorvent.
    const fs::path folder = (programFolder / ".." / "share" / "quorvent").lexically_normal();
    std::error_code error;
    if (fs::is_regular_file(folder / "QVMENU.INI", error)) return folder;
    return std::nullopt;
}

SetUpResult SetUpWorkingFolder(const fs::path& dataFolder, const fs::path& folder, bool withDemoTables) {
    std::vector<std::string> wanted = WorkingFolderFiles();
    if (withDemoTables) {
        const std::vector<std::string> tables = DemoTableFiles(dataFolder);
        wanted.insert(wanted.end(), tables.begin(), tables.end());
    }
    SetUpResult result;
    for (const std::string& name : wanted) {
        const fs::path source = dataFolder / name;
        const fs::path target = folder / name;
        std::error_code error;
        // The target is tested before the source, so a file already in place counts as kept even
        // when the data folder lacks it.
        if (Exists(target)) {
            result.kept.push_back(name);
        } else if (!fs::is_regular_file(source, error)) {
            result.missing.push_back(name);
        } else if (!fs::copy_file(source, target, fs::copy_options::none, error)) {
            // Files copied before the failure stay in the folder and remain listed in `copied`.
            result.error = name + ": " + error.message();
            return result;
        } else {
            // copy_file carries the source's permissions over, so a read-only installed file would
            // otherwise give a copy its owner cannot change.
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
            result.copied.push_back(name);
        }
    }
    return result;
}

}  // namespace qv::quorvent
