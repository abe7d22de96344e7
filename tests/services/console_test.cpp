#include "shell/services/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless_host.h"
#include "platform/screen_text.h"

namespace qv::services {
namespace {

TEST(Console, TabMovesByBlanksAndNeverBeyondTheRow) {
    const struct {
        int startColumn;  // on row 3; 81 stands for the cursor pending after column 80
        int tab;
        int row;
        int column;
    } cases[] = {
        {1, 29, 3, 29},  {10, 29, 3, 29}, {29, 29, 3, 29},
        {40, 29, 4, 29},                   // already past it: the next line
        {1, 80, 3, 80},  {1, 85, 4, 5},   {1, 160, 4, 80}, {70, 81, 4, 1},
        {81, 85, 4, 5},                    // pending after column 80: the next line, not two down
        {5, 0, 4, 1},    {5, -3, 4, 1},   {1, 1, 3, 1},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        platform::HeadlessHost host({}, out, {});
        Console console(host);
        console.locate(3, c.startColumn > 80 ? 80 : c.startColumn);
        if (c.startColumn > 80) console.print("x");
        console.tab(c.tab);
        EXPECT_EQ(console.row(), c.row) << c.startColumn << " tab " << c.tab;
        EXPECT_EQ(console.column(), c.column) << c.startColumn << " tab " << c.tab;
    }
}

}  // namespace
}  // namespace qv::services
