/*
 * Turns a command line into one scripted run and its exit status. Requests for information are
 * answered first, then the arguments are checked and the whole script is parsed, all before a host
 * exists. One host then serves the started program and every program it switches to. Failures
 * during the run arrive as exceptions, each mapped to a status, and a normal end is checked once
 * more for commands that never ran.
 */
#include "apps/qvreplay/replay/replay.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <fstream>
#include <optional>

#include "apps/command_line/command_line.h"
#include "apps/programs/suite.h"
#include "platform/headless_host.h"
#include "platform/replay_script.h"
#include "platform/screen_picture.h"

namespace qv::apps {

namespace {

// The short form, printed on a wrong command line. LongUsage spells out the same synopsis, so a
// new option has to be added to both.
constexpr const char* kUsage = "usage: qvreplay [--trace] [--printer FILE] PROGRAM [SCRIPT]";

// The key names joined with ", ", in lines of at most 88 characters after the first's "Key names: ".
std::string KeyNamesLines() {
    std::string text = "Key names:";
    size_t lineStart = 0;
    const auto& names = platform::ScriptKeyNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // The closing words belong to the last name, so their length counts when the line is
        // measured.
        const std::string word = names[i] + (i + 1 < names.size() ? "," : ", or one character.");
        // The sum is the line so far, a blank and the word: at 80 characters a word of 7, comma
        // included, still fits (80 + 1 + 7 = 88), while one of 8 starts a new line.
        if (text.size() - lineStart + 1 + word.size() > 88) {
            text += "\n ";
            // Points at the blank after the newline, so the newline is not counted. With the blank
            // added before each word, continuation lines are indented by two.
            lineStart = text.size() - 1;
        }
        text += " " + word;
    }
    return text + "\n";
}

// The key names and the version are fetched when the text is built. The commands and exit statuses
// are plain text and must be kept in step with the parser and ReplayStatus by hand.
std::string LongUsage() {
    return std::string("Usage: qvreplay [--trace] [--printer FILE] PROGRAM [SCRIPT]\n"
                       "       qvreplay --help | --version\n"
                       "\n"
                       "Runs the program PROGRAM of the QUORVENT suite (QV21AOV1, QV21CROS or QV21REG) in the\n"
                       "current folder on a headless 80 x 25 screen, driven by the commands of SCRIPT (a file,\n"
                       "or standard input when it is \"-\" or absent), and prints the screens and sounds.\n"
                       "A switch to another program continues in the same run. No terminal is needed.\n"
                       "\n"
                       "Options:\n"
                       "  --trace         print a screen at every wait and silence\n"
                       "  --printer FILE  what the program prints goes to FILE\n"
                       "\n"
                       "Script commands, one a line (\"#\" starts a comment line):\n"
                       "  line TEXT    TEXT and Enter          type TEXT       TEXT without Enter\n"
                       "  key NAME     one key                 typeahead TEXT  TEXT into the keyboard buffer\n"
                       "  screen       print the screen        colours         the screen and its colours\n"
                       "  expect TEXT  stop unless TEXT is on the screen\n"
                       "  snapshot FILE  save the screen as a PNG picture\n"
                       "  pixels X0 Y0 X1 Y1  print a rectangle of the graphics screen\n"
                       ) +
           KeyNamesLines() +
           "\n"
           "Exit status: 0 the program ended and the script ran; 2 a usage or script error;\n"
           "3 the script ran out while the program waited; 4 an expect failed; 5 the program\n"
           "ended before the script did; 6 a fault of the program.\n"
           "\n"
           "See qvreplay(1). " +
           SuiteVersion() + "\n";
}

platform::Date Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 125 and 2 become year 2025, month 3.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// --help and --version end with 0, a wrong option with the command line's usage status.
static_assert(kUsageError == static_cast<int>(ReplayStatus::Usage));

}  // namespace

ReplayStatus RunReplay(const std::vector<std::string>& args, std::istream& standardInput, std::ostream& out, std::ostream& err,
                       const std::filesystem::path& workingFolder) {
    platform::HeadlessOptions options;
    options.workingFolder = workingFolder;
    options.programs = SuiteProgramNames();
    // The date is read once, before the run, and handed to the host with the other options.
    options.today = Today();
    options.savePicture = platform::SaveScreenPicture;
    if (const std::optional<int> answered =
            AnswerRequest(ReadInformationOption(args), "qvreplay", LongUsage(), args, out, err)) {
        // An answered request ends here, before a program name is demanded or a script read. Any
        // status other than 0 becomes Usage.
        return *answered == 0 ? ReplayStatus::Ended : ReplayStatus::Usage;
    }
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--trace") {
            options.trace = true;
        } else if (args[i] == "--printer" && i + 1 < args.size()) {
            // Takes the next argument whatever it looks like, even one that starts with "-". A
            // "--printer" with nothing after it fails this test and falls through to the usage
            // error.
            options.printerFile = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-' && args[i] != "-") {
            err << kUsage << "\n";
            return ReplayStatus::Usage;
        } else {
            // A lone "-" lands here as the name of standard input. Options are recognised
            // anywhere, so "--trace" may also follow the program name.
            positional.push_back(args[i]);
        }
    }
    const auto& names = SuiteProgramNames();
    if (positional.empty() || positional.size() > 2 ||
        std::find(names.begin(), names.end(), positional[0]) == names.end()) {
        err << kUsage << "\n";
        return ReplayStatus::Usage;
    }

    // The script is parsed to its end before the host is made, so a script that does not parse
    // stops the run before any program has started.
    std::vector<platform::ScriptCommand> script;
    try {
        if (positional.size() == 2 && positional[1] != "-") {
            std::ifstream file(positional[1]);
            if (!file) {
                err << "qvreplay: cannot read " << positional[1] << "\n";
                return ReplayStatus::Usage;
            }
            script = platform::ParseScript(file);
        } else {
            script = platform::ParseScript(standardInput);
        }
    } catch (const platform::ScriptError& error) {
        err << "qvreplay: " << error.what() << "\n";
        return ReplayStatus::Usage;
    }

    platform::HeadlessHost host(std::move(script), out, options);
    ReplayStatus status = ReplayStatus::Ended;
    try {
        std::string program = positional[0];
        // An empty name means that no further program was started. The host stays the same across
        // a switch, so the next program goes on with the commands still left in the script.
        while (!program.empty()) {
            RunSuiteProgram(program, host);
            program = host.takeStartedProgram();
        }
        // Reached only when the last program returned normally; an exception skips this line.
        out << "--- end " << host.exitStatus() << "\n";
    } catch (const platform::ScriptExhausted&) {
        status = ReplayStatus::ScriptRanOut;
    } catch (const platform::ExpectFailed& failure) {
        err << "qvreplay: " << failure.what() << "\n";
        // The screen goes to the error stream beside the message, showing what was there when the
        // expected text was not found.
        host.printScreenTo(err, "", false);
        status = ReplayStatus::ExpectFailed;
    } catch (const platform::ScriptError& error) {
        // A script error can also surface while a command runs; it gets the same status as one
        // found in parsing.
        err << "qvreplay: " << error.what() << "\n";
        status = ReplayStatus::Usage;
    } catch (const std::exception& fault) {
        // Handlers are tried in order, so this general one has to stay last; placed higher, it
        // would take over any of the specific types that derive from std::exception.
        err << "qvreplay: the program ended by a fault: " << fault.what() << "\n";
        status = ReplayStatus::ProgramFault;
    }
    // Only a normal end is checked for leftover commands, since every other status already says
    // why the run stopped early.
    if (status == ReplayStatus::Ended) {
        if (const platform::ScriptCommand* left = host.firstCommandLeft()) {
            err << "qvreplay: script line " << left->lineNumber << ": the program ended before '" << left->source
                << "' ran\n";
            status = ReplayStatus::CommandsLeft;
        }
    }
    out.flush();
    // Printed whatever the status, once a host has existed; the earlier returns for usage and
    // parsing errors print no screen.
    host.printScreen("final");
    return status;
}

}  // namespace qv::apps
