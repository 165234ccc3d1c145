/*
 * Feeds the background spell check of one text: notifications become dirty ranges for the base
 * processor, and the menu's commands go to the shared manager. A command that changes what counts
 * as misspelled at a place first tells the manager, then has the visible range invalidated; that
 * request comes back as a message through Notify. Notify therefore relies on the sender recorded
 * by ListenTo and on the binding marker set in the constructor.
 */
#include "model/spelling/SVAutoSpellChecker.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"
#include "model/spelling/SVSpellCheckEngineBase.h"
#include "model/spelling/SVSpellingInvalidateRangeMessage.h"

#include <utility>

namespace {

namespace range = sv::textinterface::range;

// The manager's "not bound to any checker" marker is anything but this.
constexpr int kBound = 0;

} // namespace

SVAutoSpellChecker::CacheRegistration::CacheRegistration(SVGalleyTextSpellMgr* manager, SVObserver* observer)
    : mManager(manager), mObserver(observer) {
    if (mManager)
        mManager->AddSpellingCacheObserver(mObserver);
}

SVAutoSpellChecker::CacheRegistration::~CacheRegistration() {
    // The pointer is raw, so the manager must still live here; as a member of the checker, this
    // object is destroyed before the base class that was given the shared manager.
    if (mManager)
        mManager->RemoveSpellingCacheObserver(mObserver);
}

SVAutoSpellChecker::SVAutoSpellChecker(SVTextInterface* text, std::shared_ptr<SVGalleyTextSpellMgr> manager)
    : SVSpellCheckProcessor(text, manager, true), mCacheRegistration(manager.get(), this) {
    // The marker is what other checkers on the same text read in Notify: a message from a manager
    // marked as bound is left to that manager's own checker.
    if (manager)
        manager->SetBindingMarker(kBound);
    ListenTo(text);
    SVNotificationCenter::GetInstance().AddObserver(this, SVSpellCheckEngineBase::kOptionsChanged);
    SetEnabled(true);
    QueueWholeText(false);
}

SVAutoSpellChecker::~SVAutoSpellChecker() { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }

void SVAutoSpellChecker::ListenTo(SVTextInterface* text) {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The old registration goes first; otherwise, after a move from one text to another, messages
    // of the first would still arrive.
    centre.RemoveObserver(this, SVSpellingInvalidateRangeMessage::kName);
    mSender = dynamic_cast<SVSubject*>(text);
    // Without a sender to filter by the registration would take every text's messages.
    if (mSender)
        centre.AddObserver(this, SVSpellingInvalidateRangeMessage::kName, mSender);
}

void SVAutoSpellChecker::Notify(const SVNotification& notification) {
    // While detached, nothing is handled, not even by the base class, as there is no text to apply
    // a range to.
    if (!GetText())
        return;
    const std::string name = notification.GetName();
    if (name == SVSpellingInvalidateRangeMessage::kName && notification.GetSender() == mSender) {
        const auto* message = dynamic_cast<const SVSpellingInvalidateRangeMessage*>(notification.GetMessage());
        if (message) {
            const SVSpellCheck* from = message->GetManager();
            // Accepted are messages from this checker's own manager and from managers that no
            // checker has bound. With two bound checkers on one text, each queues only its own
            // manager's ranges, so nothing is checked twice.
            if (from == GetManager().get() || (from && from->GetBindingMarker() != kBound))
                AddDirtyRange(message->GetRange(), message->IsPriority());
        }
    } else if (name == SVSpellCheckEngineBase::kOptionsChanged) {
        QueueWholeText(true);
    }
    // The base class sees the notifications handled above as well as those this class does not
    // know.
    SVSpellCheckProcessor::Notify(notification);
}

void SVAutoSpellChecker::InvalidateVisible() {
    // Nothing is queued directly: the manager dispatches a message with its text as sender, and
    // Notify queues the range because the message names this checker's own manager.
    if (GetManager())
        GetManager()->InvalidateRange(range::VISIBLE, true);
}

std::string SVAutoSpellChecker::TextOf(const SVGenericRange<int>& r) const {
    return GetText()->GetText(SVRangeSpec(r.start, r.end), 1, 1, 1, 0);
}

void SVAutoSpellChecker::IgnoreSelectedOccurrence() {
    if (!GetText() || !GetManager())
        return;
    // The occurrence is ignored before the recheck is asked for, so that the recheck already finds
    // it ignored.
    GetManager()->IgnoreRange(GetText()->GetRange(range::SELECTION));
    InvalidateVisible();
}

void SVAutoSpellChecker::IgnoreOccurrence(const SVGenericRange<int>& r) {
    if (!GetManager())
        return;
    GetManager()->IgnoreRange(r);
    InvalidateVisible();
}

void SVAutoSpellChecker::IgnoreAll(const std::string& word) {
    if (GetManager())
        GetManager()->IgnoreAll(word);
}

void SVAutoSpellChecker::IgnoreAllAt(const SVGenericRange<int>& r) {
    if (!GetText() || !GetManager())
        return;
    GetManager()->IgnoreAll(TextOf(r));
    InvalidateVisible();
}

void SVAutoSpellChecker::LearnAt(const SVGenericRange<int>& r) {
    if (!GetText() || !GetManager())
        return;
    GetManager()->LearnWord(TextOf(r));
    InvalidateVisible();
}

void SVAutoSpellChecker::ResetContext() {
    if (GetManager())
        GetManager()->ResetContext(kSpellContextBackground);
}

SVSpellResult SVAutoSpellChecker::FindNextMisspelling(const SVGenericRange<int>& r) {
    if (!GetManager())
        return SVSpellResult::NothingFound();
    // Uses the same background context that ResetContext resets.
    return GetManager()->FindNextMisspelling(SVRangeSpec(r.start, r.end), kSpellContextBackground);
}

void SVAutoSpellChecker::SetText(SVTextInterface* text) {
    // The base class must have the new text before the whole text is queued. The manager's own
    // text is not changed here; whoever moves the checker sets it separately.
    SetTextInterface(text);
    ListenTo(text);
    QueueWholeText(false);
}
