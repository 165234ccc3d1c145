/*
 * Rebuilds a menu of element names each time it opens. The front script supplies the element list,
 * and CurrentElementName finds the name to check from the selection. Its result has three
 * outcomes: a name to check, an empty name that checks nothing, and false, which leaves the menu
 * empty.
 */
#include "ui/menus/SCChangeElementMenuDelegate.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCMenuCommandUIObject.h"

#include <QAction>
#include <QMenu>

#include <string>

namespace {

SVScript* FrontScript() {
    const auto& displays = SVDisplayMgr::GetInstance();
    return displays ? displays->GetFrontScript() : nullptr;
}

// The name of the element the selection is in; empty when the selection spans paragraphs. False
// when the selection lies in one paragraph that has no element.
bool CurrentElementName(const SVScript& script, std::string& name) {
    name.clear();
    const SVSPText* text = script.GetText();
    if (!text)
        return true;
    const SVGenericRange<int> selection = text->GetRange(SVSelectionRangeSpec());
    // The paragraph without its mark: an end at the mark is still inside it.
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(text, selection.start, 1);
    // For a paragraph whose text ends at 20, a selection ending at 20 still counts as inside,
    // while one ending at 21 takes in the mark and yields an empty name.
    if (selection.end > paragraph.end)
        return true;
    const SVElement* element = script.GetElementAt(SVRangeSpec(selection.start, selection.end));
    if (!element)
        return false;
    name = element->GetName();
    return true;
}

} // namespace

SCChangeElementMenuDelegate::SCChangeElementMenuDelegate(QMenu* menu, const SCCommandRoad* road)
    : QObject(menu), mRoad(road) {
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { BuildElementsMenu(menu); });
}

void SCChangeElementMenuDelegate::BuildElementsMenu(QMenu* menu) const {
    if (!menu)
        return;
    // Cleared before the checks, so an early return leaves no items from an earlier script.
    menu->clear();
    const SVScript* script = FrontScript();
    std::string current;
    if (!script || !CurrentElementName(*script, current))
        return;
    const SVElementList& elements = script->GetElementList();
    for (int index = 0; index < elements.GetCount(); ++index) {
        const std::string name = elements.GetElement(index)->GetName();
        auto* item = new QAction(QString::fromStdString(sv::platform::EscapeMenuTitle(name)), menu);
        item->setData(kChangeElementCommand);
        item->setProperty(SCCommandRegistry::kActionProperty, QString::fromLatin1(kChangeElementAction));
        item->setCheckable(true);
        // The first test keeps an element with an empty name from being checked when there is no
        // single current element.
        item->setChecked(!current.empty() && name == current);
        menu->addAction(item);
    }
    if (mRoad)
        mRoad->ValidateMenu(menu);
}
