/*
 * Moves the selection of a script text's display to a paragraph, found by scene number or by
 * paragraph style. GoTo collects the scenes anew on each call and compares shortened numbers,
 * while FindNext takes the style of the scene heading element and hands the search to StepToStyle.
 * Both paths end in SelectParagraph when something is found.
 */
#include "model/find/SVSceneFinder.h"

#include "core/services/dialogs/SVUserLiason.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/runs/SVParDataFinder.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

std::string SVSceneFinder::ComparedNumber(const std::string& number)
{
    // The last dot decides: "12.3" gives "12", "1.2.3" gives "1.2", and "12" stays whole.
    const std::size_t dot = number.rfind('.');
    return dot == std::string::npos ? number : number.substr(0, dot);
}

void SVSceneFinder::SelectParagraph(SVTextDisplay& display, int offset)
{
    auto* text = dynamic_cast<SVGalleyText*>(display.GetText());
    if (!text)
        return;
    const SVGenericRange<int> paragraph = text->GetParagraphRange(offset);
    const SVRangeSpec range(paragraph.start, paragraph.end);
    display.Activate();
    display.SetSelection(range, true);
    display.ScrollToRange(2, range);
}

void SVSceneFinder::StepToStyle(SVTextDisplay& display, SVSPText& text, const SVStyleSheetID& style, int direction)
{
    const int from = display.GetStoredRange().start;
    const int found = direction == kPrevious ? text.FindPreviousParagraphWithStyle(style, from)
                                             : text.FindParagraphWithStyle(style, true, SVStyleSheetID(), nullptr, from);
    // The search starts from the selection's start, which after a step is the start of the
    // selected heading. The strict comparison refuses that same offset, and a result on the wrong
    // side of it, so both end in the beep.
    const bool moves = found >= 0 && (direction == kPrevious ? found < from : found > from);
    if (!moves) {
        if (const SVUserLiason::Holder& alerts = SVUserLiason::GetInstance())
            alerts->Beep(0);
        return;
    }
    SelectParagraph(display, found);
}

void SVSceneFinder::GoTo(const std::string& target, SVTextDisplay* display)
{
    SVSPText* text = ScriptTextOf(display);
    SVSPParagraphDataMgr* paragraphs = text ? text->GetScriptParagraphDataMgr() : nullptr;
    if (!paragraphs)
        return;
    SVParDataFinder scenes(0);
    scenes.Collect(*paragraphs);
    const std::string wanted = ComparedNumber(target);
    for (const SVParDataObject& scene : scenes.GetObjects()) {
        // Both numbers are cut, so a target of "12.1" also matches a scene named "12.3"; the first
        // match in collected order is taken.
        if (ComparedNumber(scene.GetName()) == wanted) {
            SelectParagraph(*display, scene.GetPosition());
            return;
        }
    }
}

void SVSceneFinder::FindNext(int direction, SVTextDisplay* display, const std::string&)
{
    SVSPText* text = ScriptTextOf(display);
    const SVElement* heading = text ? text->GetElementList().FindElement(SVElement::kSceneHeading) : nullptr;
    if (!heading || !heading->GetParagraphSpec())
        return;
    StepToStyle(*display, *text, heading->GetParagraphSpec()->GetStyleSheetID(), direction);
}
