/*
 * Builds the colour sub-menu for the paragraph at the selection start and carries out the entry
 * picked from it. Both entry points stop at outline level 1 or less, so the menu and its command
 * accept the same paragraphs. Nothing is kept between the two calls: the selection and the current
 * colour are read again when the command arrives.
 */
#include "model/scripttext/display/SVParagraphColorMenu.h"

#include "core/services/display/SVColorPickerFactory.h"
#include "core/services/display/SVContextMenu.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"

#include <memory>
#include <string>

namespace {

constexpr std::int32_t kSubmenuCommand = -2;
constexpr char kPopupName[] = "popup";

// The word the sub-menu's title starts with.
std::string KindWord(const SVElement& element) {
    // The default element is what SharedElement returns for differing paragraphs, so a mixed
    // selection ends here.
    if (element == SVElement())
        return "Structure";
    const SVElement::ClassType own = element.GetClassType();
    switch (element.GetEffectiveClassType()) {
    case SVElement::kSceneHeading:
        // Acts and sequences can share the scene heading's effective type, so the element's own
        // type has to be tested before falling back to Scene.
        if (own == SVElement::kAct || own == SVElement::kNewAct || own == SVElement::kEndOfAct)
            return "Act";
        if (own == SVElement::kSequence)
            return "Sequence";
        return "Scene";
    case SVElement::kOutline:
        return "Outline";
    default:
        return "Structure";
    }
}

// The colour of the paragraph at the selection start: its run's, or the no-colour value.
SVColor CurrentColor(SVSPParagraphDataMgr& runs, int start) {
    const SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(start));
    return run ? run->GetColor() : SVColor::NoColor();
}

// The element of every paragraph of the selection, or the default element when they differ.
SVElement SharedElement(const SVSPText& text, const SVGenericRange<int>& selection, SVElement element) {
    // The walk hands over the element list's own elements: one found equal is not compared again.
    const SVElement* equal = nullptr;
    text.VisitElements(SV::kForward, selection,
                       [&](const SVGenericRange<int>& paragraph, SVElement::ClassType, const SVElement& visited) {
        // Ends the visit at a paragraph starting on or after the selection's end: for 10 to 20,
        // one starting at 20. An empty selection skips the test, because its start equals its end
        // and the caret's own paragraph may begin right there.
        if (!selection.IsEmpty() && paragraph.start >= selection.end)
            return kVisitorStop;
        if (&visited == equal)
            return kVisitorContinue;
        if (visited == element) {
            equal = &visited;
            return kVisitorContinue;
        }
        element = SVElement();
        return kVisitorStop;
    });
    return element;
}

} // namespace

void SVScriptUtils::AppendParagraphColorMenuItems(SVSPText& text, SVContextMenuItem::List& items) {
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    if (!runs)
        return;
    const SVGenericRange<int> selection = text.GetRange(SVSelectionRangeSpec());
    SVElement element = text.GetElementAt(SVRangeSpec(selection.start));
    // The level is taken from the first paragraph alone, before SharedElement may swap the element
    // for the default one, so a mixed selection still gets the menu.
    if (element.GetOutlineLevel() <= 1)
        return;
    element = SharedElement(text, selection, std::move(element));
    const SVColor current = CurrentColor(*runs, selection.start);
    items.push_back(std::make_shared<SVContextMenuItem>());
    items.push_back(std::make_shared<SVContextMenuItem>(KindWord(element) + " Color", kSubmenuCommand, true, false,
                                                        kPopupName, std::string(),
                                                        SVContextMenu::BuildColorItems(&current, 0)));
}

bool SVScriptUtils::HandleParagraphColorCommand(SVSPText& text, unsigned int commandID) {
    // Compared as unsigned before anything is read from the text; an id that passes also fits the
    // int it is cast to below.
    if (commandID < static_cast<unsigned int>(SVColorMenuMgr::kNoneID) ||
        commandID > static_cast<unsigned int>(SVColorMenuMgr::kCustomID))
        return false;
    const SVGenericRange<int> selection = text.GetRange(SVSelectionRangeSpec());
    if (text.GetElementAt(SVRangeSpec(selection.start)).GetOutlineLevel() <= 1)
        return false;
    const int id = static_cast<int>(commandID);
    SVColor color = SVColorMenuMgr::GetColorForID(id);
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    if (id == SVColorMenuMgr::kCustomID && runs) {
        const SVColor initial = CurrentColor(*runs, selection.start);
        const SVColorPickerFactory::Holder& factory = SVColorPickerFactory::GetInstance();
        std::unique_ptr<SVColorPicker> picker = factory ? factory->NewColorPicker() : nullptr;
        // Without a factory or a picker the colour is invalid too, so the text stays as it is
        // while the command still counts as handled.
        color = picker ? picker->PickColor(&initial) : SVColor::InvalidColor();
    }
    if (color.IsValid())
        text.SetColorForParagraphsInRange(color, SVSelectionRangeSpec());
    return true;
}
