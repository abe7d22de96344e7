/*
 * Builds result lines as strings and prints nothing, so screen and report can share them. Labels
 * are padded by TabTo and most figures go through fixed-width pictures, which keeps the columns in
 * line. The statistics arrive computed; only the within-subject sums and the square root of F are
 * formed here.
 */
#include "group_comparison/result_lines.h"

#include <cmath>

#include "core/number_format.h"
#include "core/text.h"

namespace qv::group_comparison {

using core::FormatWithPicture;
using core::FreeNumberForm;

void TabTo(std::string& line, int column) {
    // Pads to one less than the column, so that the next text appended starts on it: for column 35
    // the line becomes 34 characters long.
    line = core::PadToWidthOrOneBlank(line, column - 1);
}

// The mean is the caller's and is not checked against the group's own sum and count.
std::string GroupLine(const Group& group, float mean) {
    std::string line = group.label + ": mean=" + FreeNumberForm(mean);
    TabTo(line, 35);
    line += "s.d.=" + FreeNumberForm(group.standardDeviation);
    TabTo(line, 60);
    return line + "n=" + FreeNumberForm(static_cast<int>(group.count));
}

std::string VarianceRatioLine(const TwoGroupResult& r) {
    return FormatWithPicture("Test for equality of variance: F=###.##      p=#.####", {r.varianceRatio, r.ratioP});
}

std::string EqualVarianceLine(const TwoGroupResult& r) {
    return FormatWithPicture("  Equal variance:Calculated t= ####.##", {r.equalT}) +
           FormatWithPicture(" with ###   D.F.        p=##.###", {static_cast<int>(r.equalDf), r.equalP});
}

// The degrees of freedom keep one decimal here, because the unequal-variance test can give a
// fractional number; the equal-variance line prints them whole.
std::string UnequalVarianceLine(const TwoGroupResult& r) {
    return FormatWithPicture("Unequal variance:Calculated t= ####.##", {r.unequalT}) +
           FormatWithPicture(" with ###.# D.F.        p=##.###", {static_cast<float>(r.unequalDf), r.unequalP});
}

// Callers get the rows by position, total first. The figures of all three start at column 15, so
// the sums of squares and degrees of freedom stand under one another.
std::vector<std::string> AnovaTableRows(const OneWayAnovaResult& r) {
    std::string total = "Total ";
    TabTo(total, 15);
    total += FormatWithPicture("##########.##   ####  ", {r.ssTotal, static_cast<int>(r.dfTotal)});
    std::string treatment = "  Treatment";
    TabTo(treatment, 15);
    treatment += FormatWithPicture("##########.##   #### ###########.##  #####.##     ##.###",
                                   {r.ssTreatment, static_cast<int>(r.dfTreatment), r.msTreatment, r.f, r.p});
    std::string error = "  Error";
    TabTo(error, 15);
    error += FormatWithPicture("##########.##   #### ###########.##", {r.ssError, static_cast<int>(r.dfError), r.msError});
    return {total, treatment, error};
}

// Within subject is the repeated factor plus error. For 3 measures of 10 subjects the degrees of
// freedom are 9 between and 2 + 18 = 20 within, 29 in total. The two indented rows print their
// sums of squares eight columns to the left of the sums they are part of.
std::vector<std::string> RepeatedMeasuresTableLines(const RepeatedMeasuresResult& r) {
    auto row = [](const char* label, const std::string& figures) {
        std::string line = label;
        TabTo(line, 19);
        return line + figures;
    };
    // Parentheses are needed: braces would make a string of two characters instead of 76 dashes.
    const std::string dashes(76, '-');
    return {
        "Source                -----S.S.-----  --DF--      MS         F        Appx p",
        dashes,
        row("Between Subject", FormatWithPicture("        #######.##     ###", {r.ssSubjects, static_cast<int>(r.dfSubjects)})),
        row("Within subject", FormatWithPicture("        #######.##     ###", {r.ssTreatment + r.ssError,
                                                                          static_cast<int>(r.dfTreatment + r.dfError)})),
        row("  Repeated Factor", FormatWithPicture("#######.##         ###     ######.##    ####.##    ##.###",
                                                  {r.ssTreatment, static_cast<int>(r.dfTreatment), r.msTreatment, r.f, r.p})),
        row("  Error", FormatWithPicture("#######.##         ###     ######.##",
                                        {r.ssError, static_cast<int>(r.dfError), r.msError})),
        dashes,
        row("    TOTAL", FormatWithPicture("     ##########.##     ###", {r.ssTotal, static_cast<int>(r.dfTotal)})),
    };
}

std::string FieldMeanLine(int field, const std::string& name, float mean, float standardDeviation) {
    std::string line = FreeNumberForm(field) + ")" + name + ": mean=" + FormatWithPicture("#######.###", {mean});
    TabTo(line, 35);
    return line + "s.d.=" + FormatWithPicture("#######.###", {standardDeviation});
}

std::string MeanDifferenceLine(const PairedResult& r) {
    std::string line = FormatWithPicture(" Mean Difference=#######.###", {r.meanDifference});
    TabTo(line, 35);
    return line + FormatWithPicture("s.d.(difference)=#######.###", {r.sdDifference});
}

// Call only when intervalShown is set; without a critical t both limits are still 0.
std::string IntervalLine(const PairedResult& r) {
    return FormatWithPicture(" 95% C.I. about Mean Difference is (######.### , ######.###)", {r.lower, r.upper});
}

std::string PairedTLine(const RepeatedMeasuresResult& r) {
    return FormatWithPicture("Calculated t= ####.##", {std::sqrt(r.f)}) +
           FormatWithPicture(" with ### D.F.   Appx p=##.###", {static_cast<int>(r.dfError), r.p});
}

std::string SubjectsReadLine(int subjects, const std::string& recordsUsed) {
    std::string line = "Number of subjects read in " + FreeNumberForm(subjects);
    // ReadSubjects clears this text before each reading, so a note from an earlier one does not
    // carry over.
    if (!recordsUsed.empty()) line += "  " + recordsUsed;
    return line;
}

}  // namespace qv::group_comparison
