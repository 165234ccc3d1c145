/*
 * Swaps the selected text for the stored synonym and then tells the observers of the text, its
 * selection and its scroll position. The format is read before the deletion, while the old
 * characters can still supply it. The notifications wait until the block has closed the undo
 * scope.
 */
#include "model/spelling/commands/SVInsertSynonymCommand.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"

namespace {
constexpr int kUndoSynonym = 17;
} // namespace

bool SVInsertSynonymCommand::Execute() {
    if (!mText || mText->IsReadOnly() || mSynonym.empty())
        return false;
    {
        const SVUndoRecordingScope step(mText, kUndoSynonym);
        const SVGenericRange<int> selection = mText->GetSelectionRange();
        SVFontDesc format = mText->GetFontDesc(SVRangeSpec(selection.start, selection.end));
        // The old text's tracked-change number stays with the old text.
        format.SetTrackedAdditionNumberValid(false);
        const int removed = mText->DeleteText(SVRangeSpec(selection.start, selection.end), 0);
        // DeleteText answers how much really went. For a selection of 10 to 15, 5 removed puts the
        // synonym at 10; 0 removed, the old word staying as a tracked deletion, puts it at 15,
        // behind that word.
        const int at = selection.end - removed;
        mText->SetText(mSynonym, SVRangeSpec(at, at), true, false);
        const int end = at + sv::UTF16Length(mSynonym);
        mText->SetFontDesc(format, SVRangeSpec(at, end), true);
        mText->SetSelection(SVRangeSpec(end, end), false);
    }
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(SVGalleyTextNotifications::kTextChanged, mText);
    centre.PostNotification(SVGalleyTextNotifications::kSelectionChanged, mText);
    mText->ScrollToSelection();
    centre.PostNotification(SVGalleyTextNotifications::kScrollPositionChanged, mText);
    return true;
}

bool SVInsertSynonymCommand::Update(SVCommandUIObject& uiObject) {
    uiObject.SetEnabled(mText && !mText->IsReadOnly());
    return true;
}
