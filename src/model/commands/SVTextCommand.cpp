/*
 * Runs the copy, cut, clear and select-all commands of a text pane on the text they share. Copy
 * and Cut both go through CopyRangeToClipboard, which builds a scrap from the range and fills the
 * clipboard from it. Cut and Clear lock the text, open an undo step and delete the selection as
 * widened by the smart extension. For these three, Update enables the item by the same emptiness
 * check that Execute makes first.
 */
#include "model/commands/SVTextCommand.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSmartExtendRangeSpec.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/commands/SVCopyPasteUtils.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

#include <memory>
#include <mutex>

namespace {

// Undo steps of the commands.
constexpr int kClearStep = 12;
constexpr int kCutStep = 13;

constexpr char kUserChangedSelection[] = "User Changed Selection";

} // namespace

bool SVTextCommand::IsSelectionEmpty() const
{
    // A missing text counts as an empty selection, so commands that test this first can use mText
    // without a null check of their own.
    if (!mText)
        return true;
    const SVGenericRange<int> selection = mText->GetSelectionRange();
    return selection.start == selection.end;
}

bool SVTextCommand::CopyRangeToClipboard(const SVRangeSpec& range, int origin) const
{
    if (!mText)
        return false;
    // Cut already holds this mutex when it calls, so the mutex has to allow a second lock by the
    // same thread.
    std::scoped_lock lock(mText->GetMutex());
    std::unique_ptr<SVGalleyScrapText> scrap;
    mText->CopyRangeToScrap(scrap, range, 1);
    if (!scrap || !scrap->GetText())
        return false;
    scrap->SetOrigin(origin);
    scrap->SetSource(mText, mText->GetRange(range));

    // The clipboard is emptied after the scrap is known to exist, so a range that gives no scrap
    // leaves the earlier contents in place.
    SVClipboard::Clear();
    SVClipboard::PutStreamObject(sv::pasteboard::kScrap, *scrap);
    SVCopyPasteUtils::CopyEmbedded(range, mText);
    SVCopyPasteUtils::PutTagsData(mText);
    std::string plain;
    {
        SVGalleyText& copied = *scrap->GetText();
        std::scoped_lock copiedLock(copied.GetMutex());
        plain = copied.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    }
    if (const auto& toRichText = SVClipboardConversions::Get().scrapToRichText) {
        if (const std::unique_ptr<SVMemObject> rich = toRichText(*scrap, *mText))
            SVClipboard::PutData(sv::pasteboard::kRichText, *rich);
    }
    SVClipboard::PutText(plain);
    return true;
}

bool SVCopyCommand::Execute()
{
    if (!IsSelectionEmpty())
        CopyRangeToClipboard(sv::textinterface::range::SELECTION, GetOrigin());
    return true;
}

bool SVCopyCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(!IsSelectionEmpty());
    return true;
}

bool SVCutCommand::Execute()
{
    if (IsSelectionEmpty())
        return true;
    std::scoped_lock lock(mText->GetMutex());
    SVUndoRecordingScope step(mText, kCutStep);
    // What did not reach the clipboard is not deleted.
    if (!CopyRangeToClipboard(sv::textinterface::range::SELECTION, SVGalleyScrapText::kOriginCut))
        return true;
    // The clipboard holds the selection itself, while the deletion covers the widened range. The
    // widening is resolved to fixed positions first, so the script and the plain branch work on
    // the same span.
    const SVGenericRange<int> widened = mText->GetRange(SVSmartExtendRangeSpec(sv::textinterface::range::SELECTION));
    if (auto* script = dynamic_cast<SVSPText*>(mText))
        script->CutText(SVRangeSpec(widened.start, widened.end));
    else
        mText->DeleteText(SVRangeSpec(widened.start, widened.end), 0);
    return true;
}

bool SVCutCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(!IsSelectionEmpty());
    return true;
}

bool SVClearCommand::Execute()
{
    if (IsSelectionEmpty())
        return true;
    std::scoped_lock lock(mText->GetMutex());
    SVUndoRecordingScope step(mText, kClearStep);
    const SVGenericRange<int> widened = mText->GetRange(SVSmartExtendRangeSpec(sv::textinterface::range::SELECTION));
    mText->DeleteText(SVRangeSpec(widened.start, widened.end), 0);
    return true;
}

bool SVClearCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(!IsSelectionEmpty());
    return true;
}

bool SVSelectAllCommand::Execute()
{
    if (!mText)
        return false;
    mText->SetSelection(sv::textinterface::range::DOCUMENT, true);
    // Posted after the selection is set, so observers that read it find the whole document
    // selected.
    SVNotificationCenter::GetInstance().PostNotification(kUserChangedSelection, mText);
    return true;
}

bool SVSelectAllCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(mText && mText->GetTextSize() > 0);
    return true;
}
