/*
 * Stands in for a ruler's client and mouse in tests. The client keeps indents and tab stops in one
 * state value, saves that value into the current undo step before a change, and posts a
 * notification after it. Other calls from the ruler are logged as text for tests to compare. The
 * mouse helpers play a press, moves and a release through the dragger that the ruler hands out.
 */
#include "model/ruler/RulerTestSupport.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoObject.h"
#include "model/ruler/SVRulerDragger.h"

#include <algorithm>

namespace sv::test::ruler {

namespace {

SVUndoObject::Action PutBack(TestRulerClient& client, TestRulerClient::State state) {
    return [&client, state](SVUndoObject&, SVUndoObject& inverse) {
        // The current state must be saved for the inverse before it is overwritten, or redo would
        // restore the same state as undo. The client is held by reference and has to outlive the
        // undo step.
        inverse.SetAction(PutBack(client, client.state));
        client.state = state;
    };
}

} // namespace

TestRulerClient::TestRulerClient() {
    state.spec.SetFirstIndent(0);
    state.spec.SetLeftIndent(72);
    state.spec.SetRightIndent(540);
}

// The range is ignored here and in the other calls, as if the whole text were one paragraph. The
// counter lets a test see how often the ruler reads it.
SVParagraphDesc TestRulerClient::GetParagraphDesc(const SVRangeSpec&) {
    ++paragraphReads;
    return SVParagraphDesc(state.spec);
}

void TestRulerClient::RecordUndo() {
    SVUndoObject* step = mUndo.GetCurrentUndoObject();
    // Only the first change in a step stores a snapshot. If a drag takes the left indent from 72
    // to 80 and then 90, undo goes back to 72, not 80. With no open step nothing is recorded.
    if (step && step->IsEmpty())
        step->SetAction(PutBack(*this, state));
}

void TestRulerClient::SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec&) {
    RecordUndo();
    if (desc.IsFirstIndentValid())
        state.spec.SetFirstIndent(desc.GetFirstIndent());
    if (desc.IsLeftIndentValid())
        state.spec.SetLeftIndent(desc.GetLeftIndent());
    if (desc.IsRightIndentValid())
        state.spec.SetRightIndent(desc.GetRightIndent());
    SVNotificationCenter::GetInstance().PostNotification("Paragraph Style Changed", this);
}

std::vector<SVTabStop> TestRulerClient::GetTabStops(const SVRangeSpec&) { return state.stops; }

void TestRulerClient::SetTabStop(const SVTabStop& stop, const SVRangeSpec&) {
    RecordUndo();
    auto& stops = state.stops;
    // Removing any stop at the same position first keeps positions unique. Kind 0 then adds
    // nothing, which makes it a deletion; another kind replaces the old stop, and sorting restores
    // ascending order.
    std::erase_if(stops, [&stop](const SVTabStop& s) { return s.GetPosition() == stop.GetPosition(); });
    if (stop.GetKind() != 0) {
        stops.push_back(stop);
        std::sort(stops.begin(), stops.end(),
                  [](const SVTabStop& a, const SVTabStop& b) { return a.GetPosition() < b.GetPosition(); });
    }
    SVNotificationCenter::GetInstance().PostNotification("Paragraph Style Changed", this);
}

double TestRulerClient::GetDefaultTabSpacing(const SVRangeSpec&) { return defaultSpacing; }

void TestRulerClient::SetRulerGuide(int x) { calls.push_back("guide " + std::to_string(x)); }

void TestRulerClient::ClearRulerGuide() { calls.push_back("clear guide"); }

void TestRulerClient::HandleRulerDoubleClick(std::int32_t objectKind) {
    calls.push_back("double click " + std::to_string(objectKind));
}

std::unique_ptr<SVUndoObject> TestRulerClient::CreateUndoObject(int actionID) {
    undoActions.push_back(actionID);
    return std::make_unique<SVUndoObject>("ruler " + std::to_string(actionID));
}

std::string TestRulerClient::Stops() const {
    std::string text;
    for (const SVTabStop& stop : state.stops) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(stop.GetPosition()) + ":" + std::to_string(stop.GetKind());
    }
    return text;
}

TestRuler::~TestRuler() = default;

SVMouseEvent At(int x, int y, int clicks) {
    return SVMouseEvent(false, false, false, 0, SVMouseEvent::kLeftButton, SVGenericPoint<int>(x, y), clicks);
}

// Returns null when the ruler offers no dragger at that point. Otherwise the drag is left open,
// and the caller has to finish it with EndDrag.
SVRulerDragger* Press(SVRuler& ruler, int x, int y, int clicks) {
    SVRulerDragger* dragger = ruler.GetMouseListener(At(x, y, clicks));
    if (dragger) {
        dragger->BeginDrag(At(x, y, clicks));
        dragger->MouseDragged(At(x, y, clicks));
    }
    return dragger;
}

void Drag(SVRuler& ruler, std::initializer_list<SVGenericPoint<int>> path) {
    // The path needs at least one point, since the first is read unchecked. For x values 72, 80,
    // 90 the press is at 72, the moves go to 80 and 90, and the release repeats 90.
    auto point = path.begin();
    SVRulerDragger* dragger = Press(ruler, point->x, point->y);
    if (!dragger)
        return;
    for (++point; point != path.end(); ++point)
        dragger->MouseDragged(At(point->x, point->y));
    const SVGenericPoint<int> last = *(path.end() - 1);
    dragger->EndDrag(At(last.x, last.y));
}

} // namespace sv::test::ruler
