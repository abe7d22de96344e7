// Scenario tests of the charts: a program run on the headless host in a working directory that
// holds a copy of the demo data (tables, settings, the pictograph picture).
#pragma once

#include <filesystem>

#include "tests/charts/golden_picture.h"
#include "tests/support/scenario.h"

namespace qv::testing {

class ChartScenario : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(QV_SOURCE_DIR) / "data")) {
            if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), directory_ / entry.path().filename());
        }
    }
};

}  // namespace qv::testing
