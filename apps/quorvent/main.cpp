// quorvent [PROGRAM]: starts a program of the suite (QV21AOV1 unless named) in the current
// folder, after offering to set the folder up as a working folder when it has no QVMENU.INI.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "apps/command_line/command_line.h"
#include "apps/quorvent/working_folder/working_folder.h"
#include "platform/program_name_match.h"
#include "platform/terminal/program_lookup.h"

namespace {

namespace fs = std::filesystem;

std::string Usage() {
    return "Usage: quorvent [PROGRAM]\n"
           "       quorvent --help | --version\n"
           "\n"
           "Starts the program PROGRAM of the QUORVENT statistics suite (QV21AOV1 unless named;\n"
           "QV21CROS or QV21REG, in any case) in the current folder, the working folder. A folder\n"
           "without QVMENU.INI is offered to be set up first: the files it lacks of qvent.ini,\n"
           "QVMENU.INI, quorvent.hlp and BAR1.IMG, and if wanted the demonstration tables with\n"
           "their .mv files, are copied from the installed share/quorvent folder; no file of the\n"
           "folder is ever replaced. The programs are looked for beside quorvent, then on PATH.\n"
           "\n"
           "Environment: QV_GRAPHICS and NO_COLOR, as the programs take them (see QV21AOV1 --help).\n"
           "\n"
           "Exit status: that of the program; 1 the folder was not set up; 2 a usage error, no\n"
           "terminal, or a program that cannot be found or started.\n"
           "\n"
           "See quorvent(1). " +
           qv::apps::SuiteVersion() + "\n";
}

// The folder that holds the running quorvent, from which the installed data folder is derived. The
// kernel's link is preferred because argv[0] may be a bare name that says nothing about the
// folder.
fs::path ProgramFolder(const char* argv0) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // If this fails too, the path is empty and so is the folder returned.
    if (error || self.empty()) self = fs::absolute(argv0 != nullptr ? argv0 : "", error);
    return self.parent_path();
}

// A y/n answer read as a whole line; an empty line or the end of input gives `byDefault`.
bool Ask(const std::string& question, bool byDefault) {
    // The question has no line end, so it is flushed to be visible before the program waits for
    // the answer.
    std::cout << question << std::flush;
    std::string answer;
    if (!std::getline(std::cin, answer)) {
        // At the end of input nobody has pressed Enter, so the line of the question is closed
        // here.
        std::cout << '\n';
        return byDefault;
    }
    const size_t first = answer.find_first_not_of(" \t");
    if (first == std::string::npos) return byDefault;
    // The first character that is not a blank decides: "yes" and "  Y" agree, and any other text
    // refuses, even where the default is yes.
    return answer[first] == 'y' || answer[first] == 'Y';
}

void PrintList(const char* what, const std::vector<std::string>& names) {
    // An empty list prints nothing, not even its label.
    if (names.empty()) return;
    std::cout << what;
    for (const std::string& name : names) std::cout << ' ' << name;
    std::cout << '\n';
}

// Offers to set up the current folder; false when it is not set up.
bool OfferSetUp(const fs::path& programFolder) {
    std::error_code error;
    const fs::path here = fs::current_path(error);
    // Looked up before anything is asked, so the user is not offered a set-up that has no files to
    // copy from.
    const std::optional<fs::path> data = qv::quorvent::InstalledDataFolder(programFolder);
    if (!data) {
        std::cerr << "quorvent: this folder has no QVMENU.INI, and the installed data folder "
                  << (programFolder / ".." / "share" / "quorvent").lexically_normal().string()
                  << " is not there to set it up from\n";
        return false;
    }
    std::cout << "This folder (" << here.string() << ") has no QVMENU.INI.\n";
    // Enter accepts the set-up but declines the demonstration tables below, so pressing it twice
    // copies only the basic files.
    if (!Ask("Set it up as a QUORVENT working folder? [Y/n] ", true)) {
        std::cout << "Not set up: the programs need QVMENU.INI in the folder they run in.\n";
        return false;
    }
    const bool demo = Ask("Copy the demonstration tables too? [y/N] ", false);
    const qv::quorvent::SetUpResult result = qv::quorvent::SetUpWorkingFolder(*data, here, demo);
    // Both lists are printed before the error is tested, so that after a failed copy the user
    // still sees which files the result names.
    PrintList("Copied:", result.copied);
    PrintList("Kept as they were:", result.kept);
    if (!result.error.empty()) {
        std::cerr << "quorvent: cannot copy " << result.error << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The program's name is left out; with argc 0 both ends of the range are argv, which gives an
    // empty list.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const qv::apps::CommandLineRequest request = qv::apps::ReadInformationOption(arguments);
    if (request != qv::apps::CommandLineRequest::Run) {
        // Only Help and Version get here, and AnswerRequest returns a status for both, so the
        // result can be dereferenced.
        return *qv::apps::AnswerRequest(request, "quorvent", Usage(), arguments, std::cout, std::cerr);
    }
    std::string program = "QV21AOV1";
    if (!arguments.empty()) {
        const std::vector<std::string> programs = {"QV21AOV1", "QV21CROS", "QV21REG"};
        // More than one argument is never matched and so ends in the usage error below. The
        // matched entry of the list replaces what was typed, so the search further down uses the
        // program's proper spelling.
        const std::optional<std::string> named =
            arguments.size() == 1 ? qv::platform::MatchProgramName(programs, arguments.front()) : std::nullopt;
        if (!named) {
            return *qv::apps::AnswerRequest(qv::apps::CommandLineRequest::UsageError, "quorvent", Usage(), arguments,
                                            std::cout, std::cerr);
        }
        program = *named;
    }
    // Tested before the folder is looked at, so that no question is asked and no file copied for a
    // program that could not run.
    if (!qv::apps::HaveTerminal()) {
        std::cerr << qv::apps::NoTerminalSentence("quorvent") << '\n';
        return qv::apps::kUsageError;
    }
    const fs::path programFolder = ProgramFolder(argc > 0 ? argv[0] : nullptr);
    std::error_code error;
    // The relative name refers to the current folder. If the test itself fails, exists returns
    // false and the set-up is offered, as for a missing file.
    if (!fs::exists("QVMENU.INI", error) && !OfferSetUp(programFolder)) return 1;

    const std::optional<std::string> path = qv::platform::FindProgram(
        program, qv::platform::ProgramSearchDirectories(argc > 0 ? argv[0] : "quorvent", std::getenv("PATH")));
    if (!path) {
        std::cerr << "quorvent: " << program << " not found beside quorvent or on PATH\n";
        return qv::apps::kUsageError;
    }
    // execv needs a list that ends with a null pointer. The program receives its path as argv[0]
    // and no further argument. The cast only satisfies the parameter type, as execv does not
    // change the strings.
    std::vector<char*> programArguments = {const_cast<char*>(path->c_str()), nullptr};
    ::execv(path->c_str(), programArguments.data());
    // Reached only when execv fails. On success the program has replaced this process, keeping the
    // current folder, and its exit status is the one the caller sees.
    std::cerr << "quorvent: cannot start " << *path << ": " << std::strerror(errno) << "\n";
    return qv::apps::kUsageError;
}
