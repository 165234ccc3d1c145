/*
 * Undoes and redoes a switch of change tracking, or the acceptance or rejection of all changes.
 * The base class plays back the text; this class adds the tracker's state, read in the
 * constructor, and copies of alternates, requested one by one through SetUndoData. Perform puts
 * back the text first, then the alternates, then the state, and posts its notifications last.
 */
#include "model/scripttext/tracking/SVTrackChangesUndoObject.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <limits>

namespace {

// The undo names of switching tracking off and on in the "Core" string set.
constexpr int kTrackingOffName = 113;
constexpr int kTrackingOnName = 114;

std::shared_ptr<SVGalleyText> CopyOf(const SVGalleyText& text)
{
    auto copy = std::make_shared<SVGalleyText>();
    copy->CopyFrom(text);
    return copy;
}

} // namespace

SVTrackChangesUndoObject::SVTrackChangesUndoObject(int kind, SVSPText& text) : SVGalleyUndoAttrStrs(kind, text)
{
    // The state is read while the step is made, so the step has to exist before the tracker is
    // switched.
    if (const SVChangeTracker* tracker = text.GetChangeTracker()) {
        mSavedState = tracker->GetState();
        mNoTracker = false;
    }
    // The dual dialogues come back as they are now, after the text.
    PrepareDualDialogueUndoFunctors(SVGenericRange<int>(0, text.GetTextSize()));
}

SVTrackChangesUndoObject::~SVTrackChangesUndoObject() = default;

std::string SVTrackChangesUndoObject::GetName() const
{
    if (GetType() == kTrackingOff)
        return sv::GetString(SVStringID(sv::strings::kCoreSet, kTrackingOffName));
    if (GetType() == kTrackingOn)
        return sv::GetString(SVStringID(sv::strings::kCoreSet, kTrackingOnName));
    return SVGalleyUndoAttrStrs::GetName();
}

void SVTrackChangesUndoObject::SetUndoData(int kind, std::int64_t value)
{
    switch (kind) {
    // A value outside 0 to 255 is ignored and the state from the constructor stays; the cast alone
    // would turn 256 into 0.
    case kTrackingStateKind:
        if (value >= 0 && value <= std::numeric_limits<std::uint8_t>::max())
            mSavedState = static_cast<std::uint8_t>(value);
        return;
    case kAlternateResolving:
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
            KeepAlternate(static_cast<std::int32_t>(value));
        return;
    default:
        SVGalleyUndoAttrStrs::SetUndoData(kind, value);
        return;
    }
}

void SVTrackChangesUndoObject::KeepAlternate(std::int32_t id)
{
    // The first copy is the one from before the step changed the alternate.
    if (mAlternates.count(id) != 0)
        return;
    // An unknown id stores nothing, so a later call with the same id can still take a copy.
    if (const SVGalleyText* alternate = RequireScriptText().GetAltManager().GetAltText(id))
        mAlternates.emplace(id, CopyOf(*alternate));
}

void SVTrackChangesUndoObject::RestoreAlternates(SVSPText& text, SVTrackChangesUndoObject* inverse) const
{
    SVAltManager& alternates = text.GetAltManager();
    for (const auto& [id, kept] : mAlternates) {
        if (SVGalleyText* alternate = alternates.GetAltText(id)) {
            // Taken before CopyFrom overwrites the alternate; afterwards the inverse would hold
            // the restored text and a redo would change nothing.
            if (inverse)
                inverse->mAlternates[id] = CopyOf(*alternate);
            alternate->CopyFrom(*kept);
        } else {
            // An alternate removed since comes back under its id.
            alternates.SetAltText(id, CopyOf(*kept));
        }
    }
}

std::unique_ptr<SVUndoObject> SVTrackChangesUndoObject::Perform()
{
    SVSPText& text = RequireScriptText();
    text.CloseDDsInEdit();
    std::unique_ptr<SVUndoObject> inverse = SVGalleyUndoAttrStrs::Perform();
    // Null if the inverse is of another class: the alternates still come back, but their present
    // texts are not kept for a redo.
    auto* inverseStep = dynamic_cast<SVTrackChangesUndoObject*>(inverse.get());
    RestoreAlternates(text, inverseStep);
    SVChangeTracker* tracker = text.GetChangeTracker();
    if (!tracker)
        return nullptr;
    // Set only after the base's Perform has made the inverse, whose constructor saves the present
    // state. With 1 saved here and 0 in the tracker, the inverse holds 0 and the tracker ends at
    // 1.
    if (GetType() == kTrackingOff || GetType() == kTrackingOn)
        tracker->SetState(mSavedState);
    SVSubject* sender = text.GetScript() ? text.GetScript()->GetOwnerSubject() : nullptr;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(SVGalleyTextNotifications::kTextChanged, sender);
    centre.PostNotification(SVGalleyTextNotifications::kMaxScrollChanged, sender);
    return inverse;
}
