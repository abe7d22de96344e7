/*
 * Connects each program's identifier to the function that runs it. Names are not kept here but
 * come from the program's profile, so the list of names and the lookup by name agree.
 */
#include "apps/programs/suite.h"

#include "frequencies/program.h"
#include "group_comparison/program.h"
#include "regression/program.h"
#include "shell/services/program_profile.h"

namespace qv::apps {

namespace {

struct SuiteProgram {
    shell::ProgramId id;
    void (*run)(platform::Host&);
};

constexpr SuiteProgram kPrograms[] = {
    {shell::ProgramId::GroupComparison, group_comparison::RunProgram},
    {shell::ProgramId::Frequencies, frequencies::RunProgram},
    {shell::ProgramId::Regression, regression::RunProgram},
};

}  // namespace

const std::vector<std::string>& SuiteProgramNames() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const SuiteProgram& program : kPrograms) list.emplace_back(shell::ProfileOf(program.id).moduleName);
        return list;
    }();
    return names;
}

bool RunSuiteProgram(const std::string& name, platform::Host& host) {
    for (const SuiteProgram& program : kPrograms) {
        if (shell::ProfileOf(program.id).moduleName == name) {
            program.run(host);
            // True says only that the program was found and has ended, not how it ended.
            return true;
        }
    }
    return false;
}

}  // namespace qv::apps
