/*
 * Fills in the fixture's file helpers. SetUp takes the path of the temporary folder, and the
 * helpers join their names to it, so a relative name lands in the test's own folder.
 */
#include "tests/support/folder_test.h"

#include <fstream>
#include <sstream>

namespace qv::testing {

// A derived fixture with its own SetUp must call this one first: until then directory_ is empty
// and names resolve against the current directory.
void FolderTest::SetUp() { directory_ = folder_.path(); }

void FolderTest::writeFile(const std::string& name, const std::string& contents) {
    std::ofstream file(directory_ / name, std::ios::binary);
    file << contents;
}

// A file that cannot be opened reads as empty text without a failure; exists() tells the two
// apart.
std::string FolderTest::readFile(const std::string& name) const {
    std::ifstream file(directory_ / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool FolderTest::exists(const std::string& name) const { return std::filesystem::exists(directory_ / name); }

void FolderTest::writeStandardMenu() {
    writeFile("QVMENU.INI",
              "QV21AOV1,T-tests ANOVA and non-parametric tests\n"
              "QV21CROS,Frequencies and contingency tables\n"
              "QV21REG,Regression and correlation\n");
}

}  // namespace qv::testing
