#include "statistics/report_output.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "core/text.h"
#include "platform/run_time_error.h"
#include "shell/services/colours.h"

namespace qv::statistics {

namespace {

using platform::ErrorCode;
using platform::RunTimeError;
using core::Ref;
using core::RefNumber;

constexpr char kFormFeed = '\x0C';
constexpr size_t kDateColumn = 69;
constexpr size_t kNameEndColumn = 78;
constexpr size_t kRuleLength = 79;

// Runs `action`; a run-time error that does not yet name its step gets `ref`, keeping the
// device's message.
template <class Action>
void AtStep(Ref ref, Action&& action) {
    try {
        std::forward<Action>(action)();
    } catch (const RunTimeError& error) {
        if (error.reference() != 0) throw;
        throw RunTimeError(error.code(), RefNumber(ref), error.deviceMessage());
    }
}

// The error a failed create of a report file becomes. Creating a file fails with ENOENT only
// when a directory of its path is missing (or the name is empty), which this machine reports as
// a path not found and a bad file name, not as a file not found.
ErrorCode CreateError(const std::string& name, int err) {
    if (err == ENOENT) return name.empty() ? ErrorCode::BadFileName : ErrorCode::PathNotFound;
    return platform::ErrorCodeFromErrno(err);
}

void WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(file, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw RunTimeError(platform::ErrorCodeFromErrno(errno), RefNumber(Ref::ReportWrite));
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

}  // namespace

ReportOutput::~ReportOutput() {
    if (file_ >= 0) ::close(file_);
}

void ReportOutput::openFile(const std::string& name) {
    close();
    const int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) throw RunTimeError(CreateError(name, errno), RefNumber(Ref::ReportFile));
    file_ = file;
    destination_ = Destination::File;
    reportToFile_ = 1;
}

void ReportOutput::openPrinter(platform::Host& host, int lineWidth) {
    close();
    AtStep(Ref::ReportPrinter, [&] { printer_ = host.openPrinter(lineWidth); });
    destination_ = Destination::Printer;
    reportToFile_ = 0;
}

void ReportOutput::write(std::string_view text) {
    switch (destination_) {
    case Destination::File: WriteAll(file_, text); return;
    case Destination::Printer: AtStep(Ref::ReportWrite, [&] { printer_->write(text); }); return;
    case Destination::Closed: throw RunTimeError(ErrorCode::BadFileNameOrNumber, RefNumber(Ref::ReportWrite));
    }
}

void ReportOutput::writeLine(std::string_view text) {
    std::string line(text);
    line += '\n';
    write(line);
}

void ReportOutput::writeFormFeed() { write(std::string_view(&kFormFeed, 1)); }

void ReportOutput::close() {
    const Destination was = std::exchange(destination_, Destination::Closed);
    if (was == Destination::File) {
        const int file = std::exchange(file_, -1);
        if (::close(file) != 0 && errno != EINTR) {
            throw RunTimeError(platform::ErrorCodeFromErrno(errno), RefNumber(Ref::ReportClose));
        }
    } else if (was == Destination::Printer) {
        std::unique_ptr<platform::PrinterJob> job = std::move(printer_);
        AtStep(Ref::ReportClose, [&] { job->close(); });
    }
}

void ChooseReportDestination(shell::Session& session, ReportOutput& output, int printerWidth) {
    auto& console = session.console;
    const bool ownScreen = session.profile.reportDestinationOwnScreen;
    session.at(Ref::ReportDestination);
    if (ownScreen) shell::ScreenReset(session);

    console.print("Choose print to (P)rinter or (F)ile :");
    const std::string answer = console.readLine();
    if (answer == "F" || answer == "f") {
        if (ownScreen) console.printLine();
        console.print(session.profile.reportFilePrompt);
        std::string name = console.readLine();
        while (IsProtectedInputFile(name, session.database.open ? session.database.name : std::string())) {
            console.printLine();
            console.printLine("That file holds a table; a report is never written over it.");
            console.print(session.profile.reportFilePrompt);
            name = console.readLine();
        }
        output.openFile(name);
    } else {
        output.openPrinter(session.host, printerWidth);
    }

    if (ownScreen) {
        console.locate(25, 1);
        console.print(std::string(79, ' '));
        console.locate(25, 1);
        console.print("Printing...");
    }
}

bool IsProtectedInputFile(const std::string& name, const std::string& database) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (name.empty() || !fs::exists(name, error)) return false;
    const std::string extension = core::UpperCase(fs::path(name).extension().string());
    if (extension == ".DBF" || extension == ".MV") return true;
    return !database.empty() && fs::equivalent(name, database, error);
}

std::string ReportDate(const platform::Date& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
    return text;
}

std::string ReportTitleLine(std::string_view title, std::string_view databaseName) {
    std::string line(title);
    if (title.size() + databaseName.size() <= kNameEndColumn - 1) {
        const size_t nameStart = kNameEndColumn + 1 - databaseName.size();  // column, from 1
        line.append(nameStart - 1 - title.size(), ' ');
    } else {
        line += ' ';
    }
    line += databaseName;
    return line;
}

void ReportHeader(shell::Session& session, ReportOutput& output, std::string_view title, bool withDatabaseName) {
    output.writeLine();
    output.writeLine();
    std::string dateLine = "QUORVENT";
    dateLine.append(kDateColumn - 1 - dateLine.size(), ' ');
    dateLine += ReportDate(session.host.today());
    output.writeLine(dateLine);
    output.writeLine(std::string(kRuleLength, '-'));
    output.writeLine(withDatabaseName ? ReportTitleLine(title, session.database.name) : std::string(title));
    output.writeLine(std::string(kRuleLength, '-'));
}

void EndReport(shell::Session& session, ReportOutput& output) {
    session.at(Ref::ReportClose);
    if (output.isOpen() && output.reportToFile() == 0) output.writeFormFeed();
    output.close();
}

}  // namespace qv::statistics
