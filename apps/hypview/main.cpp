// hypview FILE / ATTRIBUTE: shows a help file full screen on the terminal.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "apps/command_line/command_line.h"
#include "apps/hypview/viewer/help_viewer.h"
#include "platform/terminal/terminal_host.h"

namespace {

// The directory of the running program: the kernel's link to it, or argv[0] when that is
// not available.
std::filesystem::path ProgramDirectory(const char* argv0) {
    // The calls that take an error_code report a failure through it instead of throwing, which
    // lets the fallback below run.
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) {
        // An empty path stands for an unknown folder, and HelpFileCandidates then leaves out the
        // places beside the program.
        if (argv0 == nullptr || *argv0 == '\0') return {};
        self = std::filesystem::absolute(argv0, error);
        if (error) return {};
    }
    return self.parent_path();
}

std::string Usage() {
    return "Usage: hypview [FILE] [/ ATTRIBUTE]\n"
           "       hypview --help | --version\n"
           "\n"
           "Shows the help file FILE (quorvent.hlp when none is named) full screen in the terminal;\n"
           "the programs of the QUORVENT suite start it with F1. ATTRIBUTE is the colour of the\n"
           "text, background x 16 + foreground (7 when missing). A file without a folder is looked\n"
           "for in the current folder, then in the installed ../share/quorvent beside hypview.\n"
           "Keys: Up, Down, PgUp, PgDn, Space, Home, End; Right or Tab the next section, Left or\n"
           "Backspace the previous one, a letter the next section starting with it; Esc or q leaves.\n"
           "\n"
           "Environment: NO_COLOR, when set and not empty, draws without colours.\n"
           "\n"
           "Exit status: 0 the file was shown; 1 it was not found or could not be read; 2 a fault,\n"
           "or no terminal.\n"
           "\n" +
           qv::apps::SuiteVersion() + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // This list keeps the program's name at index 0, because ParseViewerArguments starts reading
    // at index 1.
    const std::vector<std::string> arguments(argv, argv + argc);
    // The same list without the program's name, as ReadInformationOption looks at the first
    // element. With argc 0 nothing is skipped, since stepping past the end of an empty vector is
    // undefined.
    const std::vector<std::string> options(arguments.begin() + (argc > 0 ? 1 : 0), arguments.end());
    // Answered before the terminal is looked for, so --help and --version work in a pipe. For any
    // other arguments no value comes back and the viewer starts.
    if (const std::optional<int> answered = qv::apps::AnswerRequest(qv::apps::ReadInformationOption(options),
                                                                    "hypview", Usage(), options, std::cout, std::cerr)) {
        return *answered;
    }
    if (!qv::apps::HaveTerminal()) {
        std::cerr << "hypview needs a terminal\n";
        return qv::apps::kUsageError;
    }
    // The host is local to this block, so it has gone out of scope before the handler writes its
    // message.
    try {
        std::error_code error;
        qv::hypview::HelpFilePlaces places;
        // On failure the path is empty, and HelpFileCandidates then uses the file name as given;
        // the error itself needs no handling.
        places.currentDirectory = std::filesystem::current_path(error);
        places.programDirectory = ProgramDirectory(argc > 0 ? argv[0] : nullptr);

        auto host = qv::platform::MakeTerminalHost(arguments.empty() ? std::string("hypview") : arguments.front());
        // The viewer's own result, 0 or 1, becomes the exit status; 2 is kept for a missing
        // terminal and for exceptions.
        return qv::hypview::RunHelpViewer(*host, arguments, places);
    } catch (const std::exception& e) {
        std::cerr << "hypview: " << e.what() << '\n';
        return 2;
    }
}
