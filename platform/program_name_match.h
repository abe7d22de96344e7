// Which program a request for a name starts: the one of exactly that name, else the first of
// the names equal to it without regard to case, in sorted order (so the choice does not depend
// on the order in which a folder lists its entries). Both hosts use this rule.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/letter_case.h"

namespace qv::platform {

inline std::optional<std::string> MatchProgramName(const std::vector<std::string>& candidates, std::string_view name) {
    if (std::find(candidates.begin(), candidates.end(), name) != candidates.end()) return std::string(name);
    std::optional<std::string> best;
    for (const std::string& candidate : candidates) {
        if (SameIgnoringCase(candidate, name) && (!best || candidate < *best)) best = candidate;
    }
    return best;
}

}  // namespace qv::platform
