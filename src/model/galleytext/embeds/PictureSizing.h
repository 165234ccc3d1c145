#pragma once

#include "core/geometry/SVGenericDimension.h"

class SVGalleyText;
class SVParagraphDesc;
class SVPositionSpec;
struct par_info;

// The sizes a picture in a text may take. Sizes are in the text's unscaled units; the ratio is
// width / height and must be a positive finite number (std::invalid_argument otherwise).

// The largest size with the ratio at the offset: the paragraph's text width (between its indents)
// and, in a text laid out on pages, 7/8 of the usable page height (half of it in a paragraph whose
// line spacing, as a plain integer, is 2 or more); a page without usable height limits nothing.
// With format null the paragraph at the offset is read.
SVGenericDimension<int> GetMaxPictureSize(SVGalleyText& text, int offset, const par_info* format, double ratio);

// The smallest size for the ratio: 10 on the shorter side, the other side from the ratio; the
// start size when the maximum is below 10 on either side.
SVGenericDimension<int> GetMinPictureSize(const SVGenericDimension<int>& start,
                                          const SVGenericDimension<int>& maximum, double ratio);

// The largest size at the position for a paragraph formatted as the description says (its valid
// fields replace those of the paragraph there). An unresolved position throws
// std::invalid_argument.
SVGenericDimension<int> FitImageSizeAtPosition(SVGalleyText& text, const SVPositionSpec& position,
                                               const SVParagraphDesc& desc, double ratio);

namespace PictureSizing {
// round(value), halves away from zero, held to the int range.
int Round(double value);
} // namespace PictureSizing
