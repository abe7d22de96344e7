// The program QV21CROS in the real terminal.
#include "apps/programs/suite.h"
#include "platform/terminal/terminal_host.h"

int main(int, char** argv) {
    auto host = qv::platform::MakeTerminalHost(argv[0]);
    qv::apps::RunSuiteProgram("QV21CROS", *host);
    return 0;
}
