#pragma once

#include "core/geometry/SVGenericRect.h"

#include <QImage>
#include <QString>

class SVColor;

namespace sv::platform {

// True when the path names an existing file or folder that this process may write; a path that
// is empty or not absolute names nothing and is refused without looking at the disk.
bool IsWritableFSRef(const QString& path);
// The part of the primary screen that windows may use (without panels and menu bars), in the
// core's bottom-left screen co-ordinates; the zero rectangle without a screen.
SVGenericRect<int> GetMainScreenUsableRect();
// The image drawn over an opaque fill of the colour, then cut by the mask: the mask's lightness
// (with its own transparency counted as black) becomes the result's opacity, so white keeps and
// black cuts. The mask is stretched to the image's size. A null image for a null image.
QImage MakeTintedMaskedImage(const SVColor& color, const QImage& image, const QImage& mask);

} // namespace sv::platform
