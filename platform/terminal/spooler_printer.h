// The printer of the real machine: the system's print spooler `lp`, fed through a pipe.
//
// lp picks the destination itself (LPDEST, PRINTER or the system default); a 132-column job
// asks for 17 characters an inch. The bytes go to the spooler as they are. When lp is missing
// or refuses the job, write or close throws RunTimeError(DeviceUnavailable) carrying the first
// line lp wrote to its standard error. A spooler that goes away mid-job never kills the program
// with SIGPIPE.
#pragma once

#include <memory>

#include "platform/host.h"

namespace qv::platform {

std::unique_ptr<PrinterJob> OpenSpoolerJob(int lineWidth);

}  // namespace qv::platform
