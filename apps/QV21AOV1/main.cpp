// The program QV21AOV1 in the real terminal.
#include "apps/terminal_main/terminal_main.h"

int main(int, char** argv) { return qv::apps::RunInTerminal("QV21AOV1", argv[0]); }
