/*
 * Plays random keys into a program of the suite and watches that nothing breaks. It fills a
 * temporary folder with copied demo data and generated tables, takes a byte copy of the table
 * files, then runs the program on a host that supplies the keys. The loop follows switches and
 * restarts ended programs until the host throws KeysSpent or a check fails. A second thread reads
 * the host's last call time and ends the process when it stands still. The outcome, with counts
 * and the failure text, goes back in one report.
 */
#include "tests/random_keys/random_key_run.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include <stdlib.h>

#include "apps/programs/suite.h"
#include "platform/screen_text.h"
#include "tests/support/temporary_folder.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::random_keys {

namespace {

namespace fs = std::filesystem;
using testing::DbfField;
using testing::DbfOptions;
using testing::DbfRecord;

// The host exit status that counts as an end through the error handler; other statuses count as
// normal ends.
constexpr int kErrorEnd = 1;

// The texts the host is given as answers. The lower-case table names match the .DBF files written
// below, so a new table needs its name added here to be typed whole. Among the numbers are a
// reversed list, an empty item, and 1E40, which is beyond the single range.
const std::vector<std::string> kAnswers = {
    // tables, among them the damaged ones and names that are none
    "study", "houses", "survey", "STUDY", "empty", "badver", "cut", "noend", "stars", "norecs", "wide", "many",
    "one", "same", "dir", "nothere", "offset", "extreme",
    // field lists and numbers
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "1,2", "2,3", "3,4,5", "1,2,3", "2,8", "3,4,5,6,7", "1-3",
    "3,1", "1,,2", "0", "12", "99", "130", "-1", "2.5", "0.05", "1E3", "100000", "1E40", "5,5,5,5,5,5,5,5,5,5,5",
    "bar1", "broken", "nothing"};

std::string Numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

// The damaged and awkward tables beside the demo tables.
void WriteAwkwardTables(const fs::path& folder) {
    auto path = [&](const char* name) { return (folder / name).string(); };
    const std::vector<DbfField> groups = {{"GROUP", 'N', 2}, {"SCORE", 'N', 6, 1}, {"NAME", 'C', 8}, {"RATE", 'F', 6, 2}};
    std::vector<DbfRecord> records;
    // Forty records in three groups: r = 1 gives group 2 and score 37.5, r = 3 gives group 1 and
    // score 10.5, since 111 % 101 = 10. The flag is set on records 9, 18, 27 and 36.
    for (int r = 1; r <= 40; ++r) {
        records.push_back({r % 9 == 0, {std::to_string(r % 3 + 1), std::to_string(r * 37 % 101) + ".5",
                                        Numbered("n", r), std::to_string(r % 7)}});
    }
    testing::WriteFile(path("EMPTY.DBF"), "");
    DbfOptions badVersion;
    badVersion.version = 0x30;
    testing::WriteDbf(path("BADVER.DBF"), groups, records, badVersion);
    DbfOptions cut;
    cut.recordCount = 400;
    // A record takes 23 bytes: the deletion mark and fields of 2, 6, 8 and 6. The file therefore
    // stops 7 bytes into its 26th record, while its header announces 400.
    cut.truncateTo = testing::DbfHeaderLength(groups) + 23 * 25 + 7;
    testing::WriteDbf(path("CUT.DBF"), groups, records, cut);
    {
        std::string bytes = testing::DbfBytes(groups, records);
        // Bytes 8 and 9 of a DBF header hold its length, low byte first. One less than the true
        // length leaves out the last header byte, so the records seem to begin one byte early.
        const unsigned header = static_cast<unsigned>(testing::DbfHeaderLength(groups) - 1);
        bytes[8] = static_cast<char>(header & 0xFF);
        bytes[9] = static_cast<char>(header >> 8);
        testing::WriteFile(path("NOEND.DBF"), bytes);
    }
    {
        std::vector<DbfRecord> odd = records;
        const char* texts[] = {"******", "", "abc", "12abc", "-", "1E400", " 7 "};
        // Puts the seven texts in turn into SCORE: stars, blank, letters, digits with letters, a
        // lone sign, a number beyond the double range, and a padded 7. The eighth record starts
        // again with the stars.
        for (size_t r = 0; r < odd.size(); ++r) odd[r].texts[1] = texts[r % std::size(texts)];
        odd[3].texts[0] = "**";
        DbfOptions noEndMark;
        noEndMark.endOfFileMark = false;
        testing::WriteDbf(path("STARS.DBF"), groups, odd, noEndMark);
        testing::WriteFile(path("STARS.MV"), "SCORE: ***\r\nGROUP: 1E400\r\nNAME:n1\r\n");
    }
    testing::WriteDbf(path("NORECS.DBF"), groups, {});
    {
        std::vector<DbfField> wide;
        // 130 columns, with every fifth one (F5, F10 and so on) a character field, so that long
        // field lists and the answer 130 meet a real column. Each row below must supply as many
        // texts as there are fields.
        for (int f = 1; f <= 130; ++f) wide.push_back({Numbered("F", f), f % 5 == 0 ? 'C' : 'N', 3});
        std::vector<DbfRecord> rows;
        for (int r = 1; r <= 12; ++r) {
            DbfRecord row;
            for (int f = 1; f <= 130; ++f) row.texts.push_back(std::to_string((r * f) % 17));
            rows.push_back(row);
        }
        testing::WriteDbf(path("WIDE.DBF"), wide, rows);
    }
    {
        std::vector<DbfRecord> many;
        // 4100 records spread over groups 1 to 12, with scores from 0 to 96.
        for (int r = 1; r <= 4100; ++r) {
            many.push_back({false, {std::to_string(r % 12 + 1), std::to_string(r % 97), "m", std::to_string(r % 5)}});
        }
        testing::WriteDbf(path("MANY.DBF"), groups, many);
    }
    testing::WriteDbf(path("ONE.DBF"), groups, {{false, {"1", "5", "one", "1"}}});
    {
        std::vector<DbfRecord> same;
        // Two groups in which SCORE and RATE are 4 throughout, so there is no spread within or
        // between the groups.
        for (int r = 1; r <= 12; ++r) same.push_back({false, {std::to_string(r % 2 + 1), "4", "s", "4"}});
        testing::WriteDbf(path("SAME.DBF"), groups, same);
    }
    // A folder with a table's name, reached by the answer "dir". It is not a regular file, so
    // GuardedFiles passes over it.
    fs::create_directories(folder / "DIR.DBF");
    // Picture files of the pictograph beside BAR1: too few numbers, and a picture wider than the
    // screen.
    testing::WriteFile(path("BROKEN.IMG"), "3, 10\r\n");
    std::string wide = "42, 10, 8, 640, 8";
    // Forty numbers that all fit a signed 16-bit integer: i = 0 gives -32768 and i = 39 gives
    // 31629 - 32768 = -1139.
    for (int i = 0; i < 40; ++i) wide += ", " + std::to_string(i * 811 % 65536 - 32768);
    testing::WriteFile(path("WIDE.IMG"), wide + "\r\n");
}

// A sound table and typed answers at the edges of what QV21REG holds: years, values near 10^6 with
// small spreads, 19-digit integers, values near 1E37, blanks and texts beyond the single and double
// ranges, more records than the case limits. The table is named in pass.qvx, so that every start
// opens it.
const std::vector<std::string> kRegressionExtremeAnswers = {
    "offsets", "1,2", "2,3", "1,3", "4,5", "5,6", "1,2,3,4,5,6", "3E38", "-3E38,3E38", "1,3E38", "1E38", "-1E38",
    "1E-30", "0,1E30"};

void WriteRegressionExtremeTable(const fs::path& folder) {
    const std::vector<DbfField> fields = {{"YEAR", 'N', 6},       {"LEVEL", 'N', 12, 4}, {"SALES", 'N', 10, 3},
                                          {"SERIAL", 'N', 20},    {"VAST", 'N', 9},      {"ODD", 'N', 8, 2}};
    const char* odd[] = {"1E999", "-1E999", "1E39", "", "3E38", "1E-40", "7"};
    std::vector<DbfRecord> records;
    for (int r = 0; r < 3000; ++r) {
        char level[24], sales[24];
        // Steps of 1/16 are exact in four decimals and, near 10^6, also in single precision. For r
        // = 1 the text is 1000002.3125, which just fills the 12 columns; a larger whole part would
        // not fit.
        std::snprintf(level, sizeof level, "%.4f", 1000000 + (r * 37 % 101) * 0.0625);
        std::snprintf(sales, sizeof sales, "%.3f", 2.5 * (r % 31) + (r * 13 % 7) * 0.4);
        // SALES is blank in every 97th record, beginning with the first. SERIAL stays at 19
        // digits, as at most 1.6E15 is added, and below the 64-bit limit. ODD keeps each text for
        // three records before it moves on.
        records.push_back({false,
                           {std::to_string(1990 + r % 31), level, r % 97 == 0 ? "" : sales,
                            std::to_string(1234567890123456789LL + r % 17 * 100000000000000LL),
                            std::to_string(1 + r % 9) + "E37", odd[r / 3 % std::size(odd)]}});
    }
    testing::WriteDbf((folder / "OFFSETS.DBF").string(), fields, records);
    testing::WriteFile((folder / "pass.qvx").string(), "OFFSETS.DBF\r\n");
}

// Sound tables as real data give them: years, values near 10^6 and 10^4 with small spreads, blank fields; values
// near and beyond the single and double ranges (1E20, 1E38, 1E39, 1E999), a field of one value.
void WriteRealDataTables(const fs::path& folder) {
    const std::vector<DbfField> offset = {{"YEAR", 'N', 4}, {"LEVEL", 'N', 12, 3}, {"GROUP", 'C', 2}, {"SMALL", 'N', 8, 1}};
    std::vector<DbfRecord> rows;
    for (int r = 0; r < 60; ++r) {
        // Built from text, so the decimals are exactly those written: r = 1 gives 1000002.125,
        // because 7919 % 13 = 2. Records 4, 15, 26 and so on are blank.
        const std::string level = r % 11 == 4 ? "" : std::to_string(1000000 + (r * 7919) % 13) + "." + std::to_string(r % 10) + "25";
        const std::string small = r % 13 == 6 ? "" : std::to_string(10000 + (r * 31) % 3) + "." + std::to_string((r * 7) % 10);
        rows.push_back({false, {std::to_string(1990 + r % 31), level, r % 3 == 0 ? "a" : "b", small}});
    }
    testing::WriteDbf((folder / "OFFSET.DBF").string(), offset, rows);
    const std::vector<DbfField> extreme = {{"GROUP", 'N', 2}, {"HUGE", 'N', 8}, {"TIED", 'N', 3}, {"MIXED", 'N', 8}};
    const char* huge[] = {"1E20", "3E20", "1E38", "-1E30", "2E20", "1E39", "1E999", ""};
    const char* mixed[] = {"1.1", "1.1", "1.1", "-3E38", "3E38", "1E-30", "", "7"};
    std::vector<DbfRecord> extremes;
    // GROUP changes with each record and MIXED with each fourth, so over the 32 records each group
    // meets all eight MIXED texts once. HUGE repeats after eight records, so a group sees only two
    // of its texts: group 1 gets 1E20 and 2E20.
    for (int r = 0; r < 32; ++r) {
        extremes.push_back({false, {std::to_string(r % 4 + 1), huge[r % 8], "4", mixed[(r / 4) % 8]}});
    }
    testing::WriteDbf((folder / "EXTREME.DBF").string(), extreme, extremes);
}

bool IsGuarded(const fs::path& file) {
    std::string extension = file.extension().string();
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold. Upper case makes .dbf and .DBF count alike.
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension == ".DBF" || extension == ".MV";
}

std::string ReadBytes(const fs::path& file) {
    // Binary mode keeps line ends and control bytes as they are on every platform, which the byte
    // comparison relies on. An empty file gives an empty string.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The tables and missing-value files of the folder, by name.
std::map<std::string, std::string> GuardedFiles(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // Looks at the top level of the folder only. Printer output, pictures and pass.qvx are left
    // out by their extensions, so the programs may write or delete them.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && IsGuarded(entry.path())) {
            files[entry.path().filename().string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

// What changed among the guarded files; empty when nothing did.
std::string ChangedFiles(const fs::path& folder, const std::map<std::string, std::string>& before) {
    std::string changes;
    const auto now = GuardedFiles(folder);
    // Goes through the earlier files, so a missing or altered one is named, while a file that has
    // appeared since is not reported.
    for (const auto& [name, bytes] : before) {
        const auto found = now.find(name);
        if (found == now.end()) {
            changes += " " + name + " is gone;";
        } else if (found->second != bytes) {
            changes += " " + name + " was changed;";
        }
    }
    return changes;
}

// The row of the screen that holds the error handler's line.
std::string ErrorLine(const platform::TextScreen& screen) {
    // Searches from the bottom row up, so the lowest labelled row wins. The whole row is returned
    // and serves as the key in the report's errorLines; without a match, the fixed text below
    // groups such ends together.
    for (int row = platform::TextScreen::kRows; row >= 1; --row) {
        const std::string text = platform::ScreenRowText(screen, row);
        for (const char* label : {"-->ERROR ... REF:", "ERROR,  REFERENCE:", "ERROR, REFERENCE:"}) {
            if (text.find(label) != std::string::npos) return text;
        }
    }
    return "(no error line on the screen)";
}

// Ends the process when the program stops calling the host for this long: a loop that neither
// waits nor draws.
class Watchdog {
public:
    // The thread keeps a reference to the host, so the host must outlive this object. The
    // comparison needs lastCall to be in milliseconds of the steady clock: a limit of 60 s trips
    // once the gap passes 60000.
    Watchdog(const RandomKeyHost& host, std::chrono::seconds limit, std::string context)
        : thread_([this, &host, limit, context] {
              while (!stop_.load()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch()).count();
                  if (now - host.lastCall().load() > limit.count() * 1000) {
                      std::fprintf(stderr, "random keys: %s: no call into the host for %lld s: the program hangs\n",
                                   context.c_str(), static_cast<long long>(limit.count()));
                      // The stuck program cannot be unwound from this thread, so the process ends
                      // at once. No destructors run, that of the temporary folder included.
                      std::_Exit(70);
                  }
              }
          }) {}
    ~Watchdog() {
        // The flag must be set before the join, or the join would never return. The thread sees it
        // after its current sleep, so this can take about 200 ms.
        stop_.store(true);
        thread_.join();
    }

private:
    // Must stay declared before thread_: members are initialised in this order, and the thread
    // reads the flag as soon as it starts.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

RunReport RunRandomKeys(const RunOptions& options) {
    RunReport report;
    // Declared before the host, so it is destroyed after it and outlasts the host's use of
    // printer.out and the working folder.
    const qv::testing::TemporaryFolder folder("random-keys");
    fs::copy(options.dataDirectory, folder.path(), fs::copy_options::recursive);
    // Clears any pass.qvx that came with the demo data. This has to precede
    // WriteRegressionExtremeTable, which writes its own.
    fs::remove(folder.path() / "pass.qvx");
    if (options.awkwardTables) WriteAwkwardTables(folder.path());
    std::vector<std::string> answers = kAnswers;
    if (options.regressionExtremes) {
        WriteRegressionExtremeTable(folder.path());
        answers.insert(answers.end(), kRegressionExtremeAnswers.begin(), kRegressionExtremeAnswers.end());
    }
    if (options.awkwardTables || options.realDataTables) WriteRealDataTables(folder.path());
    // Taken once all tables are written and before any program runs, so that the generated ones
    // are guarded too.
    const auto guarded = GuardedFiles(folder.path());

    const std::string context = options.program + " seed " + std::to_string(options.seed);
    RandomKeyHost host(options.seed, options.keys, answers, options.bounds, (folder.path() / "printer.out").string(),
                       options.trace);
    host.setWorkingFolder(folder.path());
    // Adds the host's recent keys and the whole screen to the message, so it must be called while
    // the host still shows the state that failed.
    auto fail = [&](const std::string& what) {
        report.passed = false;
        report.failure = context + ", after " + std::to_string(host.keysTyped()) + " keys: " + what +
                         "\nlast keys: " + host.recentKeys() + "\nscreen:\n";
        for (int row = 1; row <= platform::TextScreen::kRows; ++row) {
            report.failure += platform::ScreenRowText(host.screen(), row) + "\n";
        }
    };

    {
        // Lives only in this block, so the thread is joined before the final checks below, where
        // no host calls are expected.
        Watchdog watchdog(host, options.secondsWithoutHostCall, context);
        std::string program = options.program;
        try {
            // Has no end condition of its own: it is left by a failed check or by an exception,
            // KeysSpent being the ordinary way out.
            for (;;) {
                // Counts switches as well: a start, one switch and an end give 2 starts, 1 switch
                // and 1 end.
                ++report.starts;
                if (options.trace) *options.trace << "program " << program << "\n";
                if (!apps::RunSuiteProgram(program, host)) {
                    fail("a switch to " + program + ", which the suite does not have");
                    break;
                }
                if (const std::string changes = ChangedFiles(folder.path(), guarded); !changes.empty()) {
                    fail("files changed:" + changes);
                    break;
                }
                // A name here means the program handed over to another one. That is no end, so the
                // exit status is not looked at and the new program runs next.
                const std::string next = host.takeStartedProgram();
                if (!next.empty()) {
                    ++report.switches;
                    program = next;
                    continue;
                }
                if (host.exitStatus() == kErrorEnd) {
                    ++report.errorEnds;
                    RunReport::ErrorEnd& end = report.errorLines[ErrorLine(host.screen())];
                    // Keeps the keys of the first end with this line only; later ones just raise
                    // the count.
                    if (end.count++ == 0) end.keysBefore = host.recentKeys();
                } else {
                    ++report.normalEnds;
                }
                program = options.program;  // the user starts it again
                // QV21REG deletes pass.qvx at its start: named again, every start opens the table.
                if (options.regressionExtremes) testing::WriteFile((folder.path() / "pass.qvx").string(), "OFFSETS.DBF\r\n");
            }
        } catch (const KeysSpent&) {
        } catch (const HostWatchFailure& failure) {
            fail(failure.what());
        } catch (const std::exception& fault) {
            fail(std::string("a fault escaped the program: ") + fault.what());
        }
    }
    report.keysTyped = host.keysTyped();
    // KeysSpent leaves a program in the middle and skips the check in the loop, so the files are
    // compared once more. After a failure this is left out, which keeps the first message.
    if (report.passed) {
        if (const std::string changes = ChangedFiles(folder.path(), guarded); !changes.empty()) {
            fail("files changed:" + changes);
        }
    }
    return report;
}

}  // namespace qv::random_keys
