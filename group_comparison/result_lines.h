// The result lines that both the screens and the printed summaries show, each with its picture, so that a report
// repeats the screen line for line. A tab to a column is written as blanks up to it.
#pragma once

#include <string>
#include <vector>

#include "group_comparison/group_statistics.h"
#include "group_comparison/paired_statistics.h"

namespace qv::group_comparison {

// Blanks from the end of `line` up to `column` (from 1); one blank when the line already reaches it.
void TabTo(std::string& line, int column);

// "label: mean= m" tab 35 "s.d.= s" tab 60 "n= n".
std::string GroupLine(const Group& group, float mean);

// The two-group tests: the variance-ratio line without its degrees of freedom, the equal-variance t line and
// the unequal-variance t line.
std::string VarianceRatioLine(const TwoGroupResult& r);
std::string EqualVarianceLine(const TwoGroupResult& r);
std::string UnequalVarianceLine(const TwoGroupResult& r);

// The analysis-of-variance table below its dashed line: "Total ", "  Treatment", "  Error".
std::vector<std::string> AnovaTableRows(const OneWayAnovaResult& r);
inline constexpr const char* kAnovaHeads = "      S.S.        DF          MS         F         Appx P";

// "Number of subjects read in n", with "first N of M records used" beside it when the case limit stopped the
// reading.
std::string SubjectsReadLine(int subjects, const std::string& recordsUsed);

// The repeated-measures table: header, dashes, the five rows, dashes, total.
std::vector<std::string> RepeatedMeasuresTableLines(const RepeatedMeasuresResult& r);

// "f)NAME: mean=" with its picture, tab 35, "s.d.=" with its picture: one field of the repeated measures.
std::string FieldMeanLine(int field, const std::string& name, float mean, float standardDeviation);

// The paired lines: mean difference with its standard deviation, the interval, and the t line without its
// closing " (two-sided)".
std::string MeanDifferenceLine(const PairedResult& r);
std::string IntervalLine(const PairedResult& r);
std::string PairedTLine(const RepeatedMeasuresResult& r);

}  // namespace qv::group_comparison
