/*
 * Carries one tab drag from press to release through a single shared instance. Aim picks the tab,
 * BeginDrag makes a copy that follows the mouse, and EndDrag compares the copy with the untouched
 * original to decide whether a stop is added, moved or removed. All ends pass through Abandon,
 * which clears the state for the next drag.
 */
#include "model/ruler/SVTabDragger.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/events/SVEvent.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/ruler/SVRuler.h"
#include "model/ruler/SVRulerClient.h"
#include "model/ruler/SVRulerTab.h"

SVTabDragger& SVTabDragger::GetInstance() {
    static SVTabDragger instance;
    return instance;
}

void SVTabDragger::Aim(SVRulerTab& tab) {
    // Comes first because it also releases the handle, which would undo the HoldRuler below.
    Abandon();
    mTab = &tab;
    HoldRuler(tab.GetHandle());
}

void SVTabDragger::BeginDrag(const SVMouseEvent&) {
    SVRuler* ruler = LiveRuler();
    if (!ruler || !mTab || mCopy || !ruler->GetClient())
        return;
    // The copy joins the ruler's objects by being constructed, while the original keeps the
    // starting position that EndDrag needs.
    mCopy = std::make_unique<SVRulerTab>(*ruler, mTab->GetKind(), mTab->GetPosition());
    mTab->SetDragged(true);
    ruler->DragBegan(this);
    // A new tab is not on the ruler yet: its guide comes with the first move.
    if (mTab->GetPosition() != SVRulerTab::kOffRuler)
        ruler->GetClient()->SetRulerGuide(ruler->ToViewX(ruler->ToRulerX(mTab->GetPosition())));
}

void SVTabDragger::MouseDragged(const SVMouseEvent& event) {
    SVRuler* ruler = LiveRuler();
    if (!ruler || !mCopy)
        return;
    SVRulerClient* client = ruler->GetClient();
    const SVGenericRect<int> rulerRect = ruler->GetRulerRect();
    // The event is in ruler coordinates but the ruler rectangle is in view coordinates, so the
    // origin is added back.
    const int y = event.GetLocation().y + ruler->GetOrigin().y;
    if (y < rulerRect.y || y >= rulerRect.Bottom()) {
        if (mCopy->GetPosition() != SVRulerTab::kOffRuler) {
            mCopy->SetPosition(SVRulerTab::kOffRuler);
            client->ClearRulerGuide();
        }
    } else {
        const double position = ruler->SnapPosition(event.GetLocation().x);
        // Moves within one snapped step leave the copy alone. Coming back from outside always
        // differs, as a snapped position is at least half an inch and kOffRuler is -1.
        if (position != mCopy->GetPosition()) {
            mCopy->SetPosition(position);
            ruler->Invalidate();
            client->SetRulerGuide(ruler->ToViewX(ruler->ToRulerX(position)));
        }
    }
    ruler->Invalidate();
}

void SVTabDragger::EndDrag(const SVMouseEvent&) {
    // However the change goes, the drag ends here and the ruler refreshes.
    SVScopeGuard finish([this] { Abandon(); });
    SVRuler* ruler = LiveRuler();
    if (!ruler || !mCopy || !mTab)
        return;
    SVRulerClient* client = ruler->GetClient();
    client->ClearRulerGuide();
    const double from = mTab->GetPosition();
    const double to = mCopy->GetPosition();
    // Also covers a new tab released off the ruler, where both positions are -1.
    if (to == from)
        return;
    const auto& selection = sv::textinterface::range::SELECTION;
    int action = SVRuler::kMoveTabUndoAction;
    if (to == SVRulerTab::kOffRuler)
        action = SVRuler::kRemoveTabUndoAction;
    else if (from == SVRulerTab::kOffRuler)
        action = SVRuler::kAddTabUndoAction;
    {
        SVUndoRecordingScope scope(dynamic_cast<SVUndoable*>(client), action);
        // The old stop goes first because both positions can round to the same point: 1.0694 and
        // 1.0625 inches both give 77, and removing afterwards would delete the new stop.
        if (from != SVRulerTab::kOffRuler)
            client->SetTabStop(SVTabStop(SVRuler::ToPoints(from), 0, true), selection);
        if (to != SVRulerTab::kOffRuler)
            client->SetTabStop(SVTabStop(SVRuler::ToPoints(to), mCopy->GetKind(), true), selection);
    }
    // The original is still valid here, since the ruler holds back its refresh until the drag
    // ends.
    mTab->SetPosition(to);
}

void SVTabDragger::Abandon() {
    SVRuler* ruler = LiveRuler();
    if (ruler && mTab)
        mTab->SetDragged(false);
    mCopy.reset();
    mTab = nullptr;
    ReleaseRuler();
    // Comes last because the refresh it runs may rebuild the tabs, and by then no pointer to one
    // is kept. The local ruler pointer outlasts the released handle.
    if (ruler)
        ruler->DragEnded(this);
}
