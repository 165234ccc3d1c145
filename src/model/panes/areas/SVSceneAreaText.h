#pragma once

#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontSpec.h"

#include <string>

namespace sv::scenearea {
// The text with one run of the font over all of it, every field of the run's format defined.
SVAttributedString OneRunText(const std::string& text, const SVFontSpec& font);
} // namespace sv::scenearea
