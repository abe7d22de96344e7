// graphics_demo: the demonstration of the graphics screens in the terminal it is started from.
#include <cstdio>
#include <exception>

#include "platform/terminal/terminal_host.h"
#include "tests/graphics_demo/graphics_demo.h"

int main(int, char** argv) {
    try {
        auto host = qv::platform::MakeTerminalHost(argv[0]);
        qv::testing::RunGraphicsDemo(*host);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "graphics_demo: %s\n", error.what());
        return 1;
    }
    return 0;
}
