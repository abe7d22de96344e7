// The program QV21CROS in the real terminal.
#include "apps/terminal_main/terminal_main.h"

int main(int, char** argv) { return qv::apps::RunInTerminal("QV21CROS", argv[0]); }
