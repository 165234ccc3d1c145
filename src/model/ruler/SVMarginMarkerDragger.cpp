/*
 * Moves an indent marker on a copy while the original keeps the old position until release. Aim
 * picks the marker and must come before BeginDrag, which makes the copies and notes the
 * paragraph's indents; MouseDragged then moves the copies within limits taken from those noted
 * indents. EndDrag turns the final positions into indents for the client, and Abandon clears the
 * state, whether the drag was finished or given up. Marker positions are in inches and indents in
 * points, 72 to the inch.
 */
#include "model/ruler/SVMarginMarkerDragger.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/events/SVEvent.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/ruler/SVRuler.h"
#include "model/ruler/SVRulerClient.h"
#include "model/ruler/SVRulerMarginMarker.h"

#include <algorithm>

SVMarginMarkerDragger& SVMarginMarkerDragger::GetInstance() {
    static SVMarginMarkerDragger instance;
    return instance;
}

void SVMarginMarkerDragger::Aim(SVRulerMarginMarker& marker, bool linked) {
    // Any earlier drag is ended while its own ruler is still held; afterwards its markers could no
    // longer be unmarked.
    Abandon();
    mMarker = &marker;
    HoldRuler(marker.GetHandle());
    mLinked = linked && marker.GetPartner();
    mPartner = mLinked ? marker.GetPartner() : nullptr;
}

void SVMarginMarkerDragger::BeginDrag(const SVMouseEvent&) {
    SVRuler* ruler = LiveRuler();
    if (!ruler || !mMarker || mCopy || !ruler->GetClient())
        return;
    mCopy = std::make_unique<SVRulerMarginMarker>(*ruler, mMarker->GetKind());
    mCopy->SetPosition(mMarker->GetPosition());
    mMarker->SetDragged(true);
    if (mPartner) {
        mPartnerCopy = std::make_unique<SVRulerMarginMarker>(*ruler, mPartner->GetKind());
        mPartnerCopy->SetPosition(mPartner->GetPosition());
        mPartner->SetDragged(true);
    }
    ruler->DragBegan(this);
    SVRulerClient* client = ruler->GetClient();
    client->SetRulerGuide(ruler->ToViewX(ruler->ToRulerX(mMarker->GetPosition())));
    mStart = client->GetParagraphDesc(sv::textinterface::range::SELECTION);
}

// The limits come from the indents at the start of the drag. With left 72, first 36 and right 432
// points, the right marker stops at 2.5 inches (1 + 0.5 + 1), the first-line marker at 5, and a
// linked left marker at 4.5, so that its partner stops at 5. The page clamp comes last and wins
// over these limits.
double SVMarginMarkerDragger::Limit(SVRuler& ruler, double position) const {
    const double first = mStart.GetFirstIndent() / 72.0;
    const double left = mStart.GetLeftIndent() / 72.0;
    const double right = mStart.GetRightIndent() / 72.0;
    switch (mMarker->GetKind()) {
    case SVRulerMarginMarker::kFirstLine:
        position = std::min(position, right - 1);
        break;
    case SVRulerMarginMarker::kRight:
        position = std::max({position, left + 1, left + first + 1});
        break;
    default:
        position = std::min(position, right - 1);
        if (mLinked && first > 0)
            position = std::min(position, right - 1 - first);
        break;
    }
    return ruler.ClampToPage(position);
}

void SVMarginMarkerDragger::MouseDragged(const SVMouseEvent& event) {
    SVRuler* ruler = LiveRuler();
    if (!ruler || !mCopy)
        return;
    const double position = Limit(*ruler, ruler->SnapPosition(event.GetLocation().x));
    if (position == mCopy->GetPosition()) {
        ruler->Invalidate();
        return;
    }
    const double moved = position - mCopy->GetPosition();
    mCopy->SetPosition(position);
    if (mPartnerCopy)
        mPartnerCopy->SetPosition(mPartnerCopy->GetPosition() + moved);
    ruler->Invalidate();
    ruler->GetClient()->SetRulerGuide(ruler->ToViewX(ruler->ToRulerX(position)));
}

// The first indent is relative to the left one: a first-line marker at 1.5 inches is 108 points,
// less a left indent of 72 gives 36. For an unlinked left marker moved from 72 to 108 points with
// a first indent of 36, the new first indent is 72 + 36 - 108 = 0.
SVParagraphDesc SVMarginMarkerDragger::ChangedIndents(const SVParagraphDesc& current) const {
    SVParagraphDesc desc;
    const int points = SVRuler::ToPoints(mCopy->GetPosition());
    switch (mMarker->GetKind()) {
    case SVRulerMarginMarker::kRight:
        desc.SetRightIndent(points);
        break;
    case SVRulerMarginMarker::kFirstLine:
        desc.SetFirstIndent(points - current.GetLeftIndent());
        break;
    default:
        desc.SetLeftIndent(points);
        if (mPartnerCopy) {
            desc.SetFirstIndent(SVRuler::ToPoints(mPartnerCopy->GetPosition() - mCopy->GetPosition()));
        } else {
            // The first line stays where it was: both left indents in the same whole points.
            desc.SetFirstIndent(SVRuler::ToPoints(mMarker->GetPosition()) + current.GetFirstIndent() - points);
        }
        break;
    }
    return desc;
}

void SVMarginMarkerDragger::EndDrag(const SVMouseEvent&) {
    // However the change goes, the drag ends here and the ruler refreshes.
    SVScopeGuard finish([this] { Abandon(); });
    SVRuler* ruler = LiveRuler();
    if (!ruler || !mCopy || !mMarker)
        return;
    SVRulerClient* client = ruler->GetClient();
    client->ClearRulerGuide();
    if (mCopy->GetPosition() == mMarker->GetPosition())
        return;
    const auto& selection = sv::textinterface::range::SELECTION;
    // Must run before the original marker takes the copy's position, because an unlinked left drag
    // reads the old position from it.
    const SVParagraphDesc desc = ChangedIndents(client->GetParagraphDesc(selection));
    mMarker->SetPosition(mCopy->GetPosition());
    if (mPartner && mPartnerCopy)
        mPartner->SetPosition(mPartnerCopy->GetPosition());
    // Declared after the guard, so the undo scope closes before Abandon lets the ruler refresh.
    SVUndoRecordingScope scope(dynamic_cast<SVUndoable*>(client), SVRuler::kIndentsUndoAction);
    client->SetParagraphDesc(desc, selection);
}

void SVMarginMarkerDragger::Abandon() {
    SVRuler* ruler = LiveRuler();
    if (ruler) {
        for (SVRulerMarginMarker* original : {mMarker, mPartner}) {
            if (original) {
                original->SetDragged(false);
                original->SetPosition(original->GetPosition());
            }
        }
    }
    mCopy.reset();
    mPartnerCopy.reset();
    mMarker = nullptr;
    mPartner = nullptr;
    mLinked = false;
    if (ruler)
        ruler->DragEnded(this);
    ReleaseRuler();
}
