#include "shell/error_handler.h"

#include "core/number_format.h"

namespace qv::shell {

namespace {

struct ErrorTexts {
    const char* label;
    const char* prompt;
};

ErrorTexts TextsOf(ModuleId module) {
    switch (module) {
    case ModuleId::GroupComparison: return {"-->ERROR ... REF:", "PRESS ENTER "};
    case ModuleId::Frequencies: return {"ERROR,  REFERENCE:", "Press Enter"};
    case ModuleId::Regression: return {"ERROR, REFERENCE:", "Press Enter"};
    }
    return {"", ""};
}

}  // namespace

void GeneralErrorHandler(Session& session, const platform::RunTimeError& error) {
    auto& console = session.console;
    const ErrorTexts texts = TextsOf(session.module);
    const int reference = error.reference() != 0 ? error.reference() : RefNumber(session.step);

    console.beep();
    console.printLine();
    console.printLine();
    if (!error.deviceMessage().empty()) console.printLine(error.deviceMessage().substr(0, 79));
    console.print(texts.label);
    console.print(core::FreeNumberForm(error.number()));
    console.tab(29);
    console.printLine(core::FreeNumberForm(reference));
    if (!session.errorHandlerInForce) return;
    console.printLine();
    console.print(texts.prompt);
    console.readLine();
}

}  // namespace qv::shell
