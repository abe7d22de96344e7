// hypview FILE / ATTRIBUTE: shows a help file full screen on the terminal.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "apps/hypview/viewer/help_viewer.h"
#include "platform/terminal/terminal_host.h"

namespace {

// The directory of the running program: the kernel's link to it, or argv[0] when that is
// not available.
std::filesystem::path ProgramDirectory(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) {
        if (argv0 == nullptr || *argv0 == '\0') return {};
        self = std::filesystem::absolute(argv0, error);
        if (error) return {};
    }
    return self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    try {
        std::error_code error;
        qv::hypview::HelpFilePlaces places;
        places.currentDirectory = std::filesystem::current_path(error);
        places.programDirectory = ProgramDirectory(argc > 0 ? argv[0] : nullptr);

        auto host = qv::platform::MakeTerminalHost(arguments.empty() ? std::string("hypview") : arguments.front());
        return qv::hypview::RunHelpViewer(*host, arguments, places);
    } catch (const std::exception& e) {
        std::cerr << "hypview: " << e.what() << '\n';
        return 2;
    }
}
