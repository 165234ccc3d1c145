/*
 * Picks the label lookup by the text's run-time type; each lambda holds just a pointer or
 * reference to the text, not a copy.
 */
#include "model/pagination/printing/SVPageLabelLookup.h"

#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

namespace sv {

SVPageNavigator::PageLabelLookup PageLabelLookupOf(const SVGalleyText& text) {
    if (const auto* script = dynamic_cast<const SVSPText*>(&text))
        return [script](const std::string& label) { return script->GetPageIndex(label); };
    return [&text](const std::string& label) { return text.PageLabelToIndex(label); };
}

} // namespace sv
