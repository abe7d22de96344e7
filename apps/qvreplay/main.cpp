// qvreplay: runs a program of the suite on the headless host, driven by a script.
#include <iostream>

#include "apps/qvreplay/replay/replay.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return static_cast<int>(qv::apps::RunReplay(args, std::cin, std::cout, std::cerr));
}
