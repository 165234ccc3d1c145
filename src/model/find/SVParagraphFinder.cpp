/*
 * Both searches resolve the display's script text and pass it through PrepareElement, which may
 * switch hidden text on. FindNext then steps by the element's style sheet, while FindText drives
 * the search held in mSearch, whose place carries over between calls on one display.
 */
#include "model/find/SVParagraphFinder.h"

#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/find/SVSceneFinder.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

const SVElement* SVParagraphFinder::PrepareElement(SVSPText& text, const std::string& element)
{
    const SVElement* found = text.GetElementList().FindElementByDisplayName(element);
    if (found && (found->GetFontSpec().GetStyle() & SVFontSpec::kHiddenText) && !text.ShouldDisplayHiddenText())
        text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
    return found;
}

void SVParagraphFinder::FindNext(int direction, SVTextDisplay* display, const std::string& element)
{
    SVSPText* text = ScriptTextOf(display);
    const SVElement* found = text ? PrepareElement(*text, element) : nullptr;
    if (!found || !found->GetParagraphSpec())
        return;
    SVSceneFinder::StepToStyle(*display, *text, found->GetParagraphSpec()->GetStyleSheetID(), direction);
}

void SVParagraphFinder::FindText(int direction, SVTextDisplay* display, const std::string& element,
                                 const std::string& text)
{
    SVSPText* script = ScriptTextOf(display);
    if (!script)
        return;
    // The result is dropped: the call is made for its effect on hidden text, and an unknown
    // element does not stop the search.
    PrepareElement(*script, element);
    // A search place belongs to one pane, so only a change of display resets it.
    if (mSearch.GetPane() != display) {
        mSearch.SetPane(display);
        mSearch.Reset();
    }
    mSearch.Find(text, true, false, false, direction == kPrevious ? SV::kBackward : SV::kForward, true);
}

void SVParagraphFinder::Reset()
{
    // Before the first FindText there is no pane to restart from.
    if (mSearch.GetPane())
        mSearch.Reset();
}
