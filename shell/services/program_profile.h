// What the three programs of the suite differ in around their own analyses: texts and small rules
// that the shared shell, the database dialogs and the report output read. One constant profile
// per program (program_profile.cpp), reached from the session; a new text is one line there.
#pragma once

#include <string>
#include <string_view>

namespace qv::shell {

enum class ProgramId { GroupComparison, Frequencies, Regression };

// How the menu refuses an own item that needs a database while none is open.
enum class RefusalRule {
    BeepOnOne,          // a "1" in ItemAvailability (itemAvailability) needs a database: one beep
    MessageUnlessZero,  // all but a "0" needs one: the refusal line on row 25 and a pause
};

// How the answer to the not-found dialog of a switch is taken.
enum class RetryRule {
    FirstLetterT,   // a first letter "T" or "t" tries again; an empty answer is a run-time error
    ExactlyTOrEmpty,  // upper-cased, exactly "T" or empty tries again
};

struct ProgramProfile {
    ProgramId id;

    // Identity.
    std::string_view moduleName;      // as the menu file and the hand-off compare it
    std::string_view versionText;     // empty: the plain "QUORVENT" is shown
    std::string_view pressEnterText;  // joined to some prompts; empty where the program has none

    // Start-up.
    bool initializationLine;  // clears and prints "<name> initialization..."; else sets 7 on 0
    bool deletesHandOffFile;  // asks for pass.qvx to be deleted once it is read
    int titleColumn;  // where row 12 of the title screen starts; 0: centred
    std::string_view subtitle;
    bool pathInNormalColours;  // the default path after its label in 7 on 0 (the label 15 on 0)
    bool sixteenBitColours;    // the colours of qvent.ini are 16-bit integers
    std::string_view menuFileMissing;  // without PressEnterText
    std::string_view menuFileBad;
    bool beepsAtMenuFileMessages;
    bool endsWithoutMenuFile;

    // Main loop and menu.
    bool statusLineInMainLoop;  // the row-25 status line of the database, drawn by the main loop
    bool menuResetsScreen;      // the menu starts with a screen reset (else the main loop's stands)
    bool resetAfterHelp;        // a screen reset after the help viewer
    bool databaseLineInMenu;    // row 25 of the menu: the open database
    std::string_view menuHint;  // row 1, without "Help:F1"
    RefusalRule refusal;

    // Switching.
    std::string_view programNotFound;
    bool toneWhenNotFound;  // a tone of 100 Hz for one tick instead of the beep
    RetryRule retry;

    // The general error handler.
    std::string_view errorLabel;
    std::string_view errorPrompt;

    // The database dialog and the missing-value codes.
    std::string_view dialogTitle;      // row 1 in the bar colours; empty: no title row
    int dialogTitleRightColumn;        // where the title's right part starts
    bool dialogTitleEndsLine;          // a line break after the title row
    std::string_view listingWord;      // before the listing pattern
    std::string_view noTablesFound;
    std::string_view tableNamePrompt;
    std::string_view tableNotFound;
    bool uncaughtAfterOpening;  // from the name check to the missing-value step, an error ends the
                                // program without the handler's wait
    std::string_view missingValuesPrompt;

    // Report output.
    bool reportDestinationOwnScreen;  // a screen reset first, "Printing..." on row 25 after
    std::string_view reportFilePrompt;

    // Row 12 of the title screen and the right part of the dialog title: the version, or the
    // plain "QUORVENT" without one. The identity on row 24 of the menu: the name alone, or the
    // name and the version.
    std::string_view titleText() const { return versionText.empty() ? std::string_view("QUORVENT") : versionText; }
    std::string identityText() const {
        return versionText.empty() ? std::string(moduleName) : std::string(moduleName) + ":" + std::string(versionText);
    }
};

const ProgramProfile& ProfileOf(ProgramId id);

}  // namespace qv::shell
