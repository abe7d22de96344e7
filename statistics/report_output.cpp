/*
 * Carries a printed report from the question of where it should go to its closing. A single output
 * object holds either an open file or a printer job, and its destination state decides where each
 * write goes; text can only be written between a successful open and the next close or abandon.
 * Failures of either device are turned into one error type, which the two dialog loops catch in
 * order to drop the output, show the message and ask again. The heading and closing helpers work
 * on that same output, so they need it to be open already.
 */
#include "statistics/report_output.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "core/number_format.h"
#include "core/text.h"
#include "platform/run_time_error.h"
#include "shell/services/colours.h"
#include "shell/services/error_steps.h"

namespace qv::statistics {

namespace {

using platform::ErrorCode;
using platform::RunTimeError;
using core::Ref;
using core::RefNumber;

constexpr char kFormFeed = '\x0C';
// The ten-character date starting at column 69 ends at column 78, the same column where the
// database name ends two lines below it.
constexpr int kDateColumn = 69;
constexpr int kNameEndColumn = 78;
constexpr size_t kRuleLength = 79;

// Runs `action`; a run-time error of the printer becomes a ReportError of step `ref` (keeping
// the step the printer named, when it did), with the printer's message.
template <class Action>
void AsReportError(Ref ref, Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const ReportError&) {
        // ReportError is itself a RunTimeError, so this handler has to come first; otherwise the
        // next one would catch the error and rebuild it.
        throw;
    } catch (const RunTimeError& error) {
        throw ReportError(error.code(), error.reference() != 0 ? error.reference() : RefNumber(ref),
                          error.deviceMessage());
    }
}

[[noreturn]] void ThrowFileError(platform::FileStatus status, platform::FileOperation operation,
                                 const std::string& name, Ref ref) {
    throw ReportError(platform::FileErrorCode(status, operation, name), RefNumber(ref),
                      (name.empty() ? std::string("(no name)") : name) + ": " + platform::FileErrorText(status));
}

// What the user is told of a failed destination: the system's words, or the error number when
// the device said nothing.
std::string ProblemText(const ReportError& error) {
    if (!error.deviceMessage().empty()) return error.deviceMessage();
    return "The report could not be written: error" + core::NumberToText(static_cast<float>(error.number()));
}

}  // namespace

ReportOutput::~ReportOutput() = default;

void ReportOutput::openFile(const platform::FileService& files, const std::string& name) {
    // A failure in closing the previous output is thrown from here, before the new file is
    // touched.
    close();
    bool created = false;
    const platform::FileStatus status = files.openReport(name, file_, created);
    // The members below are set only after a successful open. After a failure the output stays
    // Closed, so a following abandon() neither closes nor removes anything.
    if (!status) ThrowFileError(status, platform::FileOperation::Create, name, Ref::ReportFile);
    files_ = files;
    fileName_ = name;
    // False when the file existed before, so a replaced file is not removed after a failure.
    removeOnFailure_ = created;
    destination_ = Destination::File;
    reportToFile_ = 1;
}

void ReportOutput::openPrinter(platform::Host& host, int lineWidth) {
    close();
    AsReportError(Ref::ReportPrinter, [&] { printer_ = host.openPrinter(lineWidth); });
    destination_ = Destination::Printer;
    reportToFile_ = 0;
}

void ReportOutput::write(std::string_view text) {
    switch (destination_) {
    case Destination::File: {
        const platform::FileStatus status = file_.write(text);
        // When the file is not to be removed, the output is still open as the error leaves; the
        // caller decides whether to close or abandon it.
        if (!status) {
            const std::string name = fileName_;
            // A report that could not be written is not left behind half done, or empty.
            if (removeOnFailure_) abandon();
            ThrowFileError(status, platform::FileOperation::Write, name, Ref::ReportWrite);
        }
        return;
    }
    case Destination::Printer: AsReportError(Ref::ReportWrite, [&] { printer_->write(text); }); return;
    case Destination::Closed: throw ReportError(ErrorCode::BadFileNameOrNumber, RefNumber(Ref::ReportWrite));
    }
}

// Text and line end are joined first so that they go out in one write, with a single point of
// failure.
void ReportOutput::writeLine(std::string_view text) {
    std::string line(text);
    line += '\n';
    write(line);
}

void ReportOutput::writeFormFeed() { write(std::string_view(&kFormFeed, 1)); }

void ReportOutput::close() {
    // The state changes before anything can throw, so an abandon() or a second close() after a
    // failed close finds nothing left to do.
    const Destination was = std::exchange(destination_, Destination::Closed);
    if (was == Destination::File) {
        const platform::FileStatus status = file_.close();
        if (!status) {
            if (removeOnFailure_) files_.remove(fileName_);
            ThrowFileError(status, platform::FileOperation::Write, fileName_, Ref::ReportClose);
        }
    } else if (was == Destination::Printer) {
        // Moving the job into a local empties printer_ and destroys the job on leaving, even when
        // its close throws.
        std::unique_ptr<platform::PrinterJob> job = std::move(printer_);
        AsReportError(Ref::ReportClose, [&] { job->close(); });
    }
}

void ReportOutput::abandon() {
    const Destination was = std::exchange(destination_, Destination::Closed);
    if (was == Destination::File) {
        // The status is ignored because the report is being given up. The file is closed before it
        // is removed.
        file_.close();
        if (removeOnFailure_) files_.remove(fileName_);
        removeOnFailure_ = false;
    } else if (was == Destination::Printer) {
        std::unique_ptr<platform::PrinterJob> job = std::move(printer_);
        try {
            job->close();
        } catch (const RunTimeError&) {
            // The job failed already; what it says now changes nothing.
        }
    }
}

bool ChooseReportDestination(shell::Session& session, ReportOutput& output, int printerWidth,
                             std::string_view problem) {
    auto& console = session.console;
    const bool ownScreen = session.profile.reportDestinationOwnScreen;
    std::string told(problem);
    // The report is written under the step of its destination until the analysis names another.
    shell::StepScope step(session, Ref::ReportDestination);
    step.keepForCaller();
    for (;;) {
        if (ownScreen) shell::ScreenReset(session);
        if (!told.empty()) {
            console.beep();
            if (!ownScreen) console.printLine();
            console.printLine(told);
        }

        console.print("Choose print to (P)rinter or (F)ile :");
        const std::string answer = console.readLine();
        try {
            if (answer == "F" || answer == "f") {
                if (ownScreen) console.printLine();
                console.print(session.profile.reportFilePrompt);
                std::string name = console.readLine();
                // The check comes before openFile because opening replaces an existing file. An
                // empty name counts as unprotected, so it leaves this loop and reaches the cancel
                // test below.
                while (IsProtectedInputFile(session.host.files(), name, session.database)) {
                    console.printLine();
                    console.printLine("That file holds a table; a report is never written over it.");
                    console.print(session.profile.reportFilePrompt);
                    name = console.readLine();
                }
                if (name.empty()) {
                    output.abandon();
                    return false;
                }
                output.openFile(session.host.files(), name);
            } else {
                output.openPrinter(session.host, printerWidth);
            }
        } catch (const ReportError& error) {
            // Only device failures lead back to the question; other exceptions leave the dialog.
            output.abandon();
            told = ProblemText(error);
            continue;
        }
        break;
    }

    if (ownScreen) {
        console.locate(25, 1);
        console.print(std::string(79, ' '));
        // Printing the blanks moved the cursor, so it is put back to the start of the row.
        console.locate(25, 1);
        console.print("Printing...");
    }
    return true;
}

bool WriteReport(shell::Session& session, ReportOutput& output, int printerWidth,
                 const std::function<void()>& write) {
    std::string problem;
    for (;;) {
        if (!ChooseReportDestination(session, output, printerWidth, problem)) return false;
        try {
            // The callback may run several times, each time on a newly opened output, so it must
            // produce the whole report from its beginning. It also has to close the output itself,
            // as EndReport does: nothing is closed here on success, and a failure while closing is
            // caught only inside this block.
            write();
            return true;
        } catch (const ReportError& error) {
            output.abandon();
            problem = ProblemText(error);
        }
    }
}

bool IsProtectedInputFile(const platform::FileService& files, const std::string& name,
                          const database::DatabaseState& database) {
    // A name with no existing file is never protected, whatever its extension, since nothing would
    // be overwritten.
    if (name.empty() || files.kind(name) == platform::FileKind::None) return false;
    // Upper-casing makes one comparison cover every spelling: "study.dbf" and "Study.Dbf" both
    // give ".DBF".
    const std::string extension = core::UpperCase(std::filesystem::path(name).extension().string());
    if (extension == ".DBF" || extension == ".MV") return true;
    if (!database.open) return false;
    // The name as built ("STUDY.dbf") and the file opened for it ("STUDY.DBF") alike.
    for (const std::string& open : {database.name, database.openedFile}) {
        if (!open.empty() && files.sameFile(name, open)) return true;
    }
    return false;
}

std::string ReportDate(const platform::Date& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
    return text;
}

std::string ReportTitleLine(std::string_view title, std::string_view databaseName) {
    // The name ends at its column, or follows a title too long for that after one blank.
    return core::PadToWidthOrOneBlank(title, kNameEndColumn - static_cast<int>(databaseName.size())) +
           std::string(databaseName);
}

void ReportHeader(shell::Session& session, ReportOutput& output, std::string_view title, bool withDatabaseName) {
    output.writeLine();
    output.writeLine();
    output.writeLine(core::PadToWidth("QUORVENT", kDateColumn - 1) + ReportDate(session.host.today()));
    output.writeLine(std::string(kRuleLength, '-'));
    output.writeLine(withDatabaseName ? ReportTitleLine(title, session.database.name) : std::string(title));
    output.writeLine(std::string(kRuleLength, '-'));
}

void EndReport(shell::Session& session, ReportOutput& output) {
    // What follows the report goes on under the step of its closing until it names its own.
    shell::StepScope step(session, Ref::ReportClose);
    step.keepForCaller();
    // reportToFile() is also 0 before any choice and keeps its value after closing, so isOpen() is
    // tested too; a form feed to a closed output would throw. It must go out before close() for
    // the same reason.
    if (output.isOpen() && output.reportToFile() == 0) output.writeFormFeed();
    output.close();
}

}  // namespace qv::statistics
