// The lanes of the Arcway: the defaults from the outline elements, their layout, and the lane
// edits that carry the beats along.

#include "model/arcway/SVArcwayDisplayBoard.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/arcway/SVArcwayPanelSupport.h"
#include "model/arcway/items/SVOutlineEditorItem.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <cmath>

namespace {

// Finds the element that stands for an outline level. An outline element of exactly that level
// wins, the first in list order if several share it, then the scene heading if it has that level.
// Otherwise "Outline 2" serves when its level is at least the one asked for, and the general
// outline element when it is not. With "Outline 2" at level 3 and no exact match, level 2 gives
// "Outline 2" and level 5 the general one.
const SVElement* OutlineElementOf(const SVElementList& elements, int level, const SVElement* sceneHeading)
{
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVElement* element = elements.GetElement(i);
        if (element && element->GetClassType() == SVElement::kOutline && element->GetOutlineLevel() == level)
            return element;
    }
    // Levels below 2 have no fallback: without an exact match they give null.
    if (level < 2)
        return nullptr;
    if (sceneHeading && sceneHeading->GetOutlineLevel() == level)
        return sceneHeading;
    const SVElement* second = elements.FindElement("Outline 2");
    if (!second || second->GetOutlineLevel() < level)
        return elements.GetOutlineElement();
    return second;
}

} // namespace

SVGenericRect<int> SVArcwayDisplayBoard::GetLaneRect(std::size_t index) const
{
    return index < mLanes.size() ? mLanes[index].rect : SVGenericRect<int>{};
}

const SVElement* SVArcwayDisplayBoard::GetOutlineElementForLevel(int level) const
{
    const SVScript* script = GetArcwayScript();
    if (!script)
        return nullptr;
    const SVElementList& elements = script->GetElementList();
    return OutlineElementOf(elements, level, elements.GetSceneHeadingElement());
}

int SVArcwayDisplayBoard::GetStyleIDForLevel(int level) const
{
    const SVElement* element = GetOutlineElementForLevel(level);
    return element ? sv::arcwaypanel::ParagraphStyleOf(*element) : 0;
}

// Makes the starting lanes when the board has no outline lane, adding the standard elements they
// need to the script if these are missing. It and SetOutlineLanes call each other; the exchange
// ends because this method passes on only a list that holds outline lanes.
void SVArcwayDisplayBoard::AddDefaultLanes()
{
    for (const LaneInfo& lane : mLanes)
        if (!lane.isScriptLane)
            return;
    SVScript* script = GetArcwayScript();
    if (!script)
        return;
    SVElementList defaults;
    SVScriptUtils::InitializeElementsListToDefaults(&defaults);
    // The additions go into a copy, which then replaces the script's list in one call through the
    // text, so the live list is not edited piece by piece.
    SVElementList changed = script->GetElementList();
    bool added = false;
    if (!OutlineElementOf(changed, 2, changed.GetSceneHeadingElement()) && defaults.GetOutlineElement()) {
        changed.Append(*defaults.GetOutlineElement());
        added = true;
    }
    if (!changed.FindElement("Outline 2") && defaults.FindElement("Outline 2")) {
        changed.Append(*defaults.FindElement("Outline 2"));
        added = true;
    }
    if (added && script->GetText())
        script->GetText()->ReplaceElementList(changed, true);
    // Read again from the script and not from the copy: a script without text has not taken over
    // the additions, and the lanes must match what it really holds.
    const SVElementList& elements = script->GetElementList();
    Lanes made;
    for (const SVElement* element : {elements.GetOutlineElement(), elements.FindElement("Outline 2")}) {
        if (!element || !element->GetParagraphSpec())
            continue;
        made.emplace_back(SVUUID::Generate(), sv::arcwaypanel::ParagraphStyleOf(*element), element->GetOutlineLevel(), element->GetName(),
                          element->GetName(), false);
    }
    if (made.empty()) {
        // Without outline elements that have styles the board keeps its script lane alone.
        if (!mLoggedNoDefaultLanes) {
            // The flag limits the message to one per board, as this path can be reached again with
            // each attempt to set lanes.
            mLoggedNoDefaultLanes = true;
            SVErrorHandler().LogError("Arcway lanes", "No outline element with a style: the Arcway shows the script lane only");
        }
        // Does not go through SetOutlineLanes, which would answer the empty list by calling this
        // method again without end.
        bool hasScriptLane = false;
        for (const LaneInfo& lane : mLanes)
            hasScriptLane = hasScriptLane || lane.isScriptLane;
        if (!hasScriptLane)
            AddScriptLane();
        LayoutLanes();
        return;
    }
    SetOutlineLanes(made);
}

// Replaces the outline lanes and leaves an existing script lane, with its id, in place. The code
// relies on outline lanes standing before the script lane, both in mLanes and in the list passed
// in.
void SVArcwayDisplayBoard::SetOutlineLanes(const Lanes& lanes)
{
    bool anyOutline = false;
    for (const LaneInfo& lane : lanes)
        anyOutline = anyOutline || !lane.isScriptLane;
    if (!anyOutline) {
        // Cleared first because AddDefaultLanes returns early while an outline lane is left. The
        // script lane goes too and comes back with a new id.
        mLanes.clear();
        AddDefaultLanes();
        return;
    }
    bool hadScriptLane = false;
    for (const LaneInfo& lane : mLanes)
        hadScriptLane = hadScriptLane || lane.isScriptLane;
    auto firstScript = std::find_if(mLanes.begin(), mLanes.end(), [](const LaneInfo& lane) { return lane.isScriptLane; });
    // The old lanes are erased before the new ones are copied, so the argument must not be mLanes
    // itself; RemoveLane and UpdateLane pass a changed copy.
    mLanes.erase(mLanes.begin(), firstScript);
    const auto newEnd = std::find_if(lanes.begin(), lanes.end(), [](const LaneInfo& lane) { return lane.isScriptLane; });
    mLanes.insert(mLanes.begin(), lanes.begin(), newEnd);
    if (!hadScriptLane)
        AddScriptLane();
    LayoutLanes();
}

// Drops everything from the first script lane on, then appends a new one, so the board ends with
// exactly one script lane in last place.
void SVArcwayDisplayBoard::AddScriptLane()
{
    const auto first = std::find_if(mLanes.begin(), mLanes.end(), [](const LaneInfo& lane) { return lane.isScriptLane; });
    mLanes.erase(first, mLanes.end());
    mLanes.emplace_back(SVUUID::Generate(), GetStyleIDForLevel(2), 0, "Script", "Actual script content", true);
}

// Stacks the outline lanes from the top, then the script band, then the script lane, all of the
// same height. If the room left is 310 and there are three lanes, each gets 103 and one pixel
// stays unused. Without a loaded script the rectangles keep their earlier values.
void SVArcwayDisplayBoard::LayoutLanes()
{
    if (!HasLoadedScript() || mLanes.empty())
        return;
    const SVGenericRect<int> area = GetLayoutArea();
    const int count = static_cast<int>(mLanes.size());
    const int numerator = area.height - kRulerHeight - mScriptBandHeight - kLaneGap;
    // A collapsed board gives its lanes no height.
    const int height = numerator > 0 ? numerator / count : 0;
    const int x = area.x + mLaneMargin;
    const int width = area.width - 2 * mLaneMargin;
    int outline = 0;
    for (LaneInfo& lane : mLanes)
        if (!lane.isScriptLane)
            lane.rect = {x, outline++ * height, width, height};
    const int bandY = outline * height + kLaneGap;
    mScriptBand = {x, bandY, width, mScriptBandHeight};
    int script = 0;
    const int style = GetStyleIDForLevel(2);
    for (LaneInfo& lane : mLanes) {
        if (!lane.isScriptLane)
            continue;
        lane.rect = {x, bandY + mScriptBandHeight + script++ * height, width, height};
        // Set again on each layout, because a change to the element list can change which element
        // serves level 2.
        lane.styleID = style;
    }
}

// A third of what the minimum board height leaves after the ruler, the script band and the gap, so
// three lanes just fit a board of that height.
float SVArcwayDisplayBoard::GetMinimumLaneHeight() const
{
    return (static_cast<float>(kMinimumBoardHeight) - static_cast<float>(mScriptBandHeight + kLaneGap) -
            static_cast<float>(kRulerHeight)) /
           3.0f;
}

int SVArcwayDisplayBoard::GetMinimumHeight() const
{
    // Up to three lanes need no more than the minimum board height; a fourth adds one minimum lane
    // height, a fifth two.
    const float needed = static_cast<float>(mScriptBandHeight + kLaneGap) + static_cast<float>(kRulerHeight) +
                         static_cast<float>(mLanes.size()) * GetMinimumLaneHeight();
    return static_cast<int>(std::lround(std::max(static_cast<float>(kMinimumBoardHeight), needed)));
}

// The right and bottom edges lie outside, so a point on the border of two stacked lanes belongs to
// the lower one. A lane without height holds no point, and the script band gives null.
const SVArcwayDisplayBoard::LaneInfo* SVArcwayDisplayBoard::FindLaneAt(const SVGenericPoint<int>& point) const
{
    for (const LaneInfo& lane : mLanes)
        if (point.x >= lane.rect.x && point.x < lane.rect.Right() && point.y >= lane.rect.y && point.y < lane.rect.Bottom())
            return &lane;
    return nullptr;
}

SVArcwayDisplayBoard::LaneInfo* SVArcwayDisplayBoard::FindLaneAt(const SVGenericPoint<int>& point)
{
    // as_const selects the const overload; without it this method would call itself. Casting the
    // const away is sound because the lanes belong to this non-const board.
    return const_cast<LaneInfo*>(std::as_const(*this).FindLaneAt(point));
}

// The id comes first. The style is tried when the id is nil and also when no lane has that id, and
// a null style pointer turns this fallback off. If lanes share a style, the first one wins.
const SVArcwayDisplayBoard::LaneInfo* SVArcwayDisplayBoard::FindLane(const SVUUID& id, const int* styleID) const
{
    if (!id.is_nil())
        for (const LaneInfo& lane : mLanes)
            if (lane.id == id)
                return &lane;
    if (styleID)
        for (const LaneInfo& lane : mLanes)
            if (lane.styleID == *styleID)
                return &lane;
    return nullptr;
}

SVArcwayDisplayBoard::LaneInfo* SVArcwayDisplayBoard::FindLane(const SVUUID& id, const int* styleID)
{
    return const_cast<LaneInfo*>(std::as_const(*this).FindLane(id, styleID));
}

SVGenericRect<int> SVArcwayDisplayBoard::GetLaneRectForID(const SVUUID& id) const
{
    for (const LaneInfo& lane : mLanes)
        if (lane.id == id)
            return lane.rect;
    return {};
}

int SVArcwayDisplayBoard::GetMaxLaneLevel(bool scriptLanes) const
{
    int level = -1;
    for (const LaneInfo& lane : mLanes)
        if (lane.isScriptLane == scriptLanes)
            level = std::max(level, lane.level);
    return level;
}

// Removes a lane together with its beats, or changes nothing and returns false when the lane is
// not found or a beat's removal is refused.
bool SVArcwayDisplayBoard::RemoveLane(const LaneInfo& lane)
{
    Lanes copy = mLanes;
    // Matches by value: a copy with an old rectangle is still found, but one taken before a rename
    // is not.
    const auto found = std::find(copy.begin(), copy.end(), lane);
    if (found == copy.end())
        return false;
    // Copied because the erase below ends the lane that found points to.
    const SVUUID removed = found->id;
    std::vector<SVUUID> beats;
    // The ids are gathered first, so that no item is removed while the board is visiting its
    // items.
    VisitItems(
        [this, &removed, &beats](SVItemType type, const SVUUID& id) {
            if (type != SVItemType::Beat)
                return;
            const auto* card = dynamic_cast<const SVOutlineEditorItem*>(FindItem(id).get());
            if (card && card->GetLaneID() == removed)
                beats.push_back(id);
        },
        0);
    // Every beat's removal is asked for before anything changes, so that a refusal leaves no
    // beat behind whose lane has gone.
    std::vector<std::unique_ptr<sv::boards::ItemToken>> tokens;
    // The tokens stay in this vector until the method returns, so they outlive the change of lanes
    // and the removal of every beat.
    tokens.reserve(beats.size());
    for (const SVUUID& id : beats) {
        tokens.push_back(std::make_unique<sv::boards::ItemToken>(this, "RemoveItem", sv::boards::kPublished, id));
        if (!tokens.back()->TryAcquire()) {
            // One refusal calls off the whole edit, so the tokens already acquired lose their
            // completion handlers as well.
            for (const auto& token : tokens)
                token->SetCompletionHandler({});
            return false;
        }
    }
    copy.erase(found);
    // Taking away the last outline lane leaves a list without any, for which SetOutlineLanes makes
    // the default lanes.
    SetOutlineLanes(copy);
    for (const SVUUID& id : beats) {
        const std::shared_ptr<SVListItem> item = FindListItem(id);
        // The goal becomes -1, the value GoalOf gives for an item without one, and the location is
        // updated while the beat is still on the board; the removal comes last.
        UpdateBeatPageGoal(id, nullptr, nullptr, -1.0);
        UpdateItemLocation(item);
        // Naming the base class bypasses virtual dispatch; the removal was already asked for
        // through the token above.
        SVDisplayBoard::RemoveItem(id);
    }
    return true;
}

// Replaces the lane equal to the first argument and moves its beats to the new id and style; an
// unknown lane is ignored. Both arguments are read again after SetOutlineLanes has replaced the
// board's lanes, so pass copies and not references into that list.
void SVArcwayDisplayBoard::UpdateLane(const LaneInfo& before, const LaneInfo& after)
{
    Lanes copy = mLanes;
    const auto found = std::find(copy.begin(), copy.end(), before);
    if (found == copy.end())
        return;
    *found = after;
    SetOutlineLanes(copy);
    VisitItems(
        [this, &before, &after](SVItemType type, const SVUUID& id) {
            if (type != SVItemType::Beat)
                return;
            auto* card = dynamic_cast<SVOutlineEditorItem*>(FindItem(id).get());
            if (!card || card->GetLaneID() != before.id)
                return;
            card->SetLaneID(after.id);
            // Only a style that is already there is changed; a beat without the attribute does not
            // gain one.
            if (SVListItem* item = card->GetListItem())
                if (SVAttributeValue<int>* style = item->FindAttribute(sv::attributes::StyleID))
                    style->SetValue(after.styleID);
        },
        0);
}

// Takes an item's entry out of the given lane, or with a null lane out of the one the item points
// to. An item with a card is traced by the card's lane id alone, so a nil id there ends the
// search; an item without a card is traced by its style.
void SVArcwayDisplayBoard::RemoveFromLaneOccupancy(const SVUUID& itemID, LaneInfo* lane)
{
    if (!lane) {
        if (const auto* card = dynamic_cast<const SVOutlineEditorItem*>(FindItem(itemID).get())) {
            if (!card->GetLaneID().is_nil())
                lane = FindLane(card->GetLaneID());
        } else if (const std::shared_ptr<SVListItem> item = FindListItem(itemID)) {
            if (const SVAttributeValue<int>* style = item->FindAttribute(sv::attributes::StyleID)) {
                const int styleID = style->GetValue();
                // The nil id makes FindLane go straight to the style.
                lane = FindLane(SVUUID::Nil(), &styleID);
            }
        }
    }
    if (!lane)
        return;
    // The entries are sorted by start page first, which is not known here, so finding the id takes
    // a walk through them. Returning right after the erase keeps the loop from advancing an
    // invalid iterator.
    for (auto entry = lane->occupiedRanges.begin(); entry != lane->occupiedRanges.end(); ++entry) {
        if (entry->first.second == itemID) {
            lane->occupiedRanges.erase(entry);
            return;
        }
    }
}
