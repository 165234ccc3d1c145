/*
 * Gives a script without elements its default list and styles, then turns the empty first
 * paragraph into the default element. SetUp comes first, because StartWithAction takes the default
 * element from the list that SetUp fills.
 */
#include "model/documents/SVNewScriptElements.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

void SVNewScriptElements::SetUp(SVScript& script) {
    SVElementList& elements = script.GetElementList();
    if (elements.GetCount() != 0)
        return;
    SVScriptUtils::InitializeElementsListToDefaults(&elements);
    for (int i = 0; i < elements.GetCount(); ++i) {
        SVElement& element = *elements.GetElement(i);
        SVParagraphSpec spec = element.GetParagraphSpec() ? *element.GetParagraphSpec() : SVParagraphSpec();
        // Style ids start at 1: the element at index 0 gets style 1, the one at index 4 gets style
        // 5.
        spec.SetStyleSheetID(SVStyleSheetID(i + 1));
        element.SetParagraphSpec(spec);
    }
    // Rebuilt after the loop, once each element has its final style id.
    elements.RebuildStyleIndex();
    // The elements' right indents are kept against the page area, and a file without a page
    // layout reads its paragraphs against it.
    SVSPText& text = *script.GetText();
    // The page size is scaled by 72: a width of 8.5 becomes 612.
    text.SetPageSize(text.GetPageWidth() * 72.0, text.GetPageHeight() * 72.0);
    text.ApplyElements(elements);
}

void SVNewScriptElements::StartWithAction(SVScript& script) {
    SVSPText& text = *script.GetText();
    if (text.GetTextSize() != 0)
        return;
    script.ApplyElement(script.GetElementList().GetDefaultElement(), SVRangeSpec(0, 0), true, true, false, false);
    text.SetSelection(SVRangeSpec(0, 0), false);
}
