// The numbers beside the ticks of the charts: printed as text at a fixed place, captured as an
// image and put where the label belongs. Two variants: the regression program's (scatter and
// residual plots) and the group comparison's (box plots).
#pragma once

#include "platform/graphics_screen.h"
#include "shell/services/session.h"

namespace qv::services {

enum class AxisLabelVariant { Regression, GroupComparison };

// The picture for v: the regression variant chooses on |v| (below 100, below 9999, from 9999
// on), the group comparison on v itself (below 100, below 10000, from 10000 on).
const char* AxisLabelPicture(float v, AxisLabelVariant variant);

// Prints v with its picture at the variant's text position (row 10, column 10; the group
// comparison's at row 1, column 1), takes the image of that area and blanks the text again.
platform::GraphicsImage AxisLabelImage(shell::Session& session, float v, AxisLabelVariant variant);

}  // namespace qv::services
