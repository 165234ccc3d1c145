#pragma once

#include "core/services/print/SVPageNavigator.h"

class SVGalleyText;

namespace sv {

// The page-label lookup of a text for its print jobs' navigators: a script text's own (locked
// page labels such as 12A, else plain numbers from its starting page), any other text's page
// numbers. The text must outlive the lookup.
SVPageNavigator::PageLabelLookup PageLabelLookupOf(const SVGalleyText& text);

} // namespace sv
