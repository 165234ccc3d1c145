/*
 * Builds the Plotwall's context menu from top to bottom, reading the selection, the clicked item
 * and the clipboard, and performs no command itself: an entry just carries its number, enabled
 * flag and tick. Build adds the entries for beats and the clipboard, then hands the same list to
 * AppendDisplayMenu and AppendLinkGroup, which may add nothing. Order therefore matters, because
 * Separate looks at what is already in the list. A group that may be left out has to decide that
 * before it calls Separate, or a stray line would end the menu.
 */
#include "model/boards/commands/SVPlotwallContextMenu.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/display/SVContextMenu.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/plotwall/SVPeerLinkItem.h"

#include <list>
#include <string>

namespace a = sv::attributes;

namespace {

constexpr char kCommandEntry[] = "command";
// Base handed to BuildColorItems for the link colours, well above 50122, the highest command
// number used here.
constexpr int kLinkColorMenuBase = 100000;

using Item = SVContextMenuItem;
using Items = SVPlotwallContextMenu::Items;

std::shared_ptr<Item> Entry(const std::string& title, int id, bool enabled, bool ticked = false)
{
    return std::make_shared<Item>(title, id, enabled, ticked, kCommandEntry, std::string());
}

// The parent entry has an empty kind string, unlike "Align Selected", which is built by hand
// because it carries the command kind itself. The id need not be unique: two of the submenus share
// -1.
std::shared_ptr<Item> SubMenu(const std::string& title, int id, Items children)
{
    return std::make_shared<Item>(title, id, true, false, std::string(), std::string(), std::move(children));
}

// A separator only after an entry: the menu never starts with one.
void Separate(Items& out)
{
    if (!out.empty())
        out.push_back(std::make_shared<Item>());
}

// One of the four types is enough. Only their presence is asked for, so no clipboard data is read
// while the menu is built.
bool ClipboardHoldsPastable()
{
    for (const char* type : {"public.utf8-plain-text", "example.scrivora.scrap.galley", "public.rtf",
                             "example.scrivora.item.box"}) {
        if (SVClipboard::HasData(SVFourCharCode(type)))
            return true;
    }
    return false;
}

// Which parts a board item shows: an empty map shows both.
std::pair<bool, bool> ShownParts(const SVItem::ShownAttributes& shown)
{
    if (shown.empty())
        return {true, true};
    // The map is keyed by the address of the attribute key. A map that is not empty but holds
    // neither key gives two false flags, which later tick nothing.
    return {shown.contains(&a::Title), shown.contains(&a::Content)};
}

} // namespace

Items SVPlotwallContextMenu::Build(const std::shared_ptr<SVListItem>& clicked)
{
    Items out;
    const SVDisplayBoard::IDs selected = mBoard.GetSelectedItemIDs(true);
    const std::size_t n = selected.size();
    // The new-beat entries depend on the click alone, so they also appear above "Align Selected"
    // when empty board is clicked while items are selected.
    if (!clicked) {
        out.push_back(Entry("New Beat", 2800, true));
        out.push_back(Entry("New Beat from Image...", 5013, true));
    }
    if (n >= 1) {
        // A single item can be moved to the grid, but a column, row or cascade needs at least two,
        // so those entries are disabled for one.
        Items align{Entry("To Grid", 2857, true), std::make_shared<Item>(), Entry("Make Column", 2861, n >= 2),
                    Entry("Make Row", 2863, n >= 2), Entry("Cascade", 2859, n >= 2)};
        out.push_back(std::make_shared<Item>("Align Selected", 2856, true, false, kCommandEntry, std::string(), std::move(align)));
        out.push_back(Entry("Send to Script", 1702, true));
        bool goal = false;
        // One selected item with a page goal enables the entry. With none it stays in the menu,
        // disabled.
        for (const SVUUID& id : selected) {
            const std::shared_ptr<SVListItem> item = mBoard.FindListItem(id);
            if (item && item->GetSubordinateTo().GetType() == SVSubordinateTo::kPageGoal) {
                goal = true;
                break;
            }
        }
        out.push_back(Entry(std::string("Remove ") + "Outline Goal", 2850, goal));
    }
    Separate(out);
    out.push_back(Entry("Cut", 12, n >= 1));
    out.push_back(Entry("Copy", 13, n >= 1));
    out.push_back(Entry("Paste", 2851, ClipboardHoldsPastable()));
    if (n >= 1) {
        Separate(out);
        mBoard.AppendColorMenuItems(out, clicked, 0);
    }
    AppendDisplayMenu(out, clicked, n);
    AppendLinkGroup(out, clicked);
    return out;
}

void SVPlotwallContextMenu::AppendDisplayMenu(Items& out, const std::shared_ptr<SVListItem>& clicked,
                                              std::size_t selectedCount)
{
    std::string title;
    bool titleShown = false;
    bool bodyShown = false;
    // With one item selected and something clicked, the ticks come from the clicked item. One
    // selected item with a click on empty board takes the other branch and gets the plural title.
    if (selectedCount == 1 && clicked) {
        title = "Beat Shows";
        if (const std::shared_ptr<SVItem> item = mBoard.FindItem(clicked->GetID()))
            std::tie(titleShown, bodyShown) = ShownParts(item->GetShownAttributes());
    } else {
        title = "Beats Show";
        std::list<SVUUID> ids;
        const SVDisplayBoard::IDs& selected = mBoard.GetSelectedItemIDs(true);
        if (!selected.empty())
            ids.assign(selected.begin(), selected.end());
        else
            ids = mBoard.GetItemIDs();
        // An empty board has nothing to show or hide, so this leaves before Separate is called.
        if (ids.empty())
            return;
        if (const std::shared_ptr<SVItem> first = mBoard.FindItem(ids.front())) {
            const SVItem::ShownAttributes& reference = first->GetShownAttributes();
            bool same = true;
            for (const SVUUID& id : ids) {
                const std::shared_ptr<SVItem> item = mBoard.FindItem(id);
                // Ids without a board item are passed over. The first difference leaves both flags
                // false, so a mixed group has no tick.
                if (item && item->GetShownAttributes() != reference) {
                    same = false;
                    break;
                }
            }
            if (same)
                std::tie(titleShown, bodyShown) = ShownParts(reference);
        }
    }
    Separate(out);
    // The three conditions exclude each other, so at most one entry is ticked: a title without a
    // body gives true and false, which ticks "Title Only".
    out.push_back(SubMenu(title, -2, {Entry("Title and Body", 50120, true, titleShown && bodyShown),
                                      Entry("Title Only", 50121, true, titleShown && !bodyShown),
                                      Entry("Body Only", 50122, true, bodyShown && !titleShown)}));
}

void SVPlotwallContextMenu::AppendLinkGroup(Items& out, const std::shared_ptr<SVListItem>& clicked)
{
    const SVDisplayBoard::IDs& selected = mBoard.GetSelectedItemIDs(true);
    const std::size_t n = selected.size();
    const bool clickedIsLink = clicked && clicked->GetType() == SVListItemType::PeerLink;
    // A clicked link is enough for this group even when nothing is selected.
    if (n < 1 && !clickedIsLink)
        return;
    bool linked = clickedIsLink;
    if (!linked) {
        mBoard.VisitPeerLinksOfItems(std::list<SVUUID>(selected.begin(), selected.end()), [&linked](SVPeerLinkItem&) {
            linked = true;
            return true;
        }, n != 1);
    }
    // One item without links has nothing to join, recolour or disconnect. Two unlinked items still
    // get the group, with just the connect entries enabled.
    if (!linked && n < 2)
        return;
    Separate(out);
    out.push_back(SubMenu("Connect", -1, {Entry("Connect", 50110, true), Entry("Connect with Arrow", 50111, true),
                                          Entry("Connect with Reverse Arrow", 50112, true),
                                          Entry("Connect with Double Arrow", 50113, true)}));
    std::list<SVUUID> group(selected.begin(), selected.end());
    if (clicked)
        group.push_back(clicked->GetID());
    const SVColor colour = mBoard.GetConnectionColorForPeerLinksInGroup(group);
    Items colours = SVContextMenu::BuildColorItems(nullptr, kLinkColorMenuBase);
    // An invalid colour leaves every entry without a tick. A valid one missing from the palette
    // ticks the entry just after the palette colours: with 10 colours that is index 10, the
    // eleventh entry. The size check covers a menu without such an entry.
    if (colour.IsValid()) {
        const int position = SVColorMenuMgr::FindPaletteIndex(colour);
        const std::size_t ticked = position < 0 ? static_cast<std::size_t>(SVColorMenuMgr::GetPaletteCount())
                                                : static_cast<std::size_t>(position);
        if (ticked < colours.size())
            colours[ticked]->SetChecked(true);
    }
    for (const std::shared_ptr<Item>& entry : colours)
        entry->SetEnabled(linked);
    out.push_back(SubMenu("Connection Color", -1, std::move(colours)));
    out.push_back(Entry("Disconnect", 50100, linked));
}
