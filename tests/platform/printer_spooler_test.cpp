#include "platform/terminal/spooler_printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/run_time_error.h"
#include "tests/support/temporary_folder.h"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

// A temporary folder put first on PATH, where the tests place their own `lp`.
class FakeSpooler : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", (folder_.path().string() + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath_.c_str(), 1);
    }

    void installSpooler(const std::string& body) {
        const fs::path script = folder_ / "lp";
        std::ofstream(script) << "#!/bin/sh\n" << body;
        ::chmod(script.c_str(), 0755);
    }

    std::string read(const std::string& name) const {
        std::ifstream file(folder_ / name, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Runs a whole job and returns the error it ended with (the code is 0 when none).
    RunTimeError printRefused(int width, const std::string& bytes) {
        try {
            auto job = OpenSpoolerJob(width);
            job->write(bytes);
            job->close();
        } catch (const RunTimeError& error) {
            return error;
        }
        ADD_FAILURE() << "the job was not refused";
        return RunTimeError(static_cast<ErrorCode>(0));
    }

    qv::testing::TemporaryFolder folder_{"lp"};
    std::string oldPath_;
};

TEST_F(FakeSpooler, JobReachesTheSpoolerByteForByte) {
    installSpooler("cat > \"$(dirname \"$0\")/job\"\necho \"$@\" > \"$(dirname \"$0\")/args\"\necho request id is fake-1\n");
    const std::string report = std::string("Line one\r\n\xb3 box \xc4\r\n\f", 21);
    auto job = OpenSpoolerJob(80);
    job->write(report.substr(0, 10));
    job->write(report.substr(10));
    job->close();
    EXPECT_EQ(read("job"), report);
    EXPECT_EQ(read("args"), "\n");
}

TEST_F(FakeSpooler, WideJobAsksForSeventeenCharactersAnInch) {
    installSpooler("cat > /dev/null\necho \"$@\" > \"$(dirname \"$0\")/args\"\n");
    auto job = OpenSpoolerJob(132);
    job->write("x\r\n");
    job->close();
    EXPECT_EQ(read("args"), "-o cpi=17\n");
}

TEST_F(FakeSpooler, RefusalCarriesTheSpoolersFirstLine) {
    installSpooler("cat > /dev/null\necho >&2\necho 'lp: Error - no default destination available.  ' >&2\necho more >&2\nexit 1\n");
    const RunTimeError error = printRefused(80, "report\r\n");
    EXPECT_EQ(error.code(), ErrorCode::DeviceUnavailable);
    EXPECT_EQ(error.deviceMessage(), "lp: Error - no default destination available.");
}

TEST_F(FakeSpooler, SpoolerThatQuitsAtOnceDoesNotKillTheProgram) {
    // It reads nothing, so a large job runs into a closed pipe (EPIPE, SIGPIPE held back).
    installSpooler("echo 'lp: The printer or class does not exist.' >&2\nexit 1\n");
    const RunTimeError error = printRefused(80, std::string(1 << 20, 'x'));
    EXPECT_EQ(error.code(), ErrorCode::DeviceUnavailable);
    EXPECT_EQ(error.deviceMessage(), "lp: The printer or class does not exist.");
}

TEST_F(FakeSpooler, SilentFailureIsStillReported) {
    installSpooler("cat > /dev/null\nexit 3\n");
    const RunTimeError error = printRefused(80, "x");
    EXPECT_EQ(error.code(), ErrorCode::DeviceUnavailable);
    EXPECT_EQ(error.deviceMessage(), "lp ended with status 3");
}

TEST_F(FakeSpooler, MissingSpooler) {
    ::setenv("PATH", folder_.path().c_str(), 1);  // holds no lp
    const RunTimeError error = printRefused(80, "x");
    EXPECT_EQ(error.code(), ErrorCode::DeviceUnavailable);
    EXPECT_EQ(error.deviceMessage(), "lp: command not found");
}

TEST_F(FakeSpooler, RefusedJobReportsOnce) {
    installSpooler("echo 'lp: refused' >&2\nexit 1\n");
    auto job = OpenSpoolerJob(80);
    EXPECT_THROW(
        {
            job->write(std::string(1 << 20, 'x'));
            job->close();
        },
        RunTimeError);
    EXPECT_NO_THROW(job->close());
}

// An lp that is not on PATH is told when the job is opened, before a byte is sent.
TEST_F(FakeSpooler, MissingSpoolerIsToldAtOnce) {
    ::setenv("PATH", folder_.path().c_str(), 1);
    try {
        OpenSpoolerJob(80);
        ADD_FAILURE() << "the job opened";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.deviceMessage(), "lp: command not found");
    }
}

// What the terminal is asked to do while the spooler keeps the program waiting.
class RecordingWait : public SpoolerWait {
public:
    explicit RecordingWait(bool pressEsc) : pressEsc_(pressEsc) {}
    void longWait() override { calls += "told;"; }
    bool abandonRequested(int milliseconds) override {
        EXPECT_GT(milliseconds, 0);
        ++polls;
        return pressEsc_;
    }
    void waitOver() override { calls += "over;"; }
    std::string calls;
    int polls = 0;

private:
    bool pressEsc_;
};

// Whether the process runs: it exists and is not a zombie (a killed orphan waits for a parent
// that reaps it, which in a container may be never).
bool Running(const std::string& pidText) {
    const int pid = std::atoi(pidText.c_str());
    if (pid <= 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// A spooler still at work after a second is told; Esc then ends it and all it started, and the
// job fails as abandoned.
TEST_F(FakeSpooler, EscAbandonsASpoolerThatKeepsTheProgramWaiting) {
    installSpooler("cat > /dev/null\nsleep 60 &\necho $! > \"$(dirname \"$0\")/sleeper\"\nwait\n");
    RecordingWait wait(true);
    auto job = OpenSpoolerJob(80, &wait);
    job->write("report\r\n");
    const auto start = std::chrono::steady_clock::now();
    try {
        job->close();
        ADD_FAILURE() << "the job was not abandoned";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code(), ErrorCode::DeviceUnavailable);
        EXPECT_EQ(error.deviceMessage(), "Printing abandoned: the job was ended with Esc");
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(kSpoolerWaitToldAfterMilliseconds));
    EXPECT_LT(waited, std::chrono::seconds(30));
    EXPECT_EQ(wait.calls, "told;over;");
    EXPECT_EQ(wait.polls, 1);
    const std::string sleeper = read("sleeper");
    ASSERT_FALSE(sleeper.empty());
    for (int i = 0; i < 100 && Running(sleeper); ++i) ::usleep(10000);
    EXPECT_FALSE(Running(sleeper)) << "what the spooler started still runs";
    EXPECT_NO_THROW(job->close());  // reported once
}

// A slow spooler that finishes by itself: told, then the notice is taken away, and the job is
// printed. A quick one is never told.
TEST_F(FakeSpooler, SlowSpoolerIsToldAndStillPrints) {
    installSpooler("cat > \"$(dirname \"$0\")/job\"\nsleep 1.5\n");
    RecordingWait wait(false);
    auto job = OpenSpoolerJob(80, &wait);
    job->write("report\r\n");
    job->close();
    EXPECT_EQ(read("job"), "report\r\n");
    EXPECT_EQ(wait.calls, "told;over;");
    EXPECT_GT(wait.polls, 0);

    installSpooler("cat > /dev/null\n");
    RecordingWait quick(true);
    auto fast = OpenSpoolerJob(80, &quick);
    fast->write("x");
    fast->close();
    EXPECT_EQ(quick.calls, "");
}

// A spooler that reads nothing keeps a large job waiting on a full pipe: told, and Esc there
// abandons it too.
TEST_F(FakeSpooler, EscAbandonsAJobWaitingOnAFullPipe) {
    installSpooler("sleep 60\n");
    RecordingWait wait(true);
    auto job = OpenSpoolerJob(80, &wait);
    EXPECT_THROW(job->write(std::string(1 << 20, 'x')), RunTimeError);
    EXPECT_EQ(wait.calls, "told;over;");
}

}  // namespace
}  // namespace qv::platform
