// Report output: the printer-or-file choice of every printed report, the one text output a
// report is written to, the heading of the group-comparison reports and the end of a report.
//
// A report output is owned by the program's own state and is open only while a report is being
// written (the frequencies program keeps a table report open across a prompt). Every failure of
// the file or the printer is a ReportError carrying the reference of the report step that failed
// (file, printer, write, close) and the system's words (the file's name and the operating
// system's message, or what the printer said). WriteReport turns such a failure into the
// destination question asked again; elsewhere it is an ordinary run-time error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/host.h"
#include "shell/services/session.h"

namespace qv::statistics {

// A failure of the report's file or printer.
class ReportError : public platform::RunTimeError {
public:
    using RunTimeError::RunTimeError;
};

// Printer line widths: the normal page, and the wide page of a table report with many columns.
constexpr int kNormalPrinterWidth = 80;
constexpr int kWidePrinterWidth = 132;

class ReportOutput {
public:
    ReportOutput() = default;
    // An output still open is closed without reporting errors (a printer job is handed over to
    // the printer as it stands).
    ~ReportOutput();
    ReportOutput(const ReportOutput&) = delete;
    ReportOutput& operator=(const ReportOutput&) = delete;

    // Each first closes the output if it is open. The file is created, or replaced when it
    // exists, under `name` exactly as given, in the working folder of `files`: no directory and
    // no extension are added (a link at the name is followed: the user named it). A file that
    // this opening created is removed again when a write to it fails, unless keepOnFailure() was
    // called since.
    void openFile(const platform::FileService& files, const std::string& name);
    void openPrinter(platform::Host& host, int lineWidth = kNormalPrinterWidth);

    bool isOpen() const { return destination_ != Destination::Closed; }
    // 1 when the last destination chosen is a file, 0 for the printer (also before any choice);
    // it stays as it is when the output is closed.
    int16_t reportToFile() const { return reportToFile_; }

    // The text and a line end ("\n").
    void writeLine(std::string_view text = {});
    // The text without a line end.
    void write(std::string_view text);
    // The form-feed character (code 12), without a line end.
    void writeFormFeed();
    // Closes the output; nothing happens when it is closed already. The output counts as closed
    // even when closing fails.
    void close();
    // Closes the output without reporting errors, removing a file this opening created (the
    // report was not written).
    void abandon();
    // From now on a failed write leaves the file as it is (a report that holds a printed table).
    void keepOnFailure() { removeOnFailure_ = false; }

private:
    enum class Destination { Closed, File, Printer };

    Destination destination_ = Destination::Closed;
    int16_t reportToFile_ = 0;
    platform::WritableFile file_;
    platform::FileService files_;  // where the file is
    std::string fileName_;
    bool removeOnFailure_ = false;
    std::unique_ptr<platform::PrinterJob> printer_;
};

// The destination dialog: asks "Choose print to (P)rinter or (F)ile :"; only the single letter F
// or f chooses a file, whose name is then asked for; any other answer (P, an empty answer, the
// word "file") chooses the printer. The printer job is opened for lines of `printerWidth`
// characters (kWidePrinterWidth for a wide table report).
//
// Group comparison: a screen reset first, an empty line before "Enter name of output file :",
// and, once the output is open, "Printing..." on a blanked row 25. The other programs ask
// "Enter name of output file:" with no empty line before it and print nothing after.
//
// A report is never written over the suite's input: a name that is an existing table (.dbf), a
// missing-value file (.mv) or the open database is refused with one line, and the name asked
// for again. An empty file name cancels the report: false, nothing is open. A file or printer
// that cannot be opened is told in the system's words with a beep, and the destination asked
// again. `problem`, when not empty, is such a message of an earlier try, shown first.
bool ChooseReportDestination(shell::Session& session, ReportOutput& output,
                             int printerWidth = kNormalPrinterWidth, std::string_view problem = {});

// A whole report: the destination (as above), then `write`, which writes the report to the
// output and ends it as the report ends. When the file or the printer fails meanwhile, the
// output is abandoned, the failure told and the destination asked again, and the report
// written anew. False when the user cancelled it.
bool WriteReport(shell::Session& session, ReportOutput& output, int printerWidth,
                 const std::function<void()>& write);

// The heading of a group-comparison report: two empty lines; "QUORVENT" with the date
// (month-day-year, as 03-15-1991) from column 69; a line of 79 "-"; the title, followed, when
// `withDatabaseName`, by the database name ending at column 78; a line of 79 "-".
void ReportHeader(shell::Session& session, ReportOutput& output, std::string_view title, bool withDatabaseName);

// The title line of the heading. The name starts at column 79 - its length, so that it ends at
// column 78, when that leaves at least one blank after the title (title and name together at
// most 77 characters); otherwise it follows the title after one blank and the line runs past
// column 78 rather than losing any of the title or the name.
std::string ReportTitleLine(std::string_view title, std::string_view databaseName);

// Whether a report file of that name would replace a table or a missing-value file: the file
// exists in the working folder of `files` and ends in .dbf or .mv in any case of letters, or it
// is the file of the open database, by any name that leads to it (a link, another case).
bool IsProtectedInputFile(const platform::FileService& files, const std::string& name,
                          const database::DatabaseState& database);

// The date as month-day-year, 10 characters with hyphens.
std::string ReportDate(const platform::Date& date);

// The end of a group-comparison report: on the printer the form feed, then the output is closed.
// A report to a file gets no form feed.
void EndReport(shell::Session& session, ReportOutput& output);

}  // namespace qv::statistics
