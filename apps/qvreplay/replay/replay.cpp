#include "apps/qvreplay/replay/replay.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <fstream>

#include "apps/programs/suite.h"
#include "platform/headless_host.h"
#include "platform/replay_script.h"
#include "platform/screen_picture.h"

namespace qv::apps {

namespace {

constexpr const char* kUsage = "usage: qvreplay [--trace] [--printer FILE] PROGRAM [SCRIPT]";

platform::Date Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

int RunReplay(const std::vector<std::string>& args, std::istream& standardInput, std::ostream& out, std::ostream& err) {
    platform::HeadlessOptions options;
    options.programs = SuiteProgramNames();
    options.today = Today();
    options.savePicture = platform::SaveScreenPicture;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--trace") {
            options.trace = true;
        } else if (args[i] == "--printer" && i + 1 < args.size()) {
            options.printerFile = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-' && args[i] != "-") {
            err << kUsage << "\n";
            return kReplayUsage;
        } else {
            positional.push_back(args[i]);
        }
    }
    const auto& names = SuiteProgramNames();
    if (positional.empty() || positional.size() > 2 ||
        std::find(names.begin(), names.end(), positional[0]) == names.end()) {
        err << kUsage << "\n";
        return kReplayUsage;
    }

    std::vector<platform::ScriptCommand> script;
    try {
        if (positional.size() == 2 && positional[1] != "-") {
            std::ifstream file(positional[1]);
            if (!file) {
                err << "qvreplay: cannot read " << positional[1] << "\n";
                return kReplayUsage;
            }
            script = platform::ParseScript(file);
        } else {
            script = platform::ParseScript(standardInput);
        }
    } catch (const platform::ScriptError& error) {
        err << "qvreplay: " << error.what() << "\n";
        return kReplayUsage;
    }

    platform::HeadlessHost host(std::move(script), out, options);
    int status = kReplayEnded;
    try {
        std::string program = positional[0];
        while (!program.empty()) {
            RunSuiteProgram(program, host);
            program = host.takeStartedProgram();
        }
        out << "--- end " << host.exitStatus() << "\n";
    } catch (const platform::ScriptExhausted&) {
        status = kReplayScriptRanOut;
    } catch (const platform::ExpectFailed& failure) {
        err << "qvreplay: " << failure.what() << "\n";
        host.printScreenTo(err, "", false);
        status = kReplayExpectFailed;
    } catch (const platform::ScriptError& error) {
        err << "qvreplay: " << error.what() << "\n";
        status = kReplayUsage;
    } catch (const std::exception& fault) {
        err << "qvreplay: the program ended by a fault: " << fault.what() << "\n";
        status = kReplayProgramFault;
    }
    if (status == kReplayEnded) {
        if (const platform::ScriptCommand* left = host.firstCommandLeft()) {
            err << "qvreplay: script line " << left->lineNumber << ": the program ended before '" << left->source
                << "' ran\n";
            status = kReplayCommandsLeft;
        }
    }
    out.flush();
    host.printScreen("final");
    return status;
}

}  // namespace qv::apps
