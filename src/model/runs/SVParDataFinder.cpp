/*
 * Turns the runs of a manager into a list of named positions, moves the selection along that list,
 * and writes the list back. Collect must run before Next or the lookup by name has anything to
 * find, unless the caller fills the list through GetObjects. Both of those end in the GoTo that
 * takes an object, which does the selecting and scrolling. The list is a copy, so edits to it
 * reach the paragraphs only through Commit.
 */
#include "model/runs/SVParDataFinder.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphDataOwner.h"

#include <algorithm>

namespace {

// Placement 2 of the scroller: the range stands in view.
constexpr int kScrollPlacement = 2;

} // namespace

void SVParDataFinder::Collect(SVSPParagraphDataMgr& manager)
{
    mObjects.clear();
    for (const SVSPParagraphRun& run : manager.GetRuns()) {
        const int start = run.GetRange().start;
        std::string value = SVParDataInfo::GetParagraphDataString(manager, mKind, start);
        if (!value.empty())
            mObjects.emplace_back(std::move(value), start);
    }
}

bool SVParDataFinder::GoTo(SVSPParagraphDataMgr& manager, const SVParDataObject& object)
{
    SVGalleyText* text = manager.GetText();
    // A position equal to the text size is still accepted, as the end of the text belongs to its
    // last paragraph. The check also catches a list that has gone stale because the text became
    // shorter.
    if (!text || object.GetPosition() < 0 || object.GetPosition() > text->GetTextSize())
        return false;
    const SVGenericRange<int> paragraph = text->GetParagraphRange(object.GetPosition());
    if (SVSPParagraphDataOwner* owner = manager.GetOwner()) {
        const SVElement* element = owner->GetParagraphElement(paragraph.start);
        // Hidden text is shown before the selection is set, so that the paragraph is on display
        // when the scroller is asked for it.
        if (element && element->GetClassType() == SVElement::kOutline)
            owner->DisplayHiddenText();
    }
    text->SetSelection(SVRangeSpec(paragraph.start, paragraph.end), true);
    text->ScrollRangeIntoView(kScrollPlacement, SVRangeSpec(paragraph.start, paragraph.end));
    return true;
}

bool SVParDataFinder::GoTo(SVSPParagraphDataMgr& manager, const std::string& name)
{
    const auto found = std::find_if(mObjects.begin(), mObjects.end(),
                                    [&name](const SVParDataObject& object) { return object.GetName() == name; });
    return found != mObjects.end() && GoTo(manager, *found);
}

bool SVParDataFinder::Next(SVSPParagraphDataMgr& manager, int direction)
{
    const SVGalleyText* text = manager.GetText();
    if (!text || mObjects.empty())
        return false;
    // Both searches compare strictly with the selection's start, so an object whose paragraph was
    // just selected is not found again. With objects at 0, 40 and 90 and the selection starting at
    // 40, forward goes to 90 and backward to 0. Each loop takes its first hit, which is the
    // nearest one only while the list is in text order.
    const int from = text->GetRange(sv::textinterface::range::SELECTION).start;
    if (direction == SVParDataInfo::kForward) {
        for (const SVParDataObject& object : mObjects) {
            if (object.GetPosition() > from)
                return GoTo(manager, object);
        }
        return false;
    }
    for (auto object = mObjects.rbegin(); object != mObjects.rend(); ++object) {
        if (object->GetPosition() < from)
            return GoTo(manager, *object);
    }
    return false;
}

void SVParDataFinder::Commit(SVSPParagraphDataMgr& manager) const
{
    // Clearing comes first so that a paragraph whose object was deleted from the list or given
    // another position loses its old string. In the other order the new names would be wiped as
    // well.
    for (int index = 0; index < manager.GetRunCount(); ++index) {
        const int start = manager.GetRunAt(index).first->GetRange().start;
        SVParDataInfo::SetParagraphData(manager, mKind, {}, start);
    }
    for (const SVParDataObject& object : mObjects)
        SVParDataInfo::SetParagraphData(manager, mKind, object.GetName(), object.GetPosition());
}
