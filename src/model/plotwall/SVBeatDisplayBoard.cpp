/*
 * Makes the Plotwall's items, keeps them in step with the script's beats and paints the board
 * around them. Beat messages from the script's own subject reach Notify, which adds, removes or
 * refreshes items and posts what was added or removed; other notifications go to the base class.
 * The canvas has a fixed size, so requests for another area are ignored. While items are dragged,
 * WillDrawItems finds the drop target once and DrawItemAdornments uses it until DidDrawItems ends
 * the pass.
 */
#include "model/plotwall/SVBeatDisplayBoard.h"

#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/boards/SVBoardKind.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/plotwall/SVBeatItem.h"
#include "model/plotwall/SVOutlineBeatItem.h"
#include "model/plotwall/SVPeerLinkItem.h"
#include "model/plotwall/SVSceneBeatItem.h"
#include "model/plotwall/SVStructurePointItem.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVAutoSpellCheckerProvider.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace a = sv::attributes;

namespace {

// Beat cards of every kind before peer links.
const SVItemTypeRanks& PlotwallRanks()
{
    static const SVItemTypeRanks ranks = [] {
        SVItemTypeRanks made({SVItemType::Item, SVItemType::PeerLink});
        for (const SVItemType card : {SVItemType::Beat, SVItemType::Outline, SVItemType::Scene, SVItemType::StructurePoint})
            made.RankWith(card, SVItemType::Item);
        return made;
    }();
    return ranks;
}

SVColor ThemeColor(const char* role)
{
    const SVThemes* themes = SVThemes::GetInstance().get();
    return themes ? themes->GetColor(nullptr, role) : SVColor::White();
}

} // namespace

std::shared_ptr<SVItem> SVBeatDisplayBoard::ItemFactory::MakeItem(SVItemType kind)
{
    std::shared_ptr<SVItem> item;
    switch (kind) {
    case SVItemType::Item:
    case SVItemType::Beat: item = std::make_shared<SVBeatItem>(); break;
    case SVItemType::Outline: item = std::make_shared<SVOutlineBeatItem>(); break;
    case SVItemType::Scene: item = std::make_shared<SVSceneBeatItem>(); break;
    case SVItemType::StructurePoint: item = std::make_shared<SVStructurePointItem>(); break;
    case SVItemType::PeerLink: item = std::make_shared<SVPeerLinkItem>(); break;
    default: return nullptr;
    }
    const SVGenericRect<int>& rect = item->GetRect();
    // Only an item whose new rectangle is empty in either direction gets the default 240 × 100;
    // one that comes with its own size keeps it.
    if (rect.width < 1 || rect.height < 1)
        item->SetRect({0, 0, kBeatWidth, kBeatHeight});
    return item;
}

SVItemType SVBeatDisplayBoard::ItemFactory::GetItemType(SVListItemType type) const
{
    switch (type) {
    case SVListItemType::Outline: return SVItemType::Outline;
    case SVListItemType::Scene: return SVItemType::Scene;
    case SVListItemType::PeerLink: return SVItemType::PeerLink;
    default: return SVItemType::Item;
    }
}

SVBeatDisplayBoard::SVBeatDisplayBoard() : SVDisplayBoard(PlotwallRanks())
{
    SetItemFactory(std::make_unique<ItemFactory>());
    ResetDisplayArea();
    // The beats' editors check their words against the script as the writer types.
    SetSpellCheckerProvider(std::make_shared<SVAutoSpellCheckerProvider>());
}

SVBeatDisplayBoard::~SVBeatDisplayBoard() = default;

void SVBeatDisplayBoard::RegisterBoardKind()
{
    SVScriptBoardKind entry;
    entry.listKind = SVListKind::Plotwall;
    // Every call makes a new board under the given id; the script passed in is not used here.
    entry.make = [](SVScript&, const SVUUID& id) {
        auto board = std::make_shared<SVBeatDisplayBoard>();
        board->SetID(id);
        return std::static_pointer_cast<SVDisplayBoard>(board);
    };
    SVScriptBoardKinds::Register(static_cast<std::uint8_t>(SVBoardKind::Plotwall), std::move(entry));
}

// Null without a script or when the board's script is not an SVScript, so callers test the result.
SVScript* SVBeatDisplayBoard::GetPlotwallScript() const { return dynamic_cast<SVScript*>(GetScript()); }

SVListKind SVBeatDisplayBoard::GetListType() const { return SVListKind::Plotwall; }

bool SVBeatDisplayBoard::IsBeatLike(const std::shared_ptr<SVListItem>& item) const
{
    return item && (item->GetType() == SVListItemType::Beat || item->GetType() == SVListItemType::StructurePoint);
}

// The qualified call is needed: SetDisplayArea as overridden here calls ResetDisplayArea, and an
// unqualified call would recurse without end.
void SVBeatDisplayBoard::ResetDisplayArea() { SVDisplayBoard::SetDisplayArea(kDisplayArea); }

const SVGenericRect<int>& SVBeatDisplayBoard::SetDisplayArea(const SVGenericRect<int>&)
{
    ResetDisplayArea();
    return GetDisplayArea();
}

void SVBeatDisplayBoard::SyncSnapToGridPreference()
{
    bool snap = true;
    // Without a stored preference snapping is on; the reassignment holds that default whatever the
    // failed read left in snap.
    if (!SVPreferences().GetBool(sv::prefs::kSnapToGrid, snap))
        snap = true;
    if (snap != IsSnapToGrid())
        StoreSnapToGrid(snap);
}

void SVBeatDisplayBoard::Notify(const SVNotification& notification)
{
    SVScript* script = GetPlotwallScript();
    if (!script)
        return;
    const auto* status = dynamic_cast<const SVBeatStatusChangedMessage*>(notification.GetMessage());
    // Beat messages count only from this script's subject; anything else is the base class's to
    // handle.
    if (!status || notification.GetSender() != script->GetScriptSubject()) {
        SVDisplayBoard::Notify(notification);
        return;
    }
    const auto refresh = [this](const SVUUID& id) {
        if (const std::shared_ptr<SVListItem> item = FindListItem(id))
            DidUpdateItem(*item, nullptr, false);
    };
    if (status->GetStatus() == SVBeatAddedMessage::kStatus) {
        const std::vector<SVUUID> added = AddItemsForListItems(*status);
        if (!added.empty())
            PostAddItemMessage(added);
        // AddItemsForListItems may take only some of the ids. With A, B and C in the message and A
        // and B returned, one add message covers A and B while C is refreshed.
        const std::set<SVUUID> taken(added.begin(), added.end());
        for (const SVUUID& id : status->GetIDs())
            if (!taken.contains(id))
                refresh(id);
    } else if (status->GetStatus() == SVBeatRemovedMessage::kStatus) {
        const std::vector<SVUUID> removed = RemoveItemsForListItems(*status);
        if (!removed.empty()) {
            PostRemoveItemMessage(removed);
            // Once the last item is gone Draw has the empty-board text to show, so a display
            // change is posted too.
            if (IsEmpty())
                PostDisplayChangeItemMessage(removed);
        }
    } else {
        for (const SVUUID& id : status->GetIDs())
            refresh(id);
    }
}

bool SVBeatDisplayBoard::CanSelectItem(const SVItem& item) const
{
    return item.GetItemType() != SVItemType::PeerLink;
}

bool SVBeatDisplayBoard::SelectAll()
{
    if (!GetFocusedItemID().is_nil()) {
        const std::shared_ptr<SVItem> focused = FindItem(GetFocusedItemID());
        if (focused && focused->IsControlActive()) {
            SelectItemText();
            return false;
        }
    }
    for (const SVUUID& id : GetItemIDs())
        SelectItem(id);
    return true;
}

void SVBeatDisplayBoard::SetZOrder(const std::list<SVUUID>& ids)
{
    if (ids.empty())
        return;
    // A copy, taken before the map is cleared, because the second loop needs the old order.
    const std::list<SVUUID> before = GetItemIDs();
    ClearItemMap();
    std::set<SVUUID> placed;
    const auto place = [this, &placed](const SVUUID& id) {
        // Nil ids, repeats and ids without a list item are dropped. With A, B, C, D on the board
        // and C, X, C, A asked for, where X is unknown, the new order is C, A, B, D.
        if (id.is_nil() || placed.contains(id) || !FindListItem(id))
            return;
        placed.insert(id);
        InsertEntry(id, false);
    };
    for (const SVUUID& id : ids)
        place(id);
    // What the list leaves out keeps its order behind the listed items.
    for (const SVUUID& id : before)
        place(id);
    SVDisplayBoard::SetZOrder(ids);
}

void SVBeatDisplayBoard::DidPasteItemContent(SVItem& item, const std::string& type)
{
    SVListItem* listItem = item.GetListItem();
    const SVLabelSpec* label = item.FindLabel(a::Content.GetName());
    const SVAttributeValue<std::shared_ptr<SVSPScrapText>>* content =
        listItem ? listItem->FindAttribute(a::Content) : nullptr;
    SVGalleyText* text = content && content->GetValue() ? content->GetValue()->GetText() : nullptr;
    if (!label || !text)
        return;
    SVGenericRect<int> rect = item.GetRect();
    // The space around the text inside the card, added back when the card is sized to its text. An
    // item of 240 × 100 with a label of 220 × 80 gives margins of 20 and 20.
    const int marginX = rect.width - label->frame.width;
    const int marginY = rect.height - label->frame.height;
    SVGenericRect<int> page(0, 0, label->frame.width, label->frame.height);
    const SVScript* script = GetPlotwallScript();
    if (type == sv::pasteboard::kScrap.GetText() && script && script->GetText()) {
        // Script text keeps the line length it has in the script.
        const SVGenericRect<int> scriptPage = script->GetText()->GetPageRect();
        page.width = scriptPage.width;
        page.height = scriptPage.height;
        rect.width = marginX + scriptPage.width;
        SetItemRect(item, rect, false);
    }
    // Set before the height is read, because the laid-out height depends on the page width.
    text->SetPageRect(page);
    // With marginY 20, a text 300 high makes a card of 320, while one 50 high leaves a card of 100
    // as it is.
    rect.height = std::max(rect.height, marginY + text->GetTextHeight());
    SetItemRect(item, rect, false);
}

// ---- drawing ----

void SVBeatDisplayBoard::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    if (IsEmpty())
        DrawEmptyState(graphics, rect);
}

void SVBeatDisplayBoard::DrawBackground(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    graphics.FillRect(rect, ThemeColor(sv::themes::kBoardBkgColor));
    DrawGrid(graphics, rect);
}

void SVBeatDisplayBoard::DrawGrid(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    const SVPen pen(0, 0, ThemeColor(sv::themes::kBoardForeColor), SVPen::kSolid);
    const double grid = GetGridSize();
    // A zero step would keep the loops below from ever ending; the negated test also catches NaN.
    if (!(grid > 0.0) || rect.width <= 0 || rect.height <= 0)
        return;
    // The lines lie at half a grid plus whole grids; only those inside the rectangle are drawn,
    // each across the rectangle alone.
    const int right = rect.x + rect.width;
    const int bottom = rect.y + rect.height;
    // The last line at or before the edge, but never one below half a grid. With a grid of 20 and
    // an edge at 45, floor(35 / 20) is 1 and the start is 30; the loop skips 30, outside the
    // rectangle, and draws 50 first.
    const auto first = [grid](int from) { return std::max(0.0, std::floor((from - grid / 2) / grid)) * grid + grid / 2; };
    for (double position = first(rect.x);; position += grid) {
        const int at = static_cast<int>(std::lround(position));
        if (at >= right)
            break;
        if (at >= rect.x)
            graphics.DrawLine({at, rect.y}, {at, bottom}, pen);
    }
    for (double position = first(rect.y);; position += grid) {
        const int at = static_cast<int>(std::lround(position));
        if (at >= bottom)
            break;
        if (at >= rect.y)
            graphics.DrawLine({rect.x, at}, {right, at}, pen);
    }
}

void SVBeatDisplayBoard::DrawEmptyState(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    SVFontSpec font = SVFontSpec::DefaultGuiFont();
    font.SetName("Helvetica");
    font.SetSize(24);
    font.SetStyle(SVFontSpec::kBold);
    font.SetTextColor(SVColor(35840, 35840, 35840));
    font.SetBackgroundColor(SVColor::White());
    const SVGenericDimension<int> size = graphics.MeasureText(kEmptyBoardText, font);
    // Centred on the rectangle passed in: at x 100 and 800 wide, a text 300 wide starts at 100 +
    // 400 - 150 = 350.
    graphics.DrawText(kEmptyBoardText,
                      {rect.x + rect.width / 2 - size.width / 2, rect.y + rect.height / 2 - size.height / 2}, font,
                      false);
}

// Has to run before the items are drawn and be followed by DidDrawItems; until then
// DrawItemAdornments uses the stored target instead of searching again for each item.
void SVBeatDisplayBoard::WillDrawItems()
{
    mDropTarget = GetDragMode() == kDragMoving ? FindDropTarget() : SVUUID::Nil();
    mDrawingItems = true;
}

SVUUID SVBeatDisplayBoard::FindDropTarget()
{
    const std::shared_ptr<SVListItem> under = FindItemAtPoint(GetLastMousePoint());
    // Only a list item of type Beat can be a target; over a scene, outline or structure point card
    // the answer is nil and nothing is shaded.
    return under && under->GetType() == SVListItemType::Beat ? under->GetID() : SVUUID::Nil();
}

void SVBeatDisplayBoard::DrawItemAdornments(SVGraphics& graphics, const SVUUID& id)
{
    if (GetDragMode() != kDragMoving)
        return;
    const std::shared_ptr<SVItem> shown = FindItem(id);
    // A selected item is never shaded, even when it is the one under the pointer.
    if (!shown || shown->IsSelected())
        return;
    // Outside a drawing pass the stored target may be stale, so it is searched afresh.
    const SVUUID target = mDrawingItems ? mDropTarget : FindDropTarget();
    if (target.is_nil() || target != id)
        return;
    SVColor shade(0, 0, 0);
    shade.SetAlpha(0.25);
    graphics.FillRect(shown->GetRect(), shade);
}
