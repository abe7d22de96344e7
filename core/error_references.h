// Reference numbers of the steps that can fail, as the general error handler prints them after
// the error number. One table for the whole suite: a number names one step, whichever program
// runs it.
#pragma once

namespace qv::core {

enum class Ref : int {
    None = 0,
    // Start-up and main loop.
    StartUpScreen = 100,
    TitleScreen = 110,
    MenuFile = 120,
    MainLoopScreen = 130,
    StatusLine = 140,
    MenuDraw = 150,
    MenuKeys = 160,
    Help = 170,
    // Switching program.
    SwitchMessage = 200,
    WriteHandOff = 210,
    SwitchAnswer = 220,
    // Database dialog, missing values, field prompts.
    DatabaseDialog = 300,
    DatabaseListing = 310,
    DatabaseOpen = 320,
    DatabaseHeader = 330,
    MissingValues = 340,
    FieldPrompt = 350,
    // Report output.
    ReportDestination = 400,
    ReportFile = 410,
    ReportPrinter = 420,
    ReportWrite = 430,
    ReportClose = 440,
    // Group-comparison program.
    SingleSample = 1000,
    SingleSampleReading = 1010,
    IndependentGroups = 1100,
    GroupReading = 1110,
    GroupResults = 1120,
    MultipleComparisons = 1200,
    RepeatedMeasures = 1300,
    RepeatedReading = 1310,
    RankTests = 1400,
    GroupReport = 1500,
    // Frequencies program.
    Frequencies = 2000,
    FrequencyReading = 2010,
    GoodnessOfFit = 2100,
    Contingency = 2200,
    ContingencyReading = 2210,
    ContingencyStatistics = 2220,
    TablePrint = 2300,
    ChartEntry = 2400,
    // The programs' own items start at 1000 (group comparison), 2000 (frequencies) and 3000
    // (regression).
    // Regression.
    RegressionChoice = 3000,
    RegressionReading = 3010,
    RegressionFit = 3020,
    RegressionOutput = 3030,
    RegressionFollowUp = 3040,
    Prediction = 3050,
    CorrelationChoice = 3100,
    CorrelationReading = 3110,
    CorrelationOutput = 3120,
};

constexpr int RefNumber(Ref ref) { return static_cast<int>(ref); }

}  // namespace qv::core
