// The program QV21CROS in the real terminal.
#include "apps/terminal_main/terminal_main.h"

int main(int argc, char** argv) { return qv::apps::ProgramMain("QV21CROS", argc, argv); }
