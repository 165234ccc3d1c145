// The Arcway's display area, scrolling, zoom and stacking order.

#include "model/arcway/SVArcwayDisplayBoard.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/boards/SVDisplayItemFactory.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/tokens/SVSubscriberDelegateToken.h"
#include "core/services/undo/SVGroupedUndoObject.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/commands/SVBeatUndoObject.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScriptUtils.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/display/SVParagraphColorUndo.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/script/SVScript.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

// While the script's document is refreshing, the call changes nothing and answers the current
// area. Otherwise the caller's width is ignored and computed from the insets and the content, the
// base class stores the result, and the lanes are laid out again.
const SVGenericRect<int>& SVArcwayDisplayBoard::SetDisplayArea(const SVGenericRect<int>& area)
{
    SVScript* script = GetArcwayScript();
    if (script && script->IsDocumentRefreshing())
        return GetDisplayArea();
    SVGenericRect<int> wanted = area;
    wanted.width = mInsetLeft + mContentWidth + mLaneMargin;
    const int minimum = GetMinimumHeight();
    // Heights under 16 are let through unchanged. With a minimum of 200, a height of 50 becomes
    // 200 but a height of 10 stays 10.
    if (wanted.height < minimum && wanted.height >= 16)
        wanted.height = minimum;
    // Copied as a number before the base class stores the new area, so that observers are told
    // only when the height really changed.
    const int before = GetDisplayArea().height;
    const SVGenericRect<int>& stored = SVDisplayBoard::SetDisplayArea(wanted);
    LayoutLanes();
    if (script && stored.height != before)
        SVNotificationCenter::GetInstance().PostNotification("Outline View Size Changed", script->GetScriptSubject());
    return GetDisplayArea();
}

// Raises any height to the minimum before passing it on, also those under 16 that SetDisplayArea
// would keep: with a minimum of 200, a height of 10 becomes 200 here.
const SVGenericRect<int>& SVArcwayDisplayBoard::SetDisplaySize(const SVGenericRect<int>& area)
{
    SVGenericRect<int> wanted = area;
    wanted.height = std::max(wanted.height, GetMinimumHeight());
    return SetDisplayArea(wanted);
}

void SVArcwayDisplayBoard::WillScroll()
{
    ForEachDelegate([this](SVDisplayBoardDelegate& delegate) { delegate.WillScroll(*this); });
}

// Shortens a step to the left so that it ends at 0 at the furthest: from position 30 a delta of
// -50 becomes -30, from 80 it stays -50. Only the size of the delta is compared, so it is expected
// to be negative or zero.
int SVArcwayDisplayBoard::ClampScrollLeft(int position, int delta) const
{
    return position < std::abs(delta) ? -position : delta;
}

// Shortens a step to the right so that the visible part ends at the area's right edge: with the
// edge at 1000 and the visible part ending at 900, a delta of 150 becomes 100. If the visible part
// already reaches beyond the edge, the answer is negative and leads back.
int SVArcwayDisplayBoard::ClampScrollRight(const SVGenericRect<int>& visible, int delta) const
{
    const int right = GetDisplayArea().Right();
    return visible.Right() + delta > right ? right - visible.Right() : delta;
}

void SVArcwayDisplayBoard::SetAutoScroll(int direction, bool value)
{
    mAutoScrollAcross = direction == 1 || direction == 3 ? false : value;
}

bool SVArcwayDisplayBoard::CanAutoScroll(int direction) const
{
    return direction == 1 || direction == 3 ? false : mAutoScrollAcross;
}

// The width at 100 percent zoom, with both insets counted on each side: a base of 1000 with insets
// of 10 and 20 gives 1060.
int SVArcwayDisplayBoard::GetFullWidth() const { return mBaseWidth + 2 * (mInsetThird + mInsetFourth); }

// The zoom at which the full width just fills the visible width: 530 visible of 1060 gives 50. A
// board without width answers 2.0, which also avoids dividing by zero.
double SVArcwayDisplayBoard::GetMinimumZoom()
{
    const int full = GetFullWidth();
    if (full <= 0)
        return 2.0;
    return GetActiveVisibleArea().width * 100.0 / full;
}

// The zoom at which each counted page gets 30 units of the full width: 100 pages on a full width
// of 1500 give 200. Without pages or width the answer is 30.0.
double SVArcwayDisplayBoard::GetMaximumZoom() const
{
    const int full = GetFullWidth();
    const double zoom = full > 0 ? GetPageCount() * 30.0 * 100.0 / full : 0.0;
    return zoom > 0.0 ? zoom : 30.0;
}

// Works on the base width without the insets. 50 pages on a base of 1000 are 30 wide each at a
// zoom of 150, and ZoomForEighthWidth turns that 30 back into 150. The fallbacks for an empty
// board, 5.0 here and 100.0 there, are not inverses of each other.
double SVArcwayDisplayBoard::EighthWidthAtZoom(double zoom) const
{
    return GetPageCount() > 0 ? mBaseWidth * zoom / 100.0 / GetPageCount() : 5.0;
}

double SVArcwayDisplayBoard::ZoomForEighthWidth(double width) const
{
    return mBaseWidth > 0 ? GetPageCount() * width * 100.0 / mBaseWidth : 100.0;
}

// Stores the wanted zoom, a larger one that fills the visible width, or the old one. Delegates
// hear the requested level beforehand and the old level afterwards, so one that needs the zoom
// actually stored has to ask the board for it. A level that is not finite or not positive is
// dropped before any delegate is told.
void SVArcwayDisplayBoard::SetZoomLevel(double level)
{
    if (!std::isfinite(level) || level <= 0.0)
        return;
    const double old = GetZoomLevel();
    ForEachDelegate([this, level](SVDisplayBoardDelegate& delegate) { delegate.WillChangeZoomLevel(*this, level); });
    const int full = GetFullWidth();
    const int wide = static_cast<int>(std::lround(full * level / 100.0));
    const int visible = GetActiveVisibleArea().width;
    double zoom = level;
    // The first case widens: with a full width of 1000 and 600 visible, level 50 would cover only
    // 500, so 60 is stored. The second refuses: with 100 pages, level 400 makes each page 40 wide,
    // so the old zoom stays instead of being cut to the maximum. The division is between integers,
    // so a width of 3099 still counts as 30 and passes, while 3100 does not.
    if (full > 0 && visible > wide)
        zoom = visible * 100.0 / full;
    else if (GetPageCount() > 0 && wide / GetPageCount() >= 31)
        zoom = old;
    StoreZoomLevel(zoom);
    ForEachDelegate([this, old](SVDisplayBoardDelegate& delegate) { delegate.DidChangeZoomLevel(*this, old); });
    CalculatePages(-1);
}

// Gives the layer under which the item map files an item of this type, so that map keys can be
// compared with it. Without a factory every type falls into the Item layer.
SVItemType SVArcwayDisplayBoard::LayerOf(SVListItemType type) const
{
    const SVDisplayItemFactory* factory = GetItemFactory();
    return factory ? factory->GetItemType(type) : SVItemType::Item;
}

void SVArcwayDisplayBoard::PushListItemToBack(const SVUUID& id)
{
    if (id.is_nil())
        return;
    const std::shared_ptr<SVListItem> item = FindListItem(id);
    if (!item)
        return;
    // The beat's location is set up before the base class changes the order; PushListItemToFront
    // keeps the same sequence.
    InitBeatLocation(item, false);
    SVDisplayBoard::PushListItemToBack(id);
}

void SVArcwayDisplayBoard::PushListItemToFront(const SVUUID& id, bool shiftOthers)
{
    if (id.is_nil())
        return;
    const std::shared_ptr<SVListItem> item = FindListItem(id);
    if (!item)
        return;
    InitBeatLocation(item, shiftOthers);
    SVDisplayBoard::PushListItemToFront(id);
}

// Rebuilds the item map in the order of the ids. Nil ids, unknown ids and repeats are passed over,
// so A, B, A inserts A and B once each, while an empty list leaves the map as it was. The base
// class then gets the list as it came, unfiltered.
void SVArcwayDisplayBoard::SetZOrder(const std::list<SVUUID>& ids)
{
    if (ids.empty())
        return;
    ClearItemMap();
    std::set<SVUUID> placed;
    for (const SVUUID& id : ids) {
        // FindListItem is asked after the map has been cleared, so it must be able to find an item
        // that has no map entry.
        if (id.is_nil() || placed.contains(id) || !FindListItem(id))
            continue;
        placed.insert(id);
        InsertEntry(id, false);
    }
    SVDisplayBoard::SetZOrder(ids);
}

// Counts the map entries in the item's layer that carry the same subordinate number, the item's
// own entry included; numbers below 1.0 count as no goal. With firstOnly, only the first of them
// in map order gets the count: for A, B and C at 2.0, A answers 3 and B and C answer 0.
int SVArcwayDisplayBoard::CountBeatsAtSameGoal(const SVListItem& item, bool firstOnly) const
{
    if (GetItemMap().empty() || item.GetSubordinateNumber() < 1.0)
        return 0;
    const SVItemType layer = LayerOf(item.GetType());
    int count = 0;
    bool first = true;
    for (const auto& [type, entry] : GetItemMap()) {
        if (type != layer)
            continue;
        const std::shared_ptr<SVListItem> other = FindListItem(entry.id);
        if (!other || other->GetSubordinateNumber() != item.GetSubordinateNumber())
            continue;
        // Only the first match is compared with the item; once it has proved to be the item
        // itself, the later ones are just counted.
        if (first && firstOnly && other->GetID() != item.GetID())
            return 0;
        first = false;
        ++count;
    }
    return count;
}

void SVArcwayDisplayBoard::PruneHiddenItems()
{
    SVScript* script = GetArcwayScript();
    if (!IsEnabled() || !script)
        return;
    // Brought up to date before ShouldShowListItem is asked about any item.
    if (script->IsSceneListStale())
        script->BuildSceneList();
    // The ids are collected first and removed in a second pass, because erasing entries while
    // walking the map could invalidate the loop. Entries without a list item, and types other than
    // beats and structure points, are left alone.
    std::vector<SVUUID> hidden;
    for (const auto& [type, entry] : GetItemMap()) {
        const std::shared_ptr<SVListItem> item = FindListItem(entry.id);
        if (!item || (item->GetType() != SVListItemType::Beat && item->GetType() != SVListItemType::StructurePoint))
            continue;
        if (!ShouldShowListItem(item))
            hidden.push_back(entry.id);
    }
    for (const SVUUID& id : hidden) {
        UnSelectItem(id);
        if (const std::shared_ptr<SVItem> item = FindItem(id))
            item->SetMarkedForRemove(true);
        RemoveFromLaneOccupancy(id);
        EraseEntry(id);
    }
    CalculatePages(-1);
}

// Answers the previous state so that a caller can put it back afterwards; nested callers then do
// not switch updates on too early.
bool SVArcwayDisplayBoard::SetUpdatesEnabled(bool enabled)
{
    const bool before = mUpdatesEnabled;
    mUpdatesEnabled = enabled;
    return before;
}

namespace {

// Codes of undo steps and reports. 1063 is recorded on the board, 1019 and 1020 on the script;
// 1067 and 1072 report the board and the item concerned while a colour is being changed.
constexpr int kColorStep = 1063;
constexpr int kSceneColorStep = 1019;
constexpr int kParagraphColorStep = 1020;
constexpr int kBoardOfStep = 1067;
constexpr int kItemOfStep = 1072;

using ColorToken = SVSubscriberDelegateToken<SVDisplayBoard, const SVUUID&, const SVColor&>;

} // namespace

// Sorts the selection into beats, scenes and outline paragraphs, then colours each kind within an
// undo step of its own. Items that fit no kind are passed over, and if nothing is left the method
// returns without a step or a new layout.
void SVArcwayDisplayBoard::SetSelectionColor(const SVColor& colour)
{
    const IDs selected = GetSelectedItemIDs(true);
    std::vector<SVUUID> beats;
    std::vector<SVScene> scenes;
    std::vector<int> paragraphs;
    SVScript* script = GetArcwayScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    for (auto id = selected.rbegin(); id != selected.rend(); ++id) {
        const std::shared_ptr<SVListItem> item = FindListItem(*id);
        if (!item)
            continue;
        const SVListItemType type = item->GetType();
        if (type == SVListItemType::Beat || type == SVListItemType::StructurePoint) {
            beats.push_back(*id);
            continue;
        }
        // The same attribute is read in two ways: for a scene it is an index into the script's
        // scenes, for an outline item a position in the text, where the very end is allowed. The
        // position is moved to the start of its paragraph.
        const SVAttributeValue<int>* index = item->FindAttribute(sv::attributes::SceneIndex);
        if (!text || !index || index->GetValue() < 0)
            continue;
        if (type == SVListItemType::Scene && index->GetValue() < script->GetSceneCount())
            scenes.push_back(script->GetScene(index->GetValue()));
        else if (type == SVListItemType::Outline && index->GetValue() <= text->GetTextSize())
            paragraphs.push_back(text->GetParagraphRange(index->GetValue()).start);
    }
    // Counts kinds, not items: two beats and one scene give 2 and so a grouped step, while five
    // beats give 1 and need no group.
    const int kinds = (beats.empty() ? 0 : 1) + (scenes.empty() ? 0 : 1) + (paragraphs.empty() ? 0 : 1);
    if (kinds == 0)
        return;
    // Registered once per text, and before the script is asked below to create a step of this
    // code.
    if (!paragraphs.empty() && !text->HasUndoMaker(kParagraphColorStep))
        text->SetUndoMaker(kParagraphColorStep, [](SVSPText& owner, int code) -> std::unique_ptr<SVGalleyUndo> {
            return std::make_unique<SVParagraphColorUndo>(code, owner);
        });
    // Each kind records into its own step; a mixed selection keeps them in one grouped step, which
    // hands every report to every part.
    std::unique_ptr<SVUndoObject> group;
    // Declared at method level so that it stays open around the steps of all the kinds. It is
    // destroyed before the group it refers to, because locals go in reverse order.
    std::unique_ptr<SVUndoRecordingScope> grouped;
    if (kinds > 1) {
        auto parts = std::make_unique<SVGroupedUndoObject>(SVBeatUndoObject::NameOf(kColorStep));
        if (!beats.empty())
            parts->AddStep(CreateUndoObject(kColorStep));
        if (!scenes.empty())
            parts->AddStep(script->CreateUndoObject(kSceneColorStep));
        if (!paragraphs.empty())
            parts->AddStep(script->CreateUndoObject(kParagraphColorStep));
        group = std::move(parts);
        grouped = std::make_unique<SVUndoRecordingScope>(this, group);
    }
    if (!beats.empty()) {
        const SVUndoRecordingScope step(this, kColorStep);
        SVUUID board = GetID();
        NotifyUndoStep(kBoardOfStep, &board);
        // Called without undo, since the step opened above already covers all the beats; otherwise
        // each beat would open its own.
        for (const SVUUID& id : beats)
            SetItemColor(id, colour, false);
    }
    if (!scenes.empty()) {
        const SVUndoRecordingScope step(script, kSceneColorStep);
        // Reported before any scene is changed, while the old colours can still be read.
        script->NotifyUndoStep(kSceneColorStep, &scenes);
        for (const SVScene& scene : scenes)
            scene.SetColor(SVNamedColor(colour, std::string()));
        // A second loop, so that an observer of the first notification already finds every scene
        // in its new colour.
        for (const SVScene& scene : scenes)
            SVNotificationCenter::GetInstance().PostNotificationWithInfo("Scene Color Changed",
                                                                          std::to_string(scene.GetOffset()), script);
    }
    if (!paragraphs.empty()) {
        SVSPParagraphDataMgr* manager = text->GetScriptParagraphDataMgr();
        if (manager) {
            {
                // The inner block closes this step before "Text Changed" is posted, so what
                // observers do in response is not recorded in it.
                const SVUndoRecordingScope step(script, kParagraphColorStep);
                for (const int start : paragraphs) {
                    // Comes before GetOrCreateParagraphRun, which may add a run to the paragraph;
                    // the undo step has to hear of the paragraph in its earlier state.
                    script->NotifyUndoDelegate(kParagraphColorStep, start);
                    if (SVSPParagraphRun* run = SVScriptUtils::GetOrCreateParagraphRun(*manager, SVPositionSpec(start)).first)
                        run->SetColor(colour);
                }
            }
            SVNotificationCenter::GetInstance().PostNotification("Text Changed", text);
        }
    }
    CalculatePages(-1);
}

// Colours one list item. With withUndo false no step is opened here, so a caller who wants the
// change undoable must hold one open already, as SetSelectionColor does.
void SVArcwayDisplayBoard::SetItemColor(const SVUUID& id, const SVColor& colour, bool withUndo)
{
    const std::shared_ptr<SVListItem> item = FindListItem(id);
    if (!item)
        return;
    ColorToken token(this, "SetListItemColor", true, id, colour);
    // Comes before the step is opened, so a refused change leaves no empty step behind and reports
    // nothing.
    if (!token.TryAcquire())
        return;
    std::unique_ptr<SVUndoRecordingScope> step;
    if (withUndo)
        step = std::make_unique<SVUndoRecordingScope>(this, kColorStep);
    // The reports get pointers to local copies, which are valid only during the call, and they
    // come before the colour is replaced.
    SVUUID board = GetID();
    NotifyUndoStep(kBoardOfStep, &board);
    SVUUID shown = id;
    NotifyUndoStep(kItemOfStep, &shown);
    // An item without a colour attribute stays as it is; none is added.
    if (SVAttributeValue<SVColor>* held = item->FindAttribute(sv::attributes::Color))
        held->SetValue(colour);
}
