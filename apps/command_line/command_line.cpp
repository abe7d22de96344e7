/*
 * Turns the arguments after a command's name into a request and answers the requests that need no
 * screen. A command reads its arguments with ReadProgramArguments or ReadInformationOption and
 * hands the result to AnswerRequest; a status coming back means the command is done, and no value
 * means it goes on to its real work. The usage text is passed in by the caller, and ProgramUsage
 * builds it for the programs of the suite. HaveTerminal is a separate probe, asked once the
 * request is known to be Run, so that help and version also work where there is no terminal.
 */
#include "apps/command_line/command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#ifndef QV_VERSION
#error "QV_VERSION is defined by the build"
#endif

namespace qv::apps {

namespace {

// The comparison is exact: "-h", "--Help" and "--help=x" are ordinary arguments.
bool IsInformationOption(const std::string& argument) { return argument == "--help" || argument == "--version"; }

// The argument a usage error names: the first that is not --help or --version, else the second.
std::string Offending(const std::vector<std::string>& arguments) {
    // For "--help extra" this finds "extra", the argument that made the command line wrong.
    const auto other = std::find_if_not(arguments.begin(), arguments.end(), IsInformationOption);
    if (other != arguments.end()) return *other;
    // Every argument is an information option here, so the surplus one is named: "--help
    // --version" gives "--version".
    return arguments.size() > 1 ? arguments[1] : std::string();
}

// Without a line end, find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The description is inserted into the usage text as it stands, so it carries its own line breaks
// and has none at its end.
struct ProgramDescription {
    const char* name;
    const char* what;
};

constexpr ProgramDescription kPrograms[] = {
    {"QV21AOV1",
     "It compares groups: the single-sample, independent-groups and paired t-tests, one-way\n"
     "and repeated-measures analysis of variance, the Kruskal-Wallis and Mann-Whitney tests,\n"
     "Newman-Keuls comparisons and box-and-whisker plots."},
    {"QV21CROS",
     "It counts: frequency tables, pie charts and pictographs, the goodness-of-fit test,\n"
     "two-way contingency tables with chi-square and Fisher's exact test, printed tables and\n"
     "a three-dimensional bar graph."},
    {"QV21REG",
     "It fits lines: simple and multiple linear regression, Pearson and Spearman\n"
     "correlations, scatter and residual plots and predicted values."},
};

}  // namespace

// QV_VERSION is appended to a std::string, so the build must define it as text, such as a quoted
// literal; a bare number like 2.12 would not compile.
std::string SuiteVersion() { return std::string("QUORVENT ") + QV_VERSION; }

CommandLineRequest ReadProgramArguments(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return CommandLineRequest::Run;
    // Two information options together are refused as well, as neither then stands alone.
    if (arguments.size() > 1) return CommandLineRequest::UsageError;
    // Run from ReadInformationOption means that the single argument was not recognised, which is
    // an error for a command without arguments of its own: "--help" stays Help, "x" becomes
    // UsageError.
    return ReadInformationOption(arguments) == CommandLineRequest::Run ? CommandLineRequest::UsageError
                                                                      : ReadInformationOption(arguments);
}

CommandLineRequest ReadInformationOption(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return CommandLineRequest::Run;
    // Only the first argument counts: "--help x" is Help and the "x" is ignored, while "x --help"
    // is Run.
    if (arguments.front() == "--help") return CommandLineRequest::Help;
    if (arguments.front() == "--version") return CommandLineRequest::Version;
    return CommandLineRequest::Run;
}

std::optional<int> AnswerRequest(CommandLineRequest request, const std::string& command, const std::string& usage,
                                 const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    switch (request) {
        case CommandLineRequest::Run:
            // No value, rather than status 0, tells the caller to carry on instead of exiting.
            return std::nullopt;
        case CommandLineRequest::Help:
            out << usage;
            out.flush();
            return 0;
        case CommandLineRequest::Version:
            out << command << " (" << SuiteVersion() << ")\n";
            out.flush();
            return 0;
        case CommandLineRequest::UsageError:
            // QV21REG started with "x" writes three lines: "QV21REG: unknown argument 'x'", the
            // first line of its usage text, and "Try 'QV21REG --help' for more."
            err << command << ": unknown argument '" << Offending(arguments) << "'\n"
                << FirstLine(usage) << "\nTry '" << command << " --help' for more.\n";
            return kUsageError;
    }
    // Reached only by a value outside the enumeration, since each enumerator returns from the
    // switch.
    return kUsageError;
}

std::string ProgramUsage(const std::string& programName) {
    std::string what = "It is a program of the suite.";  // a name outside the suite
    for (const ProgramDescription& program : kPrograms) {
        // A std::string is compared with a char pointer here, so the characters are compared, case
        // included.
        if (programName == program.name) what = program.what;
    }
    // The first line must remain a complete short usage, because AnswerRequest prints it alone
    // after a usage error.
    return "Usage: " + programName + " [--help | --version]\n"
           "\n" +
           programName + ", a program of the QUORVENT statistics suite.\n" + what +
           "\n"
           "It runs full screen in the terminal it is started from, in the current folder (the\n"
           "working folder), and is started by its name alone: everything else it is told through\n"
           "its menus and the settings files. For scripted runs without a terminal use qvreplay.\n"
           "\n"
           "Options:\n"
           "  --help     print this text and exit\n"
           "  --version  print the version and exit\n"
           "\n"
           "Environment:\n"
           "  QV_GRAPHICS  how charts are shown: kitty, sixel, blocks (braille characters) or\n"
           "               text (the chart's text alone); unset, the terminal is asked\n"
           "  NO_COLOR     when set and not empty, the screen is drawn without colours\n"
           "  PATH         where the other programs and hypview are looked for after the\n"
           "               program's own folder\n"
           "\n"
           "Files in the working folder:\n"
           "  qvent.ini        the default folder of tables, the graphics mode, the colours\n"
           "  QVMENU.INI       the programs of the suite that the menu offers\n"
           "  pass.qvx         the table handed over when switching to another program\n"
           "  NAME.dbf         a table (dBASE III, only ever read)\n"
           "  NAME.mv          the missing-value codes of the table beside it\n"
           "  quorvent.hlp     the help that F1 shows (else the installed one)\n"
           "  screenNN.png     screen pictures saved with F12\n"
           "Reports go to the printer through lp, or to a file named when asked.\n"
           "\n"
           "Exit status:\n"
           "  0    the program ended normally\n"
           "  1    it ended through the general error handler\n"
           "  2    a usage error, no terminal, or a fault of the program\n"
           "  130  interrupted (Ctrl-C)\n"
           "\n"
           "See quorvent(1). " +
           SuiteVersion() + "\n";
}

bool HaveTerminal() {
    // /dev/tty is the controlling terminal itself, so the answer does not depend on whether
    // standard input or output is redirected. It is opened for reading and writing, as a
    // full-screen program needs both.
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// The sentence has no line end; the caller adds it.
std::string NoTerminalSentence(const std::string& command) {
    return command + " needs a terminal; for scripted runs use qvreplay";
}

}  // namespace qv::apps
