/*
 * Holds one constant record of texts and rules for each program and finds the record for a given
 * id. ProfileOf searches kProfiles, the table of pointers to the records, and returns a reference
 * to the match. The records are compile-time constants with static storage, so such a reference,
 * like the one a Session keeps, stays valid for the whole run. Nothing here changes after
 * compilation, and no call has to come before another.
 */
#include "shell/services/program_profile.h"

namespace qv::shell {

namespace {

// Shared by the two profiles that show a version. A change here alters their titleText and
// identityText together, but not the separate literal that VersionText returns in session.cpp.
constexpr std::string_view kVersionText = "QUORVENT 2.12";
constexpr std::string_view kPressEnter = "Press Enter";

// The empty versionText drives two results: titleText falls back to "QUORVENT", and identityText
// gives "QV21AOV1" with no colon after it. Initialisers must follow the order of the fields in
// ProgramProfile; a field left out is silently set to empty, 0 or false, and a missing id would
// turn into GroupComparison.
constexpr ProgramProfile kGroupComparison{
    .id = ProgramId::GroupComparison,
    .moduleName = "QV21AOV1",
    .versionText = "",
    .pressEnterText = "",
    .initializationLine = true,
    .deletesHandOffFile = false,
    .titleColumn = 0,
    .subtitle = "T-tests, ANOVA, Non-Parametrics",
    .pathInNormalColours = false,
    .sixteenBitColours = false,
    .menuFileMissing = "WARNING - QVMENU.INI FILE IS MISSING, PRESS ENTER",
    .menuFileBad = "WARNING - THE FILE QVMENU.INI IS POSSIBLY BAD...",
    .beepsAtMenuFileMessages = true,
    .endsWithoutMenuFile = true,
    .statusLineInMainLoop = true,
    .menuResetsScreen = false,
    .resetAfterHelp = true,
    .databaseLineInMenu = false,
    .menuHint = "Choose menu option with arrow keys, press Enter to select . . .",
    .refusal = RefusalRule::BeepOnOne,
    .programNotFound = "Program not found.  You may SWAP DISKS now.",
    .toneWhenNotFound = false,
    .retry = RetryRule::FirstLetterT,
    .errorLabel = "-->ERROR ... REF:",
    .errorPrompt = "PRESS ENTER ",
    .dialogTitle = "STATISTICS:t-test, ANOVA",
    .dialogTitleRightColumn = 73,
    .dialogTitleEndsLine = false,
    .listingWord = "FILES ",
    .noTablesFound = "No .DBF files found on this directory...",
    .tableNamePrompt = "Enter database to use (.DBF assumed):",
    .tableNotFound = "No database found named:",
    .uncaughtAfterOpening = false,
    .missingValuesPrompt = "Please press enter...",
    .reportDestinationOwnScreen = true,
    .reportFilePrompt = "Enter name of output file :",
};

// With a version set, identityText joins name and version to "QV21CROS:QUORVENT 2.12". This is the
// one profile with ExactlyTOrEmpty: "t" or an empty answer tries again, but "try" does not, while
// FirstLetterT accepts "try". Several texts differ from those of the regression profile only in a
// blank, a letter case or a word, so copying one across changes what the user sees.
constexpr ProgramProfile kFrequencies{
    .id = ProgramId::Frequencies,
    .moduleName = "QV21CROS",
    .versionText = kVersionText,
    .pressEnterText = kPressEnter,
    .initializationLine = false,
    .deletesHandOffFile = false,
    .titleColumn = 34,
    .subtitle = "Crosstabulations, Frequencies",
    .pathInNormalColours = true,
    .sixteenBitColours = true,
    .menuFileMissing = "File QVMENU.INI missing or bad...",
    .menuFileBad = "WARNING - File QVMENU.INI missing or bad...",
    .beepsAtMenuFileMessages = false,
    .endsWithoutMenuFile = false,
    .statusLineInMainLoop = false,
    .menuResetsScreen = true,
    .resetAfterHelp = false,
    .databaseLineInMenu = true,
    .menuHint = "Choose menu option with arrow keys, Press Enter to select . . .",
    .refusal = RefusalRule::MessageUnlessZero,
    .programNotFound = "Program requested is not on disk. You may SWAP DISKS now.",
    .toneWhenNotFound = true,
    .retry = RetryRule::ExactlyTOrEmpty,
    .errorLabel = "ERROR,  REFERENCE:",
    .errorPrompt = kPressEnter,
    .dialogTitle = "Contingency Table Analysis",
    .dialogTitleRightColumn = 67,
    .dialogTitleEndsLine = true,
    .listingWord = "Files ",
    .noTablesFound = "No .DBF files were found on this directory...",
    .tableNamePrompt = "Enter dBase III file to use (.DBF assumed):",
    .tableNotFound = "No dBASE III file found named:",
    .uncaughtAfterOpening = true,
    .missingValuesPrompt = kPressEnter,
    .reportDestinationOwnScreen = false,
    .reportFilePrompt = "Enter name of output file:",
};

// The empty dialogTitle means no title row, so the right column of 0 and the false line-break flag
// beside it only fill their fields. The blank at the end of listingWord keeps the word apart from
// the pattern that follows it.
constexpr ProgramProfile kRegression{
    .id = ProgramId::Regression,
    .moduleName = "QV21REG",
    .versionText = kVersionText,
    .pressEnterText = kPressEnter,
    .initializationLine = false,
    .deletesHandOffFile = true,
    .titleColumn = 34,
    .subtitle = "Simple and Multiple Regression",
    .pathInNormalColours = true,
    .sixteenBitColours = true,
    .menuFileMissing = "The file QVMENU.INI is missing or bad...",
    .menuFileBad = "WARNING - The file QVMENU.INI is missing or bad...",
    .beepsAtMenuFileMessages = false,
    .endsWithoutMenuFile = false,
    .statusLineInMainLoop = false,
    .menuResetsScreen = true,
    .resetAfterHelp = false,
    .databaseLineInMenu = true,
    .menuHint = "Choose menu option with arrow keys, Press Enter to select . . .",
    .refusal = RefusalRule::MessageUnlessZero,
    .programNotFound = "The program requested is not on disk. You may SWAP DISKS now.",
    .toneWhenNotFound = false,
    .retry = RetryRule::FirstLetterT,
    .errorLabel = "ERROR, REFERENCE:",
    .errorPrompt = kPressEnter,
    .dialogTitle = "",
    .dialogTitleRightColumn = 0,
    .dialogTitleEndsLine = false,
    .listingWord = "FILES ",
    .noTablesFound = "No .DBF files were found on this directory...",
    .tableNamePrompt = "Enter dBase III file to use (.DBF assumed):",
    .tableNotFound = "No dBASE III file found named:",
    .uncaughtAfterOpening = true,
    .missingValuesPrompt = "Press Enter...",
    .reportDestinationOwnScreen = false,
    .reportFilePrompt = "Enter name of output file:",
};

// A new program needs an entry here as well as its own profile and ProgramId; without the entry
// ProfileOf never finds it.
constexpr const ProgramProfile* kProfiles[] = {&kGroupComparison, &kFrequencies, &kRegression};

}  // namespace

// Compares the id stored in each profile, so the order of kProfiles does not matter. If two
// profiles carried the same id, the earlier one would win.
const ProgramProfile& ProfileOf(ProgramId id) {
    for (const ProgramProfile* profile : kProfiles) {
        if (profile->id == id) return *profile;
    }
    // Reached only for an id that no entry of kProfiles carries; the caller still gets a valid
    // reference, but to the group comparison texts and rules.
    return kGroupComparison;
}

}  // namespace qv::shell
