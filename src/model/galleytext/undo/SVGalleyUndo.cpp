#include "model/galleytext/undo/SVGalleyUndo.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"
#include "model/galleytext/undo/SVGalleyUndoAtom.h"

#include <stdexcept>

namespace codes = SVGalleyUndoCodes;

namespace {

bool IsTypingAction(int actionID)
{
    return actionID == codes::kActionTyping || actionID == codes::kActionDelete ||
           actionID == codes::kActionForwardDelete;
}

// Performs the inverse atoms again, the last undone first, and drops what that yields: the text
// returns to where it was before the failed undo began.
void RedoUndone(const SVGalleyUndo::Atoms& undone) noexcept
{
    for (auto it = undone.rbegin(); it != undone.rend(); ++it) {
        try {
            (*it)->Perform();
        } catch (...) {
            // The failure the caller reports covers this one too.
            return;
        }
    }
}

} // namespace

SVGalleyUndo::SVGalleyUndo(int type, SVGalleyText& text) : mType(type), mText(text) {}

std::string SVGalleyUndo::GetName() const
{
    switch (mType) {
    case codes::kActionTyping:
    case codes::kActionDelete:
    case codes::kActionForwardDelete:
        return "Typing";
    default:
        return SVUndoObject::GetName();
    }
}

SVGalleyUndo::~SVGalleyUndo() = default;

std::unique_ptr<SVUndoObject> SVGalleyUndo::Perform()
{
    SVGalleyText& text = RequireText();
    std::unique_ptr<SVGalleyUndo> inverse = text.CreateUndo(mType);
    if (!inverse)
        throw std::runtime_error("Undo object could not be created.");
    Apply(*inverse);
    inverse->mFlag = mFlag;
    DidPerform(text);
    return inverse;
}

void SVGalleyUndo::Apply(SVUndoObject& inverse)
{
    if (HasPerformCallback()) {
        SVUndoObject::Apply(inverse);
        return;
    }
    auto* textInverse = dynamic_cast<SVGalleyUndo*>(&inverse);
    if (!textInverse)
        throw std::invalid_argument("The inverse of a text undo step must be a text undo step.");
    PerformTextUndo(*textInverse);
}

void SVGalleyUndo::PerformTextUndo(SVGalleyUndo& inverse)
{
    Atoms undone;
    for (auto it = mAtoms.rbegin(); it != mAtoms.rend(); ++it) {
        if ((*it)->IsEmpty())
            continue;
        try {
            std::shared_ptr<SVUndoObject> back = (*it)->Perform();
            if (back && !back->IsEmpty())
                undone.push_back(std::move(back));
        } catch (...) {
            RedoUndone(undone);
            throw;
        }
    }
    for (std::shared_ptr<SVUndoObject>& atom : undone)
        inverse.mAtoms.push_back(std::move(atom));
}

void SVGalleyUndo::DidPerform(SVGalleyText& text)
{
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.PostNotification(SVGalleyTextNotifications::kSelectionChanged, &text);
    center.PostNotification(SVGalleyTextNotifications::kTextChanged, &text);
    // The restored selection is brought into view, centred when it is not wholly visible.
    text.ScrollRangeIntoView(2, SVSelectionRangeSpec());
    text.NoteChange(1, 0);
    center.PostNotification(SVGalleyTextNotifications::kUndoOccurred, &text);
    center.PostNotification(SVGalleyTextNotifications::kMaxScrollChanged, &text);
}

SVUndoObject& SVGalleyUndo::AtomFor(int code, const void* data)
{
    if (!mAtoms.empty()) {
        if (auto* newest = dynamic_cast<SVGalleyUndoAtom*>(mAtoms.back().get()); newest && newest->CanTake(code, data))
            return *newest;
    }
    mAtoms.push_back(std::make_shared<SVGalleyUndoAtom>(RequireText()));
    return *mAtoms.back();
}

bool SVGalleyUndo::EndsInFormatsRecord() const
{
    // Only empty atoms of the text's own (ones holding range codes) may stand after it; any
    // other step collects changes of its own.
    for (auto it = mAtoms.rbegin(); it != mAtoms.rend(); ++it) {
        const auto* atom = dynamic_cast<const SVGalleyUndoAtom*>(it->get());
        if (!atom || atom->GetText() != mText.Find())
            return false;
        if (!atom->IsEmpty())
            return atom->GetVerb() == SVGalleyUndoAtom::kFormatsVerb;
    }
    return false;
}

void SVGalleyUndo::Notify(int code, void* data)
{
    const bool rangeCode = code == codes::kRangeStart || code == codes::kRangeEnd || code == codes::kRangeStartAlt ||
                           code == codes::kRangeEndAlt;
    if (!rangeCode && !SVGalleyUndoAtom::IsRecordingCode(code))
        return;
    // A formats record holds every run and format list of the text; undone, it overwrites all
    // that a later formats record of the step would put back. So a format change that follows
    // one with nothing else recorded between them records nothing (it takes the range codes it
    // came with), and a step changing the formats of many paragraphs keeps one copy of them.
    if ((code == codes::kFormatsWillChange || code == codes::kFormats) && EndsInFormatsRecord()) {
        while (mAtoms.back()->IsEmpty())
            mAtoms.pop_back();
        return;
    }
    AtomFor(code, data).Notify(code, data);
}

bool SVGalleyUndo::IsEmpty() const
{
    if (HasPerformCallback())
        return false;
    for (const std::shared_ptr<SVUndoObject>& atom : mAtoms) {
        if (!atom->IsEmpty())
            return false;
    }
    return true;
}

bool SVGalleyUndo::CanMerge(int actionID, SVUndoable* undoable) const
{
    const SVGalleyText* text = mText.Find();
    if (!text || !IsTypingAction(actionID) || undoable != static_cast<const SVUndoable*>(text) || mAtoms.empty())
        return false;
    const auto* newest = dynamic_cast<const SVGalleyUndoAtom*>(mAtoms.back().get());
    return newest && newest->IsTypingAt(actionID);
}

void SVGalleyUndo::AddAtom(std::shared_ptr<SVUndoObject> atom)
{
    if (atom)
        mAtoms.push_back(std::move(atom));
}
