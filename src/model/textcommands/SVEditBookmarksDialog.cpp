/*
 * Lets the dialog edit a copy of the script text's bookmarks and writes it back in one go. The
 * constructor collects the copy into mFinder; renaming and deleting touch that copy alone. Commit
 * collects the stored bookmarks once more, compares, and when they differ writes the copy inside
 * an undo step and then posts the notification.
 */
#include "model/textcommands/SVEditBookmarksDialog.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char kBookmarksWritten[] = "Script Changed";
// The undo action of the bookmarks written back: the edit-bookmarks command's id.
constexpr int kEditBookmarksAction = 32931;

SVSPText* BookmarkedTextOf(const SVTextDisplay& pane) { return dynamic_cast<SVSPText*>(pane.GetText()); }

// The script text's step keeps the paragraph runs (where the bookmarks are) as they were when it
// was made and puts them back when undone; a step that changed no text would be dropped as empty.
// The action keeps the step, and its inverse, on the stacks.
void KeepBookmarksStep(SVUndoObject&, SVUndoObject& inverse) { inverse.SetAction(&KeepBookmarksStep); }

} // namespace

SVEditBookmarksDialog::SVEditBookmarksDialog(SVTextDisplay& pane) : mPane(pane), mFinder(SVParDataInfo::kBookmark)
{
    if (SVSPParagraphDataMgr* manager = Manager())
        mFinder.Collect(*manager);
}

SVSPParagraphDataMgr* SVEditBookmarksDialog::Manager() const
{
    // Looked up on each call instead of being kept, so every user has to expect null, which is the
    // answer when the pane shows no script text.
    const SVSPText* text = BookmarkedTextOf(mPane);
    return text ? text->GetScriptParagraphDataMgr() : nullptr;
}

bool SVEditBookmarksDialog::IsValid(int index) const
{
    // Guards the direct indexing and the erase below, which do no range check of their own.
    return index >= 0 && index < GetBookmarkCount();
}

int SVEditBookmarksDialog::GetBookmarkCount() const
{
    return static_cast<int>(mFinder.GetObjects().size());
}

std::string SVEditBookmarksDialog::GetBookmarkName(int index) const
{
    return IsValid(index) ? mFinder.GetObjects()[static_cast<std::size_t>(index)].GetName() : std::string();
}

void SVEditBookmarksDialog::RenameBookmark(int index, const std::string& name)
{
    if (IsValid(index))
        mFinder.GetObjects()[static_cast<std::size_t>(index)].SetName(name);
}

void SVEditBookmarksDialog::DeleteBookmark(int index)
{
    if (IsValid(index))
        mFinder.GetObjects().erase(mFinder.GetObjects().begin() + index);
}

void SVEditBookmarksDialog::GoToBookmark(int index)
{
    SVSPParagraphDataMgr* manager = Manager();
    if (manager && IsValid(index))
        mFinder.GoTo(*manager, mFinder.GetObjects()[static_cast<std::size_t>(index)]);
}

void SVEditBookmarksDialog::Commit()
{
    SVSPText* text = BookmarkedTextOf(mPane);
    SVSPParagraphDataMgr* manager = Manager();
    if (!text || !manager)
        return;
    // Compares with the bookmarks as they are now, not with those read when the dialog was made.
    SVParDataFinder stored(SVParDataInfo::kBookmark);
    stored.Collect(*manager);
    const auto same = [](const SVParDataObject& a, const SVParDataObject& b) {
        return a.GetName() == b.GetName() && a.GetPosition() == b.GetPosition();
    };
    const std::vector<SVParDataObject>& kept = mFinder.GetObjects();
    const std::vector<SVParDataObject>& before = stored.GetObjects();
    // The form with both ends also compares the lengths, so removing just the last bookmark counts
    // as a change.
    if (std::equal(kept.begin(), kept.end(), before.begin(), before.end(), same))
        return;
    {
        auto* script = dynamic_cast<SVScript*>(text->GetScript());
        // Optional because a text without a script still gets its bookmarks written, only without
        // a step.
        std::optional<SVUndoRecordingScope> step;
        if (script) {
            step.emplace(script, kEditBookmarksAction);
            // The action is attached just when this scope has a step open; otherwise the script's
            // undo action is left alone.
            if (step->IsOpen())
                script->SetUndoAction(&KeepBookmarksStep);
        }
        mFinder.Commit(*manager);
    }
    // Posted after the block above has ended the recording scope, so listeners find the bookmarks
    // written and the scope closed.
    SVNotificationCenter::GetInstance().PostNotification(kBookmarksWritten, text);
}
