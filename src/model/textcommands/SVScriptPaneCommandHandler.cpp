/*
 * Carries out bookmark, scene and dialog commands on the script text that a borrowed pane shows.
 * The commands reach the text or its script by a checked cast and give up quietly when that yields
 * null. Bookmarks live in the text's paragraph data manager: AddBookmark writes there at the
 * selection start, and GoToBookmark searches from the selection start and then selects the
 * paragraph it found. That selection is both the result of one step and the starting point of the
 * next.
 */
#include "model/textcommands/SVScriptPaneCommandHandler.h"

#include "core/services/dialogs/Filter.h"
#include "core/services/dialogs/InputDialogResult.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVUserLiason.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/textcommands/SVEditBookmarksDialogFactory.h"
#include "model/textcommands/SVMoreContinuedDialogFactory.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

#include <memory>
#include <string>

namespace {

// A scene range whose start holds this value has no usable offsets, so SelectScene tests for it
// before it touches the pane.
constexpr int kUnresolvedScene = 0x7fffffff;
constexpr char kBookmarkChanged[] = "Script Changed";
// A long name is cut before its last blank when that blank stands at least this far in.
constexpr std::size_t kShortestCutName = 16;
// A sentence mark ends the name only this far in or later.
constexpr std::size_t kFirstSentenceEnd = 4;

void Beep()
{
    if (const SVUserLiason::Holder& liaison = SVUserLiason::GetInstance())
        liaison->Beep(0);
}

std::u16string Trim(std::u16string text)
{
    static constexpr std::u16string_view kBlanks = u"\t\r ";
    sv::TrimRight(text, kBlanks);
    sv::TrimLeft(text, kBlanks);
    return text;
}

SVGenericRange<int> ParagraphAt(const SVSPText& text, int offset, int mode)
{
    return text.GetRange(SVParagraphRangeSpec(mode, SVRangeSpec(offset)));
}

} // namespace

SVSPText* SVScriptPaneCommandHandler::GetScriptText() const
{
    // A result other than null also proves that mPane is set, which the commands rely on when they
    // use the pane without a test of their own.
    return mPane ? dynamic_cast<SVSPText*>(mPane->GetText()) : nullptr;
}

SVScript* SVScriptPaneCommandHandler::GetScript() const
{
    SVSPText* text = GetScriptText();
    return text ? dynamic_cast<SVScript*>(text->GetScript()) : nullptr;
}

std::string SVScriptPaneCommandHandler::DefaultBookmarkName() const
{
    SVSPText* text = GetScriptText();
    if (!text)
        return std::string();
    const SVGenericRange<int> selection = text->GetRange(sv::textinterface::range::SELECTION);
    const SVGenericRange<int> paragraph = ParagraphAt(*text, selection.start, 1);
    std::u16string name;
    // A selection that runs past its paragraph, or is only a caret, falls to the branch below; one
    // inside the paragraph is taken as it stands, untrimmed and with its sentence marks kept.
    if (selection.start < selection.end && selection.end <= paragraph.end) {
        name = text->ImpGetText16(SVRangeSpec(selection.start, selection.end), 0, 0, 0, 0);
    } else {
        name = Trim(text->ImpGetText16(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0));
        const std::size_t mark = name.find_first_of(u".?!");
        // Only the first mark counts. "Stop! Go on." has it at 4 and becomes "Stop!", while "No.
        // Go on!" has it at 2 and keeps its whole text, the later mark not being looked for.
        if (mark != std::u16string::npos && mark >= kFirstSentenceEnd)
            name.resize(mark + 1);
    }
    if (name.size() > kLongestBookmarkName) {
        std::size_t keep = kLongestBookmarkName;
        // The cut never leaves half of a surrogate pair.
        if (name[keep - 1] >= 0xD800 && name[keep - 1] <= 0xDBFF)
            --keep;
        name.resize(keep);
        // The blank is sought in the shortened text. With 28 units kept and the last blank at 24
        // the name becomes 24 units plus the dots, 27 in all; with the last blank at 10 all 28
        // stay and the result has 31.
        const std::size_t blank = name.find_last_of(u"\t\r ");
        if (blank != std::u16string::npos && blank >= kShortestCutName)
            name.resize(blank);
        name += u"...";
    }
    return sv::ToUTF8(name);
}

void SVScriptPaneCommandHandler::AddBookmark()
{
    SVSPText* text = GetScriptText();
    if (!text || !text->GetScriptParagraphDataMgr())
        return;
    const InputDialogResult answer =
        ShowInputDialog(kBookmarkPrompt, kBookmarkTitle, DefaultBookmarkName(), "OK", Filter());
    if (answer.IsCancelled())
        return;
    // The selection is read after the dialog closes, so the bookmark goes where the selection
    // starts at that time.
    const int at = text->GetRange(sv::textinterface::range::SELECTION).start;
    SVParDataInfo::SetParagraphData(*text->GetScriptParagraphDataMgr(), SVParDataInfo::kBookmark, answer.GetText(), at);
    SVNotificationCenter::GetInstance().PostNotification(kBookmarkChanged, text);
}

void SVScriptPaneCommandHandler::GoToBookmark(bool forward)
{
    SVSPText* text = GetScriptText();
    if (!text || !text->GetScriptParagraphDataMgr())
        return;
    SVSPParagraphDataMgr& manager = *text->GetScriptParagraphDataMgr();
    const int direction = forward ? SVParDataInfo::kForward : SVParDataInfo::kBackward;
    const int caret = text->GetRange(sv::textinterface::range::SELECTION).start;
    int found = SVParDataInfo(manager, SVParDataInfo::kBookmark, caret, direction).GetPosition();
    if (found == caret) {
        // The selection starts at the bookmark it went to: the search goes on past that paragraph.
        const SVGenericRange<int> paragraph = ParagraphAt(*text, caret, 0);
        // For a paragraph from 40 to 60 the search resumes at 60 going forward and at 39 going
        // back. At the text's end or start there is nowhere to resume, and the command beeps.
        if (forward) {
            found = paragraph.end >= text->GetTextSize()
                        ? -1
                        : SVParDataInfo(manager, SVParDataInfo::kBookmark, paragraph.end, direction).GetPosition();
        } else {
            if (paragraph.start == 0) {
                Beep();
                return;
            }
            found = SVParDataInfo(manager, SVParDataInfo::kBookmark, paragraph.start - 1, direction).GetPosition();
        }
    }
    if (found < 0) {
        Beep();
        return;
    }
    const SVGenericRange<int> target = ParagraphAt(*text, found, 0);
    mPane->SetSelection(SVRangeSpec(target.start, target.end), true);
    mPane->ScrollToRange(0, SVRangeSpec(target.start, target.end));
}

void SVScriptPaneCommandHandler::SelectScene()
{
    SVScript* script = GetScript();
    if (!script)
        return;
    const SVGenericRange<int> range = script->GetScene(script->GetCurrentSceneIndex()).GetRange();
    if (range.start == kUnresolvedScene) {
        Beep();
        return;
    }
    mPane->SetSelection(SVRangeSpec(range.start, range.end), true);
    mPane->ScrollToRange(0, SVRangeSpec(range.start, range.end));
}

void SVScriptPaneCommandHandler::EditBookmarks()
{
    const auto& factory = SVEditBookmarksDialogFactory::GetInstance();
    if (!factory || !GetScriptText())
        return;
    // The dialog is owned here and destroyed once Run has returned; a factory that makes none
    // leaves nothing to run.
    if (const std::unique_ptr<SVEditBookmarksDialog> dialog = factory->CreateDialog(*mPane))
        dialog->Run();
}

void SVScriptPaneCommandHandler::MoresAndContinueds()
{
    const auto& factory = SVMoreContinuedDialogFactory::GetInstance();
    SVScript* script = GetScript();
    if (!factory || !script)
        return;
    factory->RunDialog(*script);
}
