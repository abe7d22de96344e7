// Run-time errors of the emulated machine.
//
// An error carries the classic error number of this kind of system and, once known, the
// reference number of the step that failed. The general error handler of the running program
// catches it at the top of the main loop. A device may add its own message (for example what
// the print spooler said), shown on the line before the error line.
#pragma once

#include <stdexcept>
#include <string>

namespace qv::platform {

enum class ErrorCode : int {
    IllegalFunctionCall = 5,
    Overflow = 6,
    DivisionByZero = 11,
    DeviceFault = 25,
    OutOfPaper = 27,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    DiskFull = 61,
    InputPastEnd = 62,
    BadFileName = 64,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

class RunTimeError : public std::runtime_error {
public:
    explicit RunTimeError(ErrorCode code, int reference = 0, std::string deviceMessage = {})
        : std::runtime_error("run-time error " + std::to_string(static_cast<int>(code))),
          code_(code), reference_(reference), deviceMessage_(std::move(deviceMessage)) {}

    ErrorCode code() const { return code_; }
    int number() const { return static_cast<int>(code_); }
    // 0 while the failing step is not known yet; the handler then uses the session's step.
    int reference() const { return reference_; }
    const std::string& deviceMessage() const { return deviceMessage_; }

private:
    ErrorCode code_;
    int reference_;
    std::string deviceMessage_;
};

}  // namespace qv::platform
