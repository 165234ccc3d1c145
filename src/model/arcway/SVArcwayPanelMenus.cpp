// The lane strip's menus: a lane's context menu, the element submenus and the send menu.

#include "model/arcway/SVArcwayPanel.h"

#include "core/services/display/SVContextMenu.h"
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

std::shared_ptr<SVContextMenuItem> PanelSeparator() { return std::make_shared<SVContextMenuItem>(); }

// The entry of the list (or of a submenu in it) that the chosen copy stands for.
const SVContextMenuItem* FindShownEntry(const SVArcwayPanel::MenuItems& items, const SVContextMenuItem& chosen)
{
    for (const auto& item : items) {
        if (!item)
            continue;
        if (item->GetCommandID() == chosen.GetCommandID() && item->GetTitle().GetText() == chosen.GetTitle().GetText())
            return item.get();
        if (const SVContextMenuItem* inner = FindShownEntry(item->GetChildren(), chosen))
            return inner;
    }
    return nullptr;
}

} // namespace

void SVArcwayPanel::AddContextMenuItems(int laneIndex, bool, const AddMenuItem& add)
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    if (laneIndex < 0 || !add || !board)
        return;
    const LaneInfo* found = GetLane(laneIndex);
    if (!found || found->styleID == 0 || mLaneCount < laneIndex)
        return;
    const LaneInfo lane = *found;
    // An entry is enabled exactly when its command would run on this lane.
    const auto applies = [&](int command, int styleID) { return CommandApplies(*board, command, laneIndex, styleID); };
    auto addLane = PanelEntry::Make("Add Lane", kSubmenu, true, "popup", 0);
    addLane->SetChildren(GetCommandMenuItems(kAddLane, laneIndex));
    add(addLane);
    if (mLaneCount >= 2)
        add(PanelEntry::Make("Remove Lane", kRemoveLane, applies(kRemoveLane, 0), "", 0));
    add(PanelSeparator());
    if (lane.level > kLowestLevel)
        add(PanelEntry::Make("Indent", kIndent, applies(kIndent, 0), "command", 0, "d"));
    if (lane.level < kHighestLevel)
        add(PanelEntry::Make("Outdent", kOutdent, applies(kOutdent, 0), "command", 0, "e"));
    add(PanelSeparator());
    add(PanelEntry::Make("Rename", kRename, applies(kRename, lane.styleID), "", lane.styleID));
    add(PanelSeparator());
    if (laneIndex > 0)
        add(PanelEntry::Make("Move Lane Up", kMoveLaneUp, applies(kMoveLaneUp, 0), "command", 0, "f"));
    if (laneIndex < mLaneCount - 1)
        add(PanelEntry::Make("Move Lane Down", kMoveLaneDown, applies(kMoveLaneDown, 0), "command", 0, "g"));
    add(PanelSeparator());
    auto changeElement = PanelEntry::Make("Change Element", kSubmenu, true, "popup", 0);
    changeElement->SetChildren(GetCommandMenuItems(kChangeElement, laneIndex));
    add(changeElement);
    add(PanelSeparator());
    add(PanelEntry::Make("Format...", kFormat, CanOpenElementsDialog() && applies(kFormat, lane.styleID), "", lane.styleID));
}

SVArcwayPanel::MenuItems SVArcwayPanel::GetCommandMenuItems(int base, int laneIndex)
{
    MenuItems items;
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    SVScript* script = board ? board->GetArcwayScript() : nullptr;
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
    std::multimap<int, const SVElement*> byLevel;
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVElement* element = elements.GetElement(i);
        if (!element)
            continue;
        maximum = std::max(maximum, element->GetOutlineLevel());
        if (element->GetEffectiveClassType() == SVElement::kOutline && element->GetOutlineLevel() > 1)
            byLevel.emplace(element->GetOutlineLevel(), element);
    }
    // Highest level first; elements of one level in the reverse of their list order.
    for (auto at = byLevel.rbegin(); at != byLevel.rend(); ++at) {
        const SVElement& element = *at->second;
        const int style = ParagraphStyleOf(element);
        std::string title(static_cast<std::size_t>(2 * std::max(0, maximum - at->first)), ' ');
        title += element.GetName();
        if (shown.contains(style))
            title += " (New)";
        SVFontDesc font(element.GetFontSpec());
        font.SetBackgroundColorValid(false);
        SVAttributedString label{std::string()};
        label.Append(title, font);
        const bool enabled = element.GetClassType() != SVElement::kSceneHeading &&
                             CommandApplies(*board, base, laneIndex, style);
        items.push_back(PanelEntry::Make(std::move(label), base, enabled, "command", style));
    }
    items.push_back(PanelSeparator());
    items.push_back(PanelEntry::Make("New Outline Element...", base,
                                CanOpenElementsDialog() && CommandApplies(*board, base, laneIndex, 0), "command", 0));
    return items;
}

SVArcwayPanel::MenuItems SVArcwayPanel::GetSendRefreshMenuItems() const
{
    return {PanelEntry::Make("Send Outline to Script", kSendOutlineToScript, true, "command", 0)};
}

void SVArcwayPanel::ShowContextMenuAtPoint(const SVGenericPoint<int>& point, int laneIndex, bool option)
{
    MenuItems items;
    AddContextMenuItems(laneIndex, option, [&items](const MenuItemPtr& item) { items.push_back(item); });
    if (items.empty())
        return;
    SVContextMenu menu;
    const SVContextMenuItem chosen = menu.Track(point, items);
    if (!chosen.IsValid())
        return;
    const SVContextMenuItem* shown = FindShownEntry(items, chosen);
    HandleCommand(chosen.GetCommandID(), laneIndex, shown ? SVArcwayPanelMenuItem::StyleIDOf(*shown) : 0);
}
