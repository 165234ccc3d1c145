/*
 * Creates Arcway boards, ties them to a script and turns the script's notifications into board
 * updates. RegisterBoardKind supplies the function that makes a board; InitFromScript then needs a
 * loaded script, sets up the lanes and subscribes to the script's subjects. From there Notify is
 * the entry point: it prunes, adds or removes items and posts the ids that changed. The item
 * factory decides which display item stands for a list item, and the goal-range helpers give page
 * spans an empty value that can be grown.
 */
#include "model/arcway/SVArcwayDisplayBoard.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "model/arcway/SVArcwayDragState.h"
#include "model/arcway/items/SVArcwayBeatItem.h"
#include "model/arcway/items/SVArcwayOutlineItem.h"
#include "model/arcway/items/SVArcwayPlotwallProxyItem.h"
#include "model/arcway/items/SVArcwaySceneItem.h"
#include "model/arcway/items/SVArcwayScriptLocationItem.h"
#include "model/arcway/items/SVArcwayStructurePointItem.h"
#include "model/boards/SVBoardInitScope.h"
#include "model/boards/SVBoardKind.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptBoardKinds.h"
#include "model/scripttext/SVSPText.h"

#include <limits>
#include <stdexcept>

namespace {

// Scene, outline and proxy cards at the back, then the beats and structure points, the caret's
// marker in front.
const SVItemTypeRanks& ArcwayRanks()
{
    static const SVItemTypeRanks ranks = [] {
        SVItemTypeRanks made({SVItemType::Item, SVItemType::Beat, SVItemType::Outline, SVItemType::Proxy,
                              SVItemType::Scene, SVItemType::StructurePoint, SVItemType::ScriptLocation});
        return made;
    }();
    return ranks;
}

} // namespace

// Item and Scene share one class, which is told the kind it stands for. A kind outside the switch
// gives null, so callers must check before use.
std::shared_ptr<SVItem> SVArcwayDisplayBoard::ItemFactory::MakeItem(SVItemType kind)
{
    std::shared_ptr<SVItem> item;
    switch (kind) {
    case SVItemType::Beat: item = std::make_shared<SVArcwayBeatItem>(); break;
    case SVItemType::Outline: item = std::make_shared<SVArcwayOutlineItem>(); break;
    case SVItemType::Proxy: item = std::make_shared<SVArcwayPlotwallProxyItem>(); break;
    case SVItemType::StructurePoint: item = std::make_shared<SVArcwayStructurePointItem>(); break;
    case SVItemType::ScriptLocation: item = std::make_shared<SVArcwayScriptLocationItem>(); break;
    case SVItemType::Item:
    case SVItemType::Scene: item = std::make_shared<SVArcwaySceneItem>(kind); break;
    default: return nullptr;
    }
    item->SetRect({0, 0, 0, 0});
    return item;
}

SVItemType SVArcwayDisplayBoard::ItemFactory::GetItemType(SVListItemType type) const
{
    // The mapping rests on the two enums being numbered one apart: list type 3 becomes item type
    // 4, while 0 or 7 falls back to Item. Renumbering either enum would silently change which card
    // is made.
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 6 ? static_cast<SVItemType>(value + 1) : SVItemType::Item;
}

SVGenericRange<double> SVArcwayDisplayBoard::EmptyGoalRange()
{
    // With start at the largest double, no finite range can end beyond it, so Overlap is false
    // against an empty range.
    return {std::numeric_limits<double>::max(), 0.0, false};
}

bool SVArcwayDisplayBoard::IsEmptyGoalRange(const SVGenericRange<double>& range)
{
    return range.start == std::numeric_limits<double>::max() && range.end == 0.0;
}

void SVArcwayDisplayBoard::GrowGoalRange(SVGenericRange<double>& range, const SVGenericRange<double>& other)
{
    // Growing an empty range by 4..8 gives 4..8, and growing that by 2..6 gives 2..8. An empty
    // other leaves a range with a non-negative end as it was.
    if (IsEmptyGoalRange(range)) {
        range.start = other.start;
        range.end = other.end;
    } else {
        range.start = std::min(range.start, other.start);
        range.end = std::max(range.end, other.end);
    }
    range.flag = false;
}

bool SVArcwayDisplayBoard::IsGoalMode(std::string_view mode)
{
    if (mode == kGoalMode || mode == kGoalModeWithPages)
        return true;
    if (mode == kPageMode)
        return false;
    throw std::runtime_error("Unknown Outline Editor display mode.");
}

SVArcwayDisplayBoard::SVArcwayDisplayBoard() : SVDisplayBoard(ArcwayRanks())
{
    SetItemFactory(std::make_unique<ItemFactory>());
}

SVArcwayDisplayBoard::~SVArcwayDisplayBoard() = default;

void SVArcwayDisplayBoard::RegisterBoardKind()
{
    SVScriptBoardKind entry;
    entry.listKind = SVListKind::Arcway;
    // A nil id is accepted here; InitFromScript replaces it with the id of a new list in the
    // script.
    entry.make = [](SVScript&, const SVUUID& id) {
        auto board = std::make_shared<SVArcwayDisplayBoard>();
        board->SetID(id);
        return std::static_pointer_cast<SVDisplayBoard>(board);
    };
    SVScriptBoardKinds::Register(static_cast<std::uint8_t>(SVBoardKind::Arcway), std::move(entry));
}

SVScript* SVArcwayDisplayBoard::GetArcwayScript() const { return dynamic_cast<SVScript*>(GetScript()); }

bool SVArcwayDisplayBoard::HasLoadedScript() const
{
    const SVScript* script = GetArcwayScript();
    return script && script->IsScriptLoaded() && script->GetText();
}

SVListKind SVArcwayDisplayBoard::GetListType() const { return SVListKind::Arcway; }

void SVArcwayDisplayBoard::PostInvalidate(std::vector<SVUUID> ids)
{
    PostUpdateMessage(SVUpdateBoardInvalidateDisplayMessage(std::move(ids), this));
}

void SVArcwayDisplayBoard::InitFromScript()
{
    SVScript* script = GetArcwayScript();
    // Leaving here keeps any "Script is loaded" observation, which is removed only after the setup
    // below, so the method can be called again once the script has loaded.
    if (!HasLoadedScript())
        return;
    {
        // The block ends the rebuild scope before any observer is added. Inside it the lanes come
        // first and pruning last, when the board has its id and is marked initialised.
        const SVBoardInitScope rebuild(*this, script);
        AddDefaultLanes();
        // Only a board without an id gets a new list; one made with an id keeps it, so running
        // this again adds no second list.
        if (GetID().is_nil())
            SetID(script->CreateList(SVListKind::Arcway));
        SetInitialized(true);
        PruneHiddenItems();
    }
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.RemoveObserver(this, "Script is loaded");
    centre.AddObserver(this, "Text Changed", script->GetScriptTextSubject());
    centre.AddObserver(this, "Scene Color Changed", script->GetScriptSubject());
    centre.AddObserver(this, "Beat Status Changed", script->GetScriptSubject());
    centre.AddObserver(this, "Target Script Length Changed", script->GetScriptSubject());
    centre.AddObserver(this, "Buffered Selection Change Message");
    centre.AddObserver(this, "did rebuild scene list", script->GetScriptSubject());
    centre.AddObserver(this, "scene properties changed", script->GetScriptSubject());
    centre.AddObserver(this, "Did Show ScriptNote Dialog");
}

void SVArcwayDisplayBoard::Notify(const SVNotification& notification)
{
    SVScript* script = GetArcwayScript();
    if (!script) {
        SVDisplayBoard::Notify(notification);
        return;
    }
    const std::string name = notification.GetName();
    // In the branches that test this, a matching name from another sender falls through to the
    // base class, except a scene colour change, which is dropped.
    const bool fromScript = notification.GetSender() == script->GetScriptSubject();
    if (name == "Target Script Length Changed" && fromScript) {
        PruneHiddenItems();
        PostInvalidate({});
    } else if (name == "Beat Status Changed" && fromScript) {
        const auto* status = dynamic_cast<const SVBeatStatusChangedMessage*>(notification.GetMessage());
        if (!status)
            return;
        if (status->GetStatus() == SVBeatAddedMessage::kStatus) {
            const std::vector<SVUUID> added = AddBeats(*status);
            if (!added.empty())
                PostAddItemMessage(added);
        } else if (status->GetStatus() == SVBeatRemovedMessage::kStatus) {
            const std::vector<SVUUID> removed = RemoveBeats(*status);
            if (!removed.empty())
                PostRemoveItemMessage(removed);
        } else if (status->GetStatus() == SVBeatSubToMessage::kStatus) {
            // One change of subordination can bring beats in, take beats out and alter ones that
            // stay, so up to three messages follow: added, removed, then a redraw of the updated.
            const SubordinationResult result = UpdateSubordination();
            if (result.changed) {
                if (!result.added.empty())
                    PostAddItemMessage(result.added);
                if (!result.removed.empty())
                    PostRemoveItemMessage(result.removed);
                if (!result.updated.empty())
                    PostInvalidate(result.updated);
            }
        }
    } else if (name == "did rebuild scene list" && fromScript) {
        PruneHiddenItems();
        SetDisplayArea(GetDisplayArea());
    } else if (name == "scene properties changed" && fromScript) {
        // The script lane shows the scenes' colours and titles too.
        std::vector<SVUUID> shown;
        for (const auto& [type, entry] : GetItemMap())
            if (type == SVItemType::Scene || type == SVItemType::Outline)
                shown.push_back(entry.id);
        PostInvalidate(std::move(shown));
    } else if (name == "Buffered Selection Change Message") {
        UpdateScriptLocation();
    } else if (name == "Scene Color Changed") {
        if (!fromScript)
            return;
        std::vector<SVUUID> changed;
        // The info text carries a text offset, not a scene number: "1200" becomes offset 1200, and
        // if the script finds scene 3 there, the cards whose scene index attribute is 3 are
        // redrawn. std::atoi gives 0 for text without a leading number, which then looks up offset
        // 0.
        const int offset = std::atoi(notification.GetInfo().c_str());
        const int scene = script->GetSceneIndexAt(offset);
        for (const auto& [type, entry] : GetItemMap()) {
            if (type != SVItemType::Scene)
                continue;
            const std::shared_ptr<SVListItem> item = FindListItem(entry.id);
            const SVAttributeValue<int>* index = item ? item->FindAttribute(sv::attributes::SceneIndex) : nullptr;
            if (index && index->GetValue() == scene)
                changed.push_back(entry.id);
        }
        if (!changed.empty())
            PostInvalidate(std::move(changed));
    } else if (name == "Text Changed" || name == "Did Show ScriptNote Dialog") {
        // Consumed here so that the base class does not see them.
        return;
    } else {
        SVDisplayBoard::Notify(notification);
    }
}
