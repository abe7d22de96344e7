// Report output: the destination dialog, the file and printer outputs, the report heading and
// the end of a report, on the headless host in a fresh working directory.
#include "statistics/report_output.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "database/table/file_names.h"
#include "platform/headless_host.h"
#include "platform/replay_script.h"
#include "platform/run_time_error.h"
#include "platform/screen_text.h"
#include "tests/support/folder_test.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

using shell::ProgramId;
using statistics::ChooseReportDestination;
using statistics::EndReport;
using statistics::ReportHeader;
using statistics::ReportOutput;

std::vector<platform::ScriptCommand> Script(const std::string& text) {
    std::istringstream in(text);
    return platform::ParseScript(in);
}

// The headless host, also noting the line width of every printer job it opens.
class RecordingHost : public platform::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    std::unique_ptr<platform::PrinterJob> openPrinter(int lineWidth) override {
        widths.push_back(lineWidth);
        return HeadlessHost::openPrinter(lineWidth);
    }
    std::vector<int> widths;
};

platform::HeadlessOptions Options(const std::string& printerFile = "printer.out") {
    platform::HeadlessOptions options;
    options.printerFile = printerFile;
    options.today = {1991, 3, 15};
    return options;
}

// One program's session over a scripted host.
struct Program {
    Program(const std::filesystem::path& folder, ProgramId id, const std::string& script,
            platform::HeadlessOptions options = Options())
        : host(Script(script), events, InFolder(folder, std::move(options))), session(host, id) {}
    static platform::HeadlessOptions InFolder(const std::filesystem::path& folder, platform::HeadlessOptions options) {
        options.workingFolder = folder;
        return options;
    }
    std::string row(int r) const { return platform::ScreenRowText(host.screen(), r); }

    std::ostringstream events;
    RecordingHost host;
    shell::Session session;
    ReportOutput output;
};

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ReportOutputTest : public FolderTest {};

TEST_F(ReportOutputTest, OnlyTheSingleLetterFChoosesAFile) {
    struct Case {
        const char* answerLine;
        bool toFile;
    };
    for (const Case& c : {Case{"line f", true}, Case{"line F", true}, Case{"line file", false}, Case{"line P", false},
                          Case{"line", false}, Case{"line  f", false}, Case{"line x", false}}) {
        for (ProgramId id : {ProgramId::GroupComparison, ProgramId::Frequencies}) {
            std::filesystem::remove(directory_ / "out.txt");
            std::filesystem::remove(directory_ / "printer.out");
            Program program(directory_, id, std::string(c.answerLine) + "\nline out.txt\n");
            ChooseReportDestination(program.session, program.output);
            ASSERT_TRUE(program.output.isOpen()) << c.answerLine;
            program.output.writeLine("hello");
            program.output.close();
            EXPECT_FALSE(program.output.isOpen());
            EXPECT_EQ(program.output.reportToFile(), c.toFile ? 1 : 0) << c.answerLine;
            const std::string written = c.toFile ? "out.txt" : "printer.out";
            const std::string untouched = c.toFile ? "printer.out" : "out.txt";
            ASSERT_TRUE(exists(written)) << c.answerLine;
            EXPECT_EQ(readFile(written), "hello\n") << c.answerLine;
            EXPECT_FALSE(exists(untouched)) << c.answerLine;
        }
    }
}

TEST_F(ReportOutputTest, FileIsCreatedUnderTheExactNameAndReplacesAnOldOne) {
    writeFile("REPORT", "an older and much longer report\n");
    Program program(directory_, ProgramId::Frequencies, "line f\nline REPORT\nline F\nline Summary\n");
    ChooseReportDestination(program.session, program.output);
    program.output.write("new ");
    program.output.writeLine("report");
    // A second choice closes the first output before it opens its own.
    ChooseReportDestination(program.session, program.output);
    program.output.writeLine("second");
    program.output.close();
    EXPECT_EQ(readFile("REPORT"), "new report\n");
    EXPECT_EQ(readFile("Summary"), "second\n");
    EXPECT_EQ(FilesIn(directory_), (std::vector<std::string>{"REPORT", "Summary"}));
}

// A report never replaces a table, a missing-value file or the open database: the name is
// asked for again. A new file of such a name, or another existing file, is written as before.
TEST_F(ReportOutputTest, ExistingTablesAndMissingValueFilesAreNeverReplaced) {
    writeFile("STUDY.DBF", "table bytes");
    writeFile("study.mv", "AGE: 99\n");
    writeFile("PEOPLE", "the open database, without an extension");
    writeFile("OLD.TXT", "old report");
    Program program(directory_, ProgramId::GroupComparison, "line f\nline STUDY.DBF\nline study.mv\nline PEOPLE\nline NEW.DBF\n");
    program.session.database.open = true;
    program.session.database.name = "PEOPLE";
    ChooseReportDestination(program.session, program.output);
    program.output.writeLine("report");
    program.output.close();
    EXPECT_EQ(readFile("STUDY.DBF"), "table bytes");
    EXPECT_EQ(readFile("study.mv"), "AGE: 99\n");
    EXPECT_EQ(readFile("PEOPLE"), "the open database, without an extension");
    EXPECT_EQ(readFile("NEW.DBF"), "report\n");
    int refusals = 0;
    for (int r = 1; r <= 25; ++r) refusals += program.row(r) == "That file holds a table; a report is never written over it.";
    EXPECT_EQ(refusals, 3);

    const platform::FileService files(directory_);
    EXPECT_FALSE(statistics::IsProtectedInputFile(files, "OLD.TXT", program.session.database));
    const database::DatabaseState none;
    EXPECT_FALSE(statistics::IsProtectedInputFile(files, "MISSING.DBF", none));
    EXPECT_TRUE(statistics::IsProtectedInputFile(files, "./STUDY.DBF", none));
}

// The open table is named as the dialog builds it ("STUDY.dbf") and opened as the folder names it
// ("STUDY.DBF"): a link or a second name leading to that file is refused like the table itself.
TEST_F(ReportOutputTest, NoNameLeadingToTheOpenTableIsWrittenOver) {
    const std::string table = DbfBytes({{"AGE", 'N', 3}}, {DbfRecord{false, {"41"}}});
    writeFile("STUDY.DBF", table);
    std::filesystem::create_symlink("STUDY.DBF", directory_ / "same.txt");
    std::filesystem::create_hard_link(directory_ / "STUDY.DBF", directory_ / "second");
    Program program(directory_, ProgramId::Frequencies, "line f\nline same.txt\nline second\nline report.txt\n");
    shell::Session& session = program.session;
    session.database.name = "STUDY.dbf";
    const std::optional<std::string> found = database::ResolveExisting(session.host.files(), session.database.name);
    ASSERT_EQ(found, "STUDY.DBF");
    ASSERT_TRUE(session.database.openTable(*found, session.host.files()).isTable);
    ChooseReportDestination(session, program.output);
    program.output.writeLine("report");
    program.output.close();
    EXPECT_EQ(readFile("STUDY.DBF"), table);
    EXPECT_EQ(readFile("report.txt"), "report\n");
    int refusals = 0;
    for (int r = 1; r <= 25; ++r) refusals += program.row(r) == "That file holds a table; a report is never written over it.";
    EXPECT_EQ(refusals, 2);
}

// The whole heading and a body line, to the printer and to a file: the form feed ends only the
// printer report.
TEST_F(ReportOutputTest, GroupComparisonReportWithHeadingAndFormFeedOnThePrinterOnly) {
    const std::string expected =
        "\n"
        "\n"
        "QUORVENT                                                            03-15-1991\n"
        "-------------------------------------------------------------------------------\n"
        "Independent Group Analysis Summary                                   SALES.dbf\n"
        "-------------------------------------------------------------------------------\n"
        "Grouping variable is REGION\n";
    struct Case {
        const char* script;
        const char* file;
        const char* ending;
    };
    for (const Case& c : {Case{"line P\n", "printer.out", "\x0C"}, Case{"line f\nline summary\n", "summary", ""}}) {
        Program program(directory_, ProgramId::GroupComparison, c.script);
        program.session.database.name = "SALES.dbf";
        ChooseReportDestination(program.session, program.output);
        ReportHeader(program.session, program.output, "Independent Group Analysis Summary", true);
        program.output.writeLine("Grouping variable is REGION");
        EndReport(program.session, program.output);
        EXPECT_FALSE(program.output.isOpen());
        EXPECT_EQ(readFile(c.file), expected + c.ending) << c.file;
    }
}

TEST_F(ReportOutputTest, HeadingWithoutDatabaseNameEndsTheTitleLineAfterTheTitle) {
    Program program(directory_, ProgramId::GroupComparison, "line f\nline r\n", [] {
        platform::HeadlessOptions options = Options();
        options.today = {2003, 11, 7};
        return options;
    }());
    program.session.database.name = "SALES.dbf";
    ChooseReportDestination(program.session, program.output);
    ReportHeader(program.session, program.output, "Independent Group Analysis Summary", false);
    program.output.close();
    EXPECT_EQ(readFile("r"),
              "\n\nQUORVENT" + std::string(60, ' ') + "11-07-2003\n" + std::string(79, '-') +
                  "\nIndependent Group Analysis Summary\n" + std::string(79, '-') + "\n");
}

TEST_F(ReportOutputTest, DatabaseNameEndsAtColumn78WhileItLeavesABlankAfterTheTitle) {
    const std::string title = "Repeated Measures Analysis Summary";  // 34 characters
    struct Case {
        std::string name;
        std::string expected;
    };
    const std::string name43(43, 'N');  // title and name 77 characters: one blank between
    const std::string name44(44, 'N');  // 78: no room for a blank at the place, one blank after the title
    const std::string name90(90, 'N');  // longer than a line: one blank after the title
    for (const Case& c : {Case{"SALES.dbf", title + std::string(35, ' ') + "SALES.dbf"},
                          Case{"C:\\DATA\\SALES.dbf", title + std::string(27, ' ') + "C:\\DATA\\SALES.dbf"},
                          Case{name43, title + " " + name43},
                          Case{name44, title + " " + name44},
                          Case{name90, title + " " + name90}}) {
        const std::string line = statistics::ReportTitleLine(title, c.name);
        EXPECT_EQ(line, c.expected) << c.name;
        if (title.size() + c.name.size() <= 77) {
            EXPECT_EQ(line.size(), 78u) << c.name;
            EXPECT_EQ(line.substr(78 - c.name.size()), c.name) << c.name;
        }
    }
}

TEST_F(ReportOutputTest, DateIsMonthDayYearWithHyphens) {
    EXPECT_EQ(statistics::ReportDate({1991, 3, 15}), "03-15-1991");
    EXPECT_EQ(statistics::ReportDate({2024, 12, 1}), "12-01-2024");
    EXPECT_EQ(statistics::ReportDate({1980, 1, 1}), "01-01-1980");
}

TEST_F(ReportOutputTest, EachProgramAsksInItsOwnWords) {
    {
        Program program(directory_, ProgramId::GroupComparison, "line f\nline out.txt\n");
        program.session.console.printLine("left over from the results screen");
        ChooseReportDestination(program.session, program.output);
        EXPECT_EQ(program.row(1), "Choose print to (P)rinter or (F)ile :f");
        EXPECT_EQ(program.row(2), "");
        EXPECT_EQ(program.row(3), "Enter name of output file :out.txt");
        EXPECT_EQ(program.row(25), "Printing...");
        EXPECT_EQ(program.session.console.row(), 25);
        EXPECT_EQ(program.session.console.column(), 12);
    }
    {
        Program program(directory_, ProgramId::Frequencies, "line F\nline out.txt\n");
        program.session.console.printLine("Frequency table");
        ChooseReportDestination(program.session, program.output);
        EXPECT_EQ(program.row(1), "Frequency table");
        EXPECT_EQ(program.row(2), "Choose print to (P)rinter or (F)ile :F");
        EXPECT_EQ(program.row(3), "Enter name of output file:out.txt");
        for (int r = 4; r <= 25; ++r) EXPECT_EQ(program.row(r), "") << r;
    }
}

TEST_F(ReportOutputTest, WideReportsOpenThePrinterWith132Columns) {
    Program program(directory_, ProgramId::Frequencies, "line P\nline\nline f\nline t\n");
    ChooseReportDestination(program.session, program.output, statistics::kWidePrinterWidth);
    ChooseReportDestination(program.session, program.output);
    ChooseReportDestination(program.session, program.output, statistics::kWidePrinterWidth);  // a file
    program.output.close();
    EXPECT_EQ(program.host.widths, (std::vector<int>{132, 80}));
}

// A report to a file stays without a form feed even when the printer was used before it.
TEST_F(ReportOutputTest, EndReportOfAFileAfterAPrinterReport) {
    Program program(directory_, ProgramId::GroupComparison, "line P\nline f\nline f.txt\n");
    ChooseReportDestination(program.session, program.output);
    program.output.writeLine("one");
    EndReport(program.session, program.output);
    ChooseReportDestination(program.session, program.output);
    program.output.writeLine("two");
    EndReport(program.session, program.output);
    EndReport(program.session, program.output);  // already closed: nothing more
    EXPECT_EQ(readFile("printer.out"), "one\n\x0C");
    EXPECT_EQ(readFile("f.txt"), "two\n");
}

void ExpectError(const platform::RunTimeError& error, platform::ErrorCode code, core::Ref ref) {
    EXPECT_EQ(error.code(), code);
    EXPECT_EQ(error.reference(), core::RefNumber(ref));
}

// A file that cannot be created is told in the system's words, with a beep, and the destination
// asked again. (Before, it was a run-time error that ended the program.)
TEST_F(ReportOutputTest, FileThatCannotBeCreatedIsToldAndTheDestinationAskedAgain) {
    std::filesystem::create_directory(directory_ / "folder");
    writeFile("plain", "x");
    struct Case {
        const char* name;
        const char* told;
    };
    for (const Case& c : {Case{"missing/out.txt", "missing/out.txt: No such file or directory"},
                          Case{"plain/out.txt", "plain/out.txt: Not a directory"},
                          Case{"folder", "folder: Is a directory"}}) {
        for (ProgramId id : {ProgramId::GroupComparison, ProgramId::Frequencies}) {
            std::filesystem::remove(directory_ / "good.txt");
            Program program(directory_, id, "line f\nline " + std::string(c.name) + "\nline f\nline good.txt\n");
            ASSERT_TRUE(ChooseReportDestination(program.session, program.output)) << c.name;
            EXPECT_EQ(program.output.reportToFile(), 1);
            program.output.writeLine("report");
            program.output.close();
            EXPECT_EQ(readFile("good.txt"), "report\n") << c.name;
            EXPECT_NE(program.events.str().find("--- beep"), std::string::npos) << c.name;
            // The group comparison's own screen starts with the message, the other's follows the
            // answers already on the screen.
            const int row = id == ProgramId::GroupComparison ? 1 : 4;
            EXPECT_EQ(program.row(row), c.told) << c.name;
            EXPECT_EQ(program.row(row + 1), "Choose print to (P)rinter or (F)ile :f") << c.name;
        }
    }
    EXPECT_FALSE(exists("missing"));
}

// An empty file name cancels the report: nothing is opened, nothing is written.
TEST_F(ReportOutputTest, EmptyFileNameCancelsTheReport) {
    Program program(directory_, ProgramId::GroupComparison, "line f\nline\n");
    int written = 0;
    EXPECT_FALSE(statistics::WriteReport(program.session, program.output, statistics::kNormalPrinterWidth, [&] { ++written; }));
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(program.output.isOpen());
    EXPECT_EQ(FilesIn(directory_), std::vector<std::string>{});
    EXPECT_EQ(program.row(25), "") << "no \"Printing...\" for a cancelled report";
}

TEST_F(ReportOutputTest, ReadOnlyFileCannotBeReplaced) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    writeFile("locked", "old");
    std::filesystem::permissions(directory_ / "locked", std::filesystem::perms::owner_read);
    Program program(directory_, ProgramId::Frequencies, "line f\nline locked\nline f\nline\n");
    EXPECT_FALSE(ChooseReportDestination(program.session, program.output));
    EXPECT_EQ(program.row(4), "locked: Permission denied");
    EXPECT_EQ(readFile("locked"), "old");
}

// A write that fails (a full disk) abandons the report, tells why and asks again; the report is
// then written whole to the new destination.
TEST_F(ReportOutputTest, FailedWriteAsksForTheDestinationAgainAndWritesTheWholeReport) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no always-full device";
    Program program(directory_, ProgramId::GroupComparison, "line f\nline /dev/full\nline f\nline good.txt\n");
    int tries = 0;
    ASSERT_TRUE(statistics::WriteReport(program.session, program.output, statistics::kNormalPrinterWidth, [&] {
        ++tries;
        program.output.writeLine("line one");
        program.output.writeLine("line two");
        EndReport(program.session, program.output);
    }));
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(readFile("good.txt"), "line one\nline two\n");
    EXPECT_EQ(program.row(1), "/dev/full: No space left on device");
    EXPECT_EQ(program.row(25), "Printing...");
}

// The printer's own words are shown, and another destination can be chosen.
TEST_F(ReportOutputTest, PrinterThatCannotBeReachedIsToldWithItsMessage) {
    Program program(directory_, ProgramId::GroupComparison, "line P\nline F\nline out.txt\n", Options("missing/printer.out"));
    ASSERT_TRUE(ChooseReportDestination(program.session, program.output));
    EXPECT_EQ(program.output.reportToFile(), 1);
    EXPECT_EQ(program.row(1), "cannot write the printer file missing/printer.out");
    program.output.close();
    EXPECT_TRUE(exists("out.txt"));
}

// A file this run created and could not write is removed; a file that was there before (a
// device, an older report) is left.
TEST_F(ReportOutputTest, AReportFileThatCouldNotBeWrittenIsRemovedWhenThisRunCreatedIt) {
    std::filesystem::create_symlink("/dev/full", directory_ / "full-link");
    ReportOutput output;
    output.openFile(platform::FileService(directory_), "full-link");
    EXPECT_THROW(output.writeLine("x"), statistics::ReportError);
    output.abandon();
    EXPECT_TRUE(std::filesystem::is_symlink(directory_ / "full-link"));
}

// A real full disk: a small file system of its own (a child process in a mount namespace of its
// own, so nothing is left mounted), filled up. The report file is created, its first write fails,
// and it is removed: no empty report is left behind. Needs the right to mount (root).
TEST_F(ReportOutputTest, AFullDiskLeavesNoEmptyReportBehind) {
    std::filesystem::create_directory(directory_ / "disk");
    const std::string disk = (directory_ / "disk").string();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
            ::_exit(77);
        }
        {
            std::ofstream filler(disk + "/filler", std::ios::binary);
            const std::string block(4096, 'x');
            for (int i = 0; i < 64 && filler; ++i) filler << block;
        }
        ReportOutput output;
        int result = 0;
        try {
            output.openFile(platform::FileService(), disk + "/report.txt");
            if (!std::filesystem::exists(disk + "/report.txt")) result = 3;  // it was created
            output.writeLine(std::string(8192, 'r'));
            result = 4;  // the write did not fail: the disk was not full
        } catch (const statistics::ReportError& error) {
            if (error.code() != platform::ErrorCode::DiskFull) result = 5;
        }
        output.abandon();
        if (result == 0 && std::filesystem::exists(disk + "/report.txt")) result = 6;
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no right to mount a small file system here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3 not created, 4 no failure, 5 not a full disk, 6 left behind";
}

TEST_F(ReportOutputTest, WritingToAClosedOutputIsABadFileNumber) {
    ReportOutput output;
    try {
        output.writeLine("lost");
        ADD_FAILURE() << "no error";
    } catch (const platform::RunTimeError& error) {
        ExpectError(error, platform::ErrorCode::BadFileNameOrNumber, core::Ref::ReportWrite);
    }
}

}  // namespace
}  // namespace qv::testing
