// The printer of the real machine: the system's print spooler `lp`, fed through a pipe.
//
// lp picks the destination itself (LPDEST, PRINTER or the system default); a 132-column job
// asks for 17 characters an inch. The bytes go to the spooler as they are. When lp is missing
// or refuses the job, write or close throws RunTimeError(DeviceUnavailable) carrying the first
// line lp wrote to its standard error; an lp that is not on PATH is told at once, when the job
// is opened. A spooler that goes away mid-job never kills the program with SIGPIPE.
//
// A spooler that keeps the program waiting (a full pipe, or lp still at work when the job is
// closed) is waited for through a SpoolerWait: after a second it is told so, and from then on
// Esc abandons the job. The spooler (its whole process group) is then ended and the job fails
// with "Printing abandoned".
#pragma once

#include <memory>

#include "platform/host.h"

namespace qv::platform {

// What the terminal does while the spooler keeps the program waiting.
class SpoolerWait {
public:
    virtual ~SpoolerWait() = default;
    // The wait has lasted a second: show that a job is printing.
    virtual void longWait() = 0;
    // Watches the keyboard for up to `milliseconds`; true when Esc came (abandon the job).
    virtual bool abandonRequested(int milliseconds) = 0;
    // The wait is over: what longWait showed is taken away.
    virtual void waitOver() = 0;
};

// The time after which a wait for the spooler is told.
inline constexpr int kSpoolerWaitToldAfterMilliseconds = 1000;

// Throws RunTimeError(DeviceUnavailable) when lp is not on PATH. Without `wait` a job simply
// waits for the spooler as long as it takes.
std::unique_ptr<PrinterJob> OpenSpoolerJob(int lineWidth, SpoolerWait* wait = nullptr);

}  // namespace qv::platform
