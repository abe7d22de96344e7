// The contract of the headless host and the scripted runner that scenario tests rely on.
#include "platform/headless_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/code_page_437.h"
#include "platform/replay_script.h"
#include "platform/run_time_error.h"
#include "platform/screen_text.h"
#include "tests/support/temporary_folder.h"

namespace qv::platform {
namespace {

std::vector<ScriptCommand> Script(const std::string& text) {
    std::istringstream in(text);
    return ParseScript(in);
}

TEST(ReplayScript, ParsesEveryCommand) {
    const auto commands = Script("# comment\n\nline  two blanks \nline\ntype ab\nkey F10\nkey PgDn\nkey x\n"
                                 "typeahead yz\nscreen\ncolours\nexpect Some text\nsnapshot out.png\nline é\n");
    ASSERT_EQ(commands.size(), 12u);
    using Kind = ScriptCommand::Kind;
    // "line" hands over everything after its one blank, trailing blanks kept, then Enter.
    EXPECT_EQ(commands[0].kind, Kind::Line);
    EXPECT_EQ(commands[0].keys.size(), 13u);  // " two blanks " and Enter
    EXPECT_EQ(commands[0].keys.front(), CharacterKey(' '));
    EXPECT_EQ(commands[0].keys.back(), keys::Enter);
    EXPECT_EQ(commands[1].keys, std::vector<Key>{keys::Enter});
    EXPECT_EQ(commands[2].keys.size(), 2u);
    EXPECT_EQ(commands[3].keys, std::vector<Key>{keys::F10});
    EXPECT_EQ(commands[4].keys, std::vector<Key>{keys::PgDn});
    EXPECT_EQ(commands[5].keys, std::vector<Key>{CharacterKey('x')});
    EXPECT_EQ(commands[6].kind, Kind::Typeahead);
    EXPECT_EQ(commands[9].text, "Some text");
    EXPECT_EQ(commands[10].kind, Kind::Snapshot);
    // Typed text becomes code page 437: é is 130.
    EXPECT_EQ(Script("line é\n")[0].keys.front(), CharacterKey(130));
}

TEST(ReplayScript, UnknownCommandsAndKeysNameTheirLine) {
    EXPECT_THROW(Script("screen\nfrobnicate\n"), ScriptError);
    try {
        Script("screen\nkey Hyper\n");
        FAIL();
    } catch (const ScriptError& error) {
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos);
    }
}

class Host : public ::testing::Test {
protected:
    HeadlessHost make(const std::string& script, bool trace = false) {
        HeadlessOptions options;
        options.trace = trace;
        return HeadlessHost(Script(script), out_, options);
    }
    std::ostringstream out_;
};

TEST_F(Host, APollGetsTheNextScriptKeyOnlyAfterFindingTheKeyboardEmpty) {
    HeadlessHost host = make("type ab\n");
    EXPECT_FALSE(host.pollKey());  // a discard of waiting keys ends here, taking nothing
    EXPECT_EQ(host.pollKey(), CharacterKey('a'));
    EXPECT_FALSE(host.pollKey());
    EXPECT_EQ(host.pollKey(), CharacterKey('b'));
    // The screen changed since the keyboard was last found empty: a new discard finds it empty.
    EXPECT_FALSE(host.pollKey());
    host.screen().put('x');
    EXPECT_FALSE(host.pollKey());
    EXPECT_THROW(host.pollKey(), ScriptExhausted);
}

TEST_F(Host, ALineReadTakesItsKeysAtOnce) {
    HeadlessHost host = make("line hi\nscreen\n", true);
    EXPECT_EQ(host.waitKey(WaitReason::Line), CharacterKey('h'));
    EXPECT_EQ(host.waitKey(WaitReason::Line), CharacterKey('i'));
    EXPECT_EQ(host.waitKey(WaitReason::Line), keys::Enter);
    // One traced wait for the whole line; the screen command waits for the next wait.
    EXPECT_EQ(out_.str().find("=== screen (wait for line)"), 0u);
    EXPECT_EQ(out_.str().find("=== screen text"), std::string::npos);
    EXPECT_THROW(host.waitKey(WaitReason::Key), ScriptExhausted);
    EXPECT_NE(out_.str().find("=== screen text"), std::string::npos);
}

TEST_F(Host, TypeaheadIsInTheBufferAtTheNextSilence) {
    HeadlessHost host = make("typeahead xy\nscreen\nkey z\n");
    host.silence(6);
    EXPECT_EQ(out_.str(), "--- silence 6 s\n");  // the screen command waits for a key wait
    EXPECT_EQ(host.pollKey(), CharacterKey('x'));
    EXPECT_EQ(host.pollKey(), CharacterKey('y'));
    EXPECT_FALSE(host.pollKey());
    EXPECT_EQ(host.pollKey(), CharacterKey('z'));
    EXPECT_NE(out_.str().find("=== screen"), std::string::npos);
}

TEST_F(Host, EventsAndVirtualTime) {
    HeadlessHost host = make("");
    host.beep();
    host.tone(100, 1);
    host.silence(2.25);
    host.runCommand({"hypview", "quorvent.hlp", "/", "7"});
    EXPECT_EQ(out_.str(), "--- beep\n--- tone 100 Hz 1 ticks\n--- silence 2.25 s\n--- help hypview quorvent.hlp / 7\n");
    EXPECT_NEAR(host.ticks(), 1 + 2.25 * 18.2, 1e-9);
}

TEST_F(Host, ExpectLooksAtTheScreenAsPrinted) {
    HeadlessHost host = make("expect \xE2\x94\x82 box\nexpect nowhere\n");
    host.screen().write(std::string(1, cp437::kVertical) + " box");
    EXPECT_THROW(host.waitKey(WaitReason::Key), ExpectFailed);
}

TEST_F(Host, StartsOnlyKnownProgramsMatchingCaseLast) {
    HeadlessOptions options;
    options.programs = {"QV21CROS"};
    HeadlessHost host(Script(""), out_, options);
    EXPECT_FALSE(host.startProgram("QV21XXX"));
    EXPECT_TRUE(host.startProgram("qv21cros"));
    EXPECT_EQ(host.takeStartedProgram(), "QV21CROS");
    EXPECT_EQ(host.takeStartedProgram(), "");
    EXPECT_EQ(out_.str(), "--- start QV21CROS\n");
}

}  // namespace
}  // namespace qv::platform

namespace qv::platform {
namespace {

HeadlessOptions PrinterOptions(const qv::testing::TemporaryFolder& folder, const std::string& printerFile) {
    HeadlessOptions options;
    options.workingFolder = folder.path();
    options.printerFile = printerFile;
    return options;
}

std::optional<ErrorCode> PrinterErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunTimeError& error) {
        return error.code();
    }
    return std::nullopt;
}

// The printer file of a run: the first job empties it, the later ones add to it, and every byte
// reaches it, those of a job left without closing too.
TEST(HeadlessPrinter, TheJobsOfARunFillOneFile) {
    const qv::testing::TemporaryFolder folder("printer");
    folder.write("printer.out", "an older run");
    std::ostringstream out;
    HeadlessHost host(Script(""), out, PrinterOptions(folder, "printer.out"));
    const std::string large(20000, 'x');
    std::unique_ptr<PrinterJob> first = host.openPrinter(80);
    first->write("first\n");
    first->write(large);
    first->close();
    host.openPrinter(80)->write("unclosed\n");
    std::unique_ptr<PrinterJob> third = host.openPrinter(132);
    third->write("third\n");
    third->close();
    std::ifstream file(folder / "printer.out", std::ios::binary);
    const std::string printed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(printed, "first\n" + large + "unclosed\nthird\n");
}

// A printer that cannot take the bytes: a short job fails when it is closed, a long one as soon
// as a block is written and from then on; a printer file that cannot be made is no printer.
TEST(HeadlessPrinter, AFailingPrinterIsADeviceFault) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no always-full device";
    const qv::testing::TemporaryFolder folder("printer");
    std::ostringstream out;
    HeadlessHost full(Script(""), out, PrinterOptions(folder, "/dev/full"));
    std::unique_ptr<PrinterJob> shortJob = full.openPrinter(80);
    EXPECT_EQ(PrinterErrorOf([&] { shortJob->write("a line\n"); }), std::nullopt);
    EXPECT_EQ(PrinterErrorOf([&] { shortJob->close(); }), ErrorCode::DeviceFault);
    std::unique_ptr<PrinterJob> longJob = full.openPrinter(80);
    EXPECT_EQ(PrinterErrorOf([&] { longJob->write(std::string(20000, 'x')); }), ErrorCode::DeviceFault);
    EXPECT_EQ(PrinterErrorOf([&] { longJob->write("more"); }), ErrorCode::DeviceFault);
    EXPECT_EQ(PrinterErrorOf([&] { longJob->close(); }), ErrorCode::DeviceFault);

    HeadlessHost nowhere(Script(""), out, PrinterOptions(folder, "no-folder/printer.out"));
    EXPECT_EQ(PrinterErrorOf([&] { nowhere.openPrinter(80); }), ErrorCode::DeviceUnavailable);
}

}  // namespace
}  // namespace qv::platform
