// The lane strip's menus: a lane's context menu, the element submenus and the send menu.

#include "model/arcway/SVArcwayPanel.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/arcway/SVArcwayPanelMenuItem.h"
#include "model/arcway/SVArcwayPanelSupport.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"

#include <map>
#include <set>

using namespace sv::arcwaypanel;

namespace {

using PanelEntry = SVArcwayPanelMenuItem;

// A default-constructed base item serves as the dividing line between groups.
std::shared_ptr<SVContextMenuItem> PanelSeparator() { return std::make_shared<SVContextMenuItem>(); }

} // namespace

// Hands the entries to add one by one in display order. An entry that makes no sense for the
// lane's place or level is left out, while one that merely cannot run now is shown disabled.
void SVArcwayPanel::AddContextMenuItems(int laneIndex, bool, const AddMenuItem& add)
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (laneIndex < 0 || !add || !board)
        return;
    const LaneInfo* found = GetLane(laneIndex);
    if (!found || found->styleID == 0 || mLaneCount < laneIndex)
        return;
    // Works on a copy, so the entries below do not depend on the pointer while add and the submenu
    // builder run.
    const LaneInfo lane = *found;
    // An entry is enabled exactly when its command would run on this lane.
    const auto applies = [&](int command, int styleID) { return CommandApplies(*board, command, laneIndex, styleID); };
    // The parent entry carries kSubmenu and no lane command; the commands that do something sit on
    // its children.
    auto addLane = PanelEntry::Make(LaneCommandTitle(kAddLane), kSubmenu, true, "popup", 0);
    addLane->SetChildren(GetCommandMenuItems(kAddLane, laneIndex));
    add(addLane);
    if (mLaneCount >= 2)
        add(PanelEntry::Make(LaneCommandTitle(kRemoveLane), kRemoveLane, applies(kRemoveLane, 0), "", 0));
    add(PanelSeparator());
    if (lane.level > kLowestLevel)
        add(PanelEntry::Make(LaneCommandTitle(kIndent), kIndent, applies(kIndent, 0), "command", 0, "d"));
    if (lane.level < kHighestLevel)
        add(PanelEntry::Make(LaneCommandTitle(kOutdent), kOutdent, applies(kOutdent, 0), "command", 0, "e"));
    add(PanelSeparator());
    // Rename and Format are about the lane's element and carry its style id; the entries that act
    // on the lane itself carry 0.
    add(PanelEntry::Make(LaneCommandTitle(kRename), kRename, applies(kRename, lane.styleID), "", lane.styleID));
    add(PanelSeparator());
    if (laneIndex > 0)
        add(PanelEntry::Make(LaneCommandTitle(kMoveLaneUp), kMoveLaneUp, applies(kMoveLaneUp, 0), "command", 0, "f"));
    // With three lanes, lane 0 gets only Move Down, lane 1 gets both and lane 2 only Move Up.
    if (laneIndex < mLaneCount - 1)
        add(PanelEntry::Make(LaneCommandTitle(kMoveLaneDown), kMoveLaneDown, applies(kMoveLaneDown, 0), "command", 0, "g"));
    add(PanelSeparator());
    auto changeElement = PanelEntry::Make(LaneCommandTitle(kChangeElement), kSubmenu, true, "popup", 0);
    changeElement->SetChildren(GetCommandMenuItems(kChangeElement, laneIndex));
    add(changeElement);
    add(PanelSeparator());
    add(PanelEntry::Make(LaneCommandTitle(kFormat), kFormat, CanOpenElementsDialog() && applies(kFormat, lane.styleID), "", lane.styleID));
}

// Lists the outline elements the command base can be applied with, then an entry for a new one.
// All entries share the same command, so the style id alone tells them apart.
SVArcwayPanel::MenuItems SVArcwayPanel::GetCommandMenuItems(int base, int laneIndex)
{
    MenuItems items;
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    SVScript* script = board ? board->GetArcwayScript() : nullptr;
    // The board's last lane gets no submenu: with four lanes, indexes 0 to 2 pass. The size is
    // cast to int before the subtraction, so an empty list gives -1 and not a huge unsigned
    // number.
    if (!script || laneIndex < 0 || laneIndex >= static_cast<int>(board->GetLanes().size()) - 1)
        return items;
    const SVElementList& elements = script->GetElementList();
    const LaneInfo& lane = board->GetLanes()[static_cast<std::size_t>(laneIndex)];
    if (lane.styleID == 0 || !elements.FindElement(SVStyleSheetID(lane.styleID)))
        return items;
    std::set<int> shown;
    for (const LaneInfo& each : board->GetLanes())
        shown.insert(each.styleID);
    int maximum = 0;
    // The pointers are borrowed from the script's element list and are used only within this call.
    std::multimap<int, const SVElement*> byLevel;
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVElement* element = elements.GetElement(i);
        if (!element)
            continue;
        // Taken over all elements, before the outline filter, so the indent is measured from the
        // highest level in the whole list.
        maximum = std::max(maximum, element->GetOutlineLevel());
        if (element->GetEffectiveClassType() == SVElement::kOutline && element->GetOutlineLevel() > 1)
            byLevel.emplace(element->GetOutlineLevel(), element);
    }
    // Highest level first; elements of one level in the reverse of their list order.
    for (auto at = byLevel.rbegin(); at != byLevel.rend(); ++at) {
        const SVElement& element = *at->second;
        const int style = ParagraphStyleOf(element);
        // Two spaces for each level below the maximum: with a maximum of 4, a level 2 element is
        // indented by 4 spaces.
        std::string title(static_cast<std::size_t>(2 * std::max(0, maximum - at->first)), ' ');
        title += element.GetName();
        if (shown.contains(style))
            title += " (New)";
        // The label is drawn in the element's own font, on a copy whose background colour is
        // switched off.
        SVFontDesc font(element.GetFontSpec());
        font.SetBackgroundColorValid(false);
        SVAttributedString label{std::string()};
        label.Append(title, font);
        // The filter above goes by the effective class type and this test by the plain one, so a
        // scene heading that counts as outline is listed but cannot be chosen.
        const bool enabled = element.GetClassType() != SVElement::kSceneHeading &&
                             CommandApplies(*board, base, laneIndex, style);
        items.push_back(PanelEntry::Make(std::move(label), base, enabled, "command", style));
    }
    items.push_back(PanelSeparator());
    // Style id 0 marks the entry as being about no existing element; it also needs a dialog in
    // which to define one.
    items.push_back(PanelEntry::Make("New Outline Element...", base,
                                CanOpenElementsDialog() && CommandApplies(*board, base, laneIndex, 0), "command", 0));
    return items;
}

SVArcwayPanel::MenuItems SVArcwayPanel::GetSendRefreshMenuItems() const
{
    return {PanelEntry::Make("Send Outline to Script", kSendOutlineToScript, true, "command", 0)};
}
