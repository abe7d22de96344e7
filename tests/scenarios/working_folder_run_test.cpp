// A run whose working folder is not the process's current folder: every file the programs name
// is taken in the folder the run is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/qvreplay/replay/replay.h"
#include "tests/support/scenario.h"
#include "tests/support/temporary_folder.h"
#include "tools/dbf_writer/dbf_writer.h"

namespace qv::testing {
namespace {

namespace fs = std::filesystem;

TEST(WorkingFolderRun, TheMenuTheTableAndTheHandOffAreTakenInTheGivenFolder) {
    const TemporaryFolder folder("working-folder");
    folder.write("QVMENU.INI", "QV21AOV1,Groups\nQV21CROS,Tables\nQV21REG,Lines\n");
    WriteDbf((folder.path() / "PEOPLE.DBF").string(), {{"NAME", 'C', 8}, {"AGE", 'N', 3}},
             {{false, {"Ann", "31"}}, {false, {"Bob", "45"}}});
    ASSERT_NE(fs::current_path(), folder.path());
    const bool handOffHereBefore = fs::exists("pass.qvx");

    // The menu file and the table are read from the folder; the switch hands the table over through the
    // folder's pass.qvx; the other program opens it without asking.
    std::istringstream script("line people\nkey 2\nscreen\nkey Esc\n");
    std::ostringstream out, err;
    const ReplayStatus status = apps::RunReplay({"QV21AOV1"}, script, out, err, folder.path());
    const ReplayResult result = ParseReplayOutput(status, out.str(), err.str());
    ASSERT_EQ(result.status, ReplayStatus::Ended) << result.err;
    EXPECT_TRUE(result.hasEvent("start QV21CROS"));
    EXPECT_EQ(result.requested(0).row(25), "Database currently open is:people.dbf") << result.requested(0).text();
    EXPECT_EQ(fs::exists("pass.qvx"), handOffHereBefore);
}

}  // namespace
}  // namespace qv::testing
