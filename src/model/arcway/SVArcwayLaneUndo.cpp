/*
 * Keeps a snapshot of what a lane edit can change and swaps it with the present state when
 * performed. The constructor takes the snapshot, so a step must be made before the edit it covers.
 * Perform first copies the present state, then writes back the kept one and returns a step built
 * from the copies, which makes undo and redo the same operation. The scope makes a step and opens
 * a recording around the edits, or pushes a step that was made earlier.
 */
#include "model/arcway/SVArcwayLaneUndo.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/arcway/SVArcwayPanel.h"
#include "model/boards/commands/SVBeatUndoObject.h"
#include "model/script/SVScript.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char kUndoneElementsChanged[] = "elements changed";

} // namespace

SVArcwayLaneUndo::SVArcwayLaneUndo(std::string name, const std::weak_ptr<SVArcwayDisplayBoard>& board)
    : SVUndoObject(name), mName(std::move(name)), mBoard(board)
{
    const std::shared_ptr<SVArcwayDisplayBoard> shown = mBoard.lock();
    SVScript* script = shown ? shown->GetArcwayScript() : nullptr;
    // Without a script mItems stays null, which IsEmpty and Perform take as a step with nothing to
    // give back.
    if (!script)
        return;
    mLanes = OutlineLanesOf(*shown);
    mElements = script->GetElementList();
    mAreaHeight = shown->GetDisplayArea().height;
    mItems = std::make_unique<SVBeatUndoObject>(-1, script, mName);
}

// Builds the inverse from values collected before the restore; the public constructor would
// snapshot the board as it is after it.
SVArcwayLaneUndo::SVArcwayLaneUndo(std::string name, std::weak_ptr<SVArcwayDisplayBoard> board, Lanes lanes,
                                   SVElementList elements, int areaHeight, std::unique_ptr<SVUndoObject> items)
    : SVUndoObject(name), mName(std::move(name)), mBoard(std::move(board)), mLanes(std::move(lanes)),
      mElements(std::move(elements)), mAreaHeight(areaHeight), mItems(std::move(items))
{
}

SVArcwayLaneUndo::~SVArcwayLaneUndo() = default;

SVArcwayLaneUndo::Lanes SVArcwayLaneUndo::OutlineLanesOf(const SVArcwayDisplayBoard& board)
{
    Lanes lanes;
    for (const SVArcwayLaneInfo& lane : board.GetLanes()) {
        if (lane.isScriptLane)
            continue;
        lanes.push_back(lane);
        // The occupancy is the board's working state; the layout after a restore makes it again.
        lanes.back().occupiedRanges.clear();
    }
    return lanes;
}

bool SVArcwayLaneUndo::IsEmpty() const
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    SVScript* script = board ? board->GetArcwayScript() : nullptr;
    if (!script || !mItems)
        return true;
    // The area height is left out, so a step in which nothing but the height differs counts as
    // empty.
    return mLanes == OutlineLanesOf(*board) && mElements.HoldsSameElements(script->GetElementList()) &&
           mItems->IsEmpty();
}

void SVArcwayLaneUndo::Notify(int typeCode, void* data)
{
    if (mItems)
        mItems->Notify(typeCode, data);
}

void SVArcwayLaneUndo::SetUndoData(int kind, std::int64_t value)
{
    if (mItems)
        mItems->SetUndoData(kind, value);
}

std::unique_ptr<SVUndoObject> SVArcwayLaneUndo::Perform()
{
    const std::shared_ptr<SVArcwayDisplayBoard> board = mBoard.lock();
    SVScript* script = board ? board->GetArcwayScript() : nullptr;
    // The caller still gets a step, never null. With the board or its script gone, that step holds
    // no items and is empty.
    if (!script || !mItems)
        return std::make_unique<SVArcwayLaneUndo>(mName, mBoard);
    // These copies have to be taken before the first write below, because they become the
    // inverse's state.
    Lanes lanesNow = OutlineLanesOf(*board);
    SVElementList elementsNow = script->GetElementList();
    const int heightNow = board->GetDisplayArea().height;
    const bool elementsDiffer = !mElements.HoldsSameElements(elementsNow);

    // The lanes and the elements first: beats that come back are placed in their lanes.
    if (elementsDiffer) {
        // Has to come before SetOutlineLanes, whose layout takes the script lane's style from this
        // element list.
        script->GetElementList() = mElements;
        script->GetElementList().RebuildStyleIndex();
    }
    // If the kept list is empty, SetOutlineLanes makes the default lanes instead of leaving none.
    if (mLanes != lanesNow)
        board->SetOutlineLanes(mLanes);
    std::unique_ptr<SVUndoObject> itemsNow = mItems->Perform();
    if (elementsDiffer)
        script->ApplyElementStylesToText(true);

    // The board lays itself out again from what came back.
    const bool updates = board->SetUpdatesEnabled(false);
    SVGenericRect<int> area = board->GetDisplayArea();
    // Only the height is put back; the area keeps its present position and width.
    area.height = mAreaHeight;
    board->SetDisplayArea(area);
    board->CalculatePages(-1);
    // Puts back the earlier setting instead of switching updates on, so a caller that had turned
    // them off keeps them off.
    board->SetUpdatesEnabled(updates);
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    if (elementsDiffer)
        center.PostNotification(kUndoneElementsChanged, script->GetScriptSubject());
    center.PostNotification("Outline View Size Changed", script->GetScriptSubject());
    if (const std::shared_ptr<SVArcwayPanel> panel = board->GetPanel())
        panel->RebuildLabels();
    center.PostNotification("Script Changed", script->GetScriptTextSubject());

    // Uses new directly because make_unique cannot reach the private constructor.
    return std::unique_ptr<SVUndoObject>(new SVArcwayLaneUndo(mName, mBoard, std::move(lanesNow), std::move(elementsNow),
                                                              heightNow, std::move(itemsNow)));
}

// ---- the scope ----

bool SVArcwayLaneUndoScope::CanRecord(const SVArcwayDisplayBoard& board)
{
    const SVUndoMgr* manager = board.GetUndoMgr();
    return manager && manager->GetState() == SVUndoMgr::kIdle && !manager->IsRecording();
}

SVArcwayLaneUndoScope::SVArcwayLaneUndoScope(const std::weak_ptr<SVArcwayDisplayBoard>& board, const std::string& name,
                                             bool record)
{
    const std::shared_ptr<SVArcwayDisplayBoard> shown = board.lock();
    if (!record || !shown || !shown->GetArcwayScript() || !CanRecord(*shown))
        return;
    // The step is made before the recording opens and before the caller's first change, so it
    // holds the state to return to.
    mStep = std::make_unique<SVArcwayLaneUndo>(name, board);
    mScope = std::make_unique<SVUndoRecordingScope>(shown.get(), mStep);
}

// Defined here, where SVUndoRecordingScope is a complete type. mScope is declared after mStep and
// so is destroyed first, while the step member still exists.
SVArcwayLaneUndoScope::~SVArcwayLaneUndoScope() = default;

void SVArcwayLaneUndoScope::Record(SVArcwayDisplayBoard& board, std::unique_ptr<SVUndoObject> step)
{
    if (!step || !CanRecord(board))
        return;
    // The edits are already done, so the recording opens and ends at once; the step carries its
    // snapshot from when it was made.
    const SVUndoRecordingScope scope(&board, step);
}
