/*
 * Walks a text paragraph by paragraph for spelling problems and applies the writer's answer to
 * each. StartCheck derives mCheckRange from the pane's selection and builds the manager;
 * FindNextProblem checks that range and advances by moving the selection and calling StartCheck
 * again. A finding is kept in mLastProblem, and the actions set mCheckRange.start to where the
 * next search begins. Pane and document notifications start the check over when the text or
 * selection no longer matches that finding. The last replacement and the session flag belong to
 * the process, not to one dialog.
 */
#include "model/spelling/walk/SVSpellCheckDialog.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVUserLiason.h"
#include "core/services/dialogs/SVWaitCursor.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"
#include "model/spelling/SVSPTextSpellMgr.h"
#include "model/spelling/SVSpellCheck.h"
#include "model/spelling/SVSpellCheckedTextPane.h"
#include "model/spelling/walk/SVSpellCheckDialogHolder.h"
#include "model/textpanes/SVTextDisplay.h"

#include <algorithm>
#include <vector>

namespace {

namespace range = sv::textinterface::range;

constexpr char kPaneActivated[] = "Pane Activated";
constexpr char kActivePanelChanged[] = "Active Panel Changed";
constexpr char kActiveDocumentChanged[] = "Active Document Changed";
constexpr char kDocModified[] = "Doc Modified";
constexpr int kInformationAlert = 0;
constexpr int kQuestionAlert = 2;
constexpr int kYes = 2;

// Process-wide, as the collaboration replay reads them.
std::string& LastReplacement() {
    static std::string last;
    return last;
}

bool& SessionAllowsContinuing() {
    static bool allows = true;
    return allows;
}

std::string Text(int index) { return sv::LoadString(SVStringID(sv::strings::kScrivoraSet, index)); }

bool SameRange(const SVGenericRange<int>& a, const SVGenericRange<int>& b) { return a.start == b.start && a.end == b.end; }

SVDocument* CurrentDocument() {
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    return display ? display->GetFrontDocument() : nullptr;
}

// Without a collaboration object or a document the answer is false, so the dialog then behaves as
// outside a session.
bool IsSessionDocument(const SVDocument* document) {
    const SVCollabFactory::Holder& collab = SVCollabFactory::GetInstance();
    return collab && document && collab->IsSessionDocument(document);
}

} // namespace

SVSpellCheckDialog::SVSpellCheckDialog() {
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : {SVGalleyTextNotifications::kSelectionChanged, kPaneActivated, kActivePanelChanged,
                             kActiveDocumentChanged})
        centre.AddObserver(this, name);
}

SVSpellCheckDialog::~SVSpellCheckDialog() { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }

void SVSpellCheckDialog::StartFromTop() {
    Reset();
    SetPosition(0);
    mWrapped = true;
}

// Rebuilds the walk's state from the pane and its selection. mWrapOrigin survives a normal call on
// purpose: it carries the knowledge of a wrap from one paragraph to the next, while mWrapped is
// cleared each time.
void SVSpellCheckDialog::StartCheck() {
    mWrapped = false;
    mFinished = false;
    mSelectionOnly = false;
    mManager.reset();

    SVTextDisplay* pane = GetPane();
    SVGalleyText* text = GetText();
    auto* spellPane = dynamic_cast<SVSpellCheckedTextPane*>(pane);
    // The managers take shared ownership, so a text that no shared_ptr holds is treated like a
    // missing one: the check ends up without a manager and FindNextProblem finds nothing.
    const std::shared_ptr<SVGalleyText> shared = text ? text->weak_from_this().lock() : nullptr;
    if (!spellPane || !shared) {
        mWrapOrigin = -1;
        return;
    }
    const SVGenericRange<int> selection = GetSelectionRange();
    mLastProblem = selection;
    mCheckRange = selection;
    SVIgnoreUncapPolicy* policy = spellPane->CreateIgnoreUncapPolicy();
    if (auto script = std::dynamic_pointer_cast<SVSPText>(shared))
        mManager = std::make_shared<SVSPTextSpellMgr>(script, policy);
    else
        mManager = std::make_shared<SVGalleyTextSpellMgr>(shared, policy);

    const int size = text->GetTextSize();
    // A selection is widened to whole paragraphs for checking; FindNextProblem later drops the
    // findings outside the selection itself.
    if (selection.start != kNoText && selection.start < selection.end) {
        if (size == 0) {
            mCheckRange = {0, 0, false};
        } else {
            const SVGenericRange<int> first = SVParagraphRangeSpec::ParagraphAt(text, selection.start, 0);
            // The selection's end is exclusive, so end - 1 is its last character. A selection of
            // 10 to 20 looks up the paragraph at 19 and does not pull in one that begins at 20.
            const SVGenericRange<int> last = SVParagraphRangeSpec::ParagraphAt(text, selection.end - 1, 1);
            mCheckRange = {first.start, last.end, false};
        }
        mSelectionOnly = true;
    } else {
        if (selection.start == kNoText)
            mCheckRange = {0, 0, false};
        // With just a caret the range is the caret's whole paragraph, so words before the caret
        // are checked too. An empty text has no paragraph to look up.
        if (size > 0) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(text, mCheckRange.start, 1);
            mCheckRange = {paragraph.start, paragraph.end, false};
        }
        // Set by AskToContinue when the writer agreed to go on from the beginning. It is used up
        // by this call, so that later paragraphs do not count as a new wrap.
        if (mContinueAnswered)
            mWrapped = true;
    }
    if (mWrapped)
        mWrapOrigin = mCheckRange.start;
    mContinueAnswered = false;
}

// Each pass checks mCheckRange and then returns a finding, restarts where the manager asks, wraps
// to the beginning, or moves to the next paragraph. It returns a finding without selecting it.
SVSpellResult SVSpellCheckDialog::FindNextProblem() {
    if (!mManager)
        return SVSpellResult::NothingFound();
    const SVWaitCursor wait;
    // A restart at the same place again would walk no further.
    int lastRestart = -1;
    for (;;) {
        // Fetched anew in each pass, because StartCheck replaces the manager and may leave none.
        SVGalleyText* text = GetCheckedText();
        if (!text)
            return SVSpellResult::NothingFound();
        std::vector<SVSpellResult> results =
            mManager->CheckRange(SVRangeSpec(mCheckRange.start, mCheckRange.end), kSpellContextInteractive);
        // Pieces are merged before the first result is examined, so the tests below see the merged
        // results.
        SVSpellCheck::MergeResultPieces(results);
        if (!results.empty() && results.front().kind == kSpellRestart) {
            const SVSpellResult restart = results.front();
            // Each restart must lie beyond the one before, or the loop could run forever; the
            // initial -1 lets a restart at 0 through.
            if (restart.start <= lastRestart) {
                mFinished = true;
                return SVSpellResult::NothingFound();
            }
            lastRestart = restart.start;
            SetSelection(SVRangeSpec(restart.start, restart.end));
            StartCheck();
            continue;
        }
        if (mSelectionOnly) {
            const SVGenericRange<int> selection = GetSelectionRange();
            results.erase(std::remove_if(results.begin(), results.end(),
                                         [&](const SVSpellResult& r) {
                                             // A finding must lie wholly inside: with 10 to 20
                                             // selected, one at 18 to 22 is dropped.
                                             return r.start < selection.start || r.end > selection.end;
                                         }),
                          results.end());
        }
        const auto found = std::find_if(results.begin(), results.end(), [](const SVSpellResult& r) {
            return r.kind == kSpellMisspelled || r.kind == kSpellRepeatedWord || r.kind == kSpellCapitalization;
        });
        if (found != results.end()) {
            // mLastProblem lets Retarget and SelectionLeftFinding tell whether the writer has
            // moved away. The check starts at the finding itself, so a further search meets it
            // again unless an action such as Skip moves the start past it.
            mLastProblem = found->GetRange();
            mCheckRange.start = found->start;
            return *found;
        }
        if (mCheckRange.end >= text->GetTextSize() || mSelectionOnly) {
            if (!AskToContinue(mCheckRange.end)) {
                // The caret is worked out first because StartCheck overwrites mLastProblem, and
                // mFinished is set last because StartCheck clears it.
                const int caret = StopCaret();
                SetSelection(SVRangeSpec(caret, caret));
                StartCheck();
                mFinished = true;
                return SVSpellResult::NothingFound();
            }
            // From the beginning, a selection's walk too: the question promised it.
            SetSelection(SVRangeSpec(0, 0));
            StartCheck();
            continue;
        }
        // Steps over the character between paragraphs: a range ending at 12 goes on at 13. The end
        // is known to be below the text size here, so the new caret is at most the size.
        const int next = mCheckRange.end + 1;
        SetSelection(SVRangeSpec(next, next));
        StartCheck();
    }
}

// Decides at the end of the text or selection whether the walk goes on. A walk that wrapped began
// at 0, and mWrapOrigin still says so in later paragraphs, where mWrapped is false again; the
// writer is then told it is finished instead of being asked twice. Setting the origin to -1 lets a
// later walk ask anew.
bool SVSpellCheckDialog::AskToContinue(int /*endOffset*/) {
    if (mWrapOrigin == 0 || mWrapped) {
        ShowAlert(Text(kFinishedString), std::string(), kInformationAlert);
        mWrapOrigin = -1;
        return false;
    }
    if (ShowAlert(Text(kContinueString), std::string(), kQuestionAlert) != kYes)
        return false;
    // The next StartCheck reads this and marks the walk as wrapped, so it has to follow before any
    // other check.
    mContinueAnswered = true;
    return true;
}

void SVSpellCheckDialog::Change(const std::string& replacement) {
    if (!HasSessionText())
        return;
    // Read before the replacement, which may move the selection; the start is needed again
    // afterwards.
    const SVGenericRange<int> selection = GetSelectionRange();
    if (selection.start == kNoText || selection.start >= selection.end || !MayEdit()) {
        Beep();
        return;
    }
    // The range's end follows the measured change in size, not the replacement's length. If the
    // text grows from 100 to 102, an end of 40 becomes 42. The start stays at the replaced place,
    // so the new word is checked as well.
    const int before = GetCheckedText()->GetTextSize();
    Replace(GetSelectedText(), replacement);
    LastReplacement() = replacement;
    mCheckRange.start = selection.start;
    mCheckRange.end += GetCheckedText()->GetTextSize() - before;
}

// Resets the walk before fetching text and selection. Unlike Change, it also beeps when there is
// no checked text.
void SVSpellCheckDialog::ChangeAll(const std::string& replacement) {
    Reset();
    SVGalleyText* text = GetText();
    const SVGenericRange<int> selection = GetSelectionRange();
    if (!HasSessionText() || !GetPane() || !text || selection.start == kNoText || selection.start >= selection.end ||
        !MayEdit()) {
        Beep();
        return;
    }
    const int before = text->GetTextSize();
    {
        // One scope spans the main text and the dual dialogues, so a single undo takes back both.
        const SVUndoRecordingScope step(text, kChangeAllStep);
        LastReplacement() = replacement;
        // Read once, before ReplaceAll alters the text, so that the dual dialogues are searched
        // for the same word.
        const std::string selected = GetSelectedText();
        ReplaceAll(selected, replacement, false, true);
        if (auto* script = dynamic_cast<SVSPText*>(text))
            ReplaceAllInDualDialogues(selected, replacement, *script, false, true);
    }
    mCheckRange.start = GetPosition();
    mCheckRange.end += text->GetTextSize() - before;
}

void SVSpellCheckDialog::Learn() {
    if (!HasSessionText())
        return;
    TrackUsageEvent("Spelling", "Learn");
    std::string word = GetSelectedText();
    // "e.g." is learned as "e.g"; a word with inner stops ("U.S.A") whole.
    if (!word.empty() && word.back() == '.')
        word.pop_back();
    mManager->LearnWord(word);
    // Continues behind the learned word; the rest of the range is still to be checked.
    mCheckRange.start = GetSelectionRange().end;
}

void SVSpellCheckDialog::IgnoreAll() {
    if (!HasSessionText())
        return;
    TrackUsageEvent("Spelling", "Ignore All");
    // Takes the word itself, where Ignore passes the range and so covers one occurrence.
    mManager->IgnoreAll(GetSelectedText());
    PostDocModified();
    // Skip moves the start of the next search and leaves the selection as it is.
    Skip();
    InvalidateVisible();
}

void SVSpellCheckDialog::Ignore() {
    if (!HasSessionText())
        return;
    TrackUsageEvent("Spelling", "Ignore");
    mManager->IgnoreRange(GetSelectionRange());
    PostDocModified();
    Skip();
    InvalidateVisible();
}

std::string SVSpellCheckDialog::GetSelectedText() {
    SVGalleyText* text = GetCheckedText();
    const SVGenericRange<int> selection = GetSelectionRange();
    if (!text || selection.start == kNoText)
        return {};
    return text->GetText(SVRangeSpec(selection.start, selection.end), 0, 0, 0, 0);
}

// Deletes the selected word, with the character before it on request. In "the the" the second word
// is 4 to 7; widened to 3 to 7, the deletion leaves "the" without a trailing space. At offset 0
// there is nothing before to take.
void SVSpellCheckDialog::DeleteWord(bool includeCharacterBefore) {
    SVGalleyText* text = GetCheckedText();
    SVGenericRange<int> selection = GetSelectionRange();
    if (!text || selection.start == kNoText || selection.start >= selection.end || !MayEdit()) {
        Beep();
        return;
    }
    if (includeCharacterBefore && selection.start > 0)
        --selection.start;
    const int removed = selection.end - selection.start;
    text->DeleteText(SVRangeSpec(selection.start, selection.end), 0);
    InvalidateVisible();
    mCheckRange.start = selection.start;
    mCheckRange.end -= removed;
}

void SVSpellCheckDialog::Skip() {
    const SVGenericRange<int> selection = GetSelectionRange();
    if (selection.start == kNoText || selection.start >= selection.end) {
        Beep();
        return;
    }
    mCheckRange.start = selection.end;
}

void SVSpellCheckDialog::Notify(const SVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == SVGalleyTextNotifications::kSelectionChanged) {
        SVTextDisplay* pane = GetPane();
        // Selection changes of other panes are passed over. The cast makes both sides pointers to
        // the same base, as the sender is compared by address.
        if (pane && notification.GetSender() == static_cast<SVSubject*>(pane))
            SelectionChanged();
        return;
    }
    // Once no document is in front the controls are switched off; every other observed change
    // leads to Retarget.
    if (name == kActiveDocumentChanged && !CurrentDocument()) {
        Disable();
        return;
    }
    Retarget();
}

void SVSpellCheckDialog::Retarget() {
    SVTextDisplay* pane = GetPane();
    if (!pane) {
        Disable();
        return;
    }
    EnableStartButton(true);
    EnableChangeToField(true);
    EnableGuessTable(true);
    SVGalleyText* checked = GetCheckedText();
    // If the same text still has the last finding selected, as when its pane is merely activated
    // again, the walk keeps its place; otherwise the shown problem is cleared and a new check
    // begins.
    if (!checked || GetText() != checked || !SameRange(GetSelectionRange(), mLastProblem)) {
        SetSpellingProblem(kSpellNoProblem);
        ClearSuggestions();
        StartCheck();
    }
}

void SVSpellCheckDialog::Disable() {
    SetChangeTo(std::string());
    SetErrorWord(std::string());
    ClearSuggestions();
    EnableLearnButton(false);
    EnableStartButton(false);
    EnableGuessTable(false);
    EnableChangeToField(false);
    EnableSkipAndReplaceAllButtons(false);
    // Without a manager HasSessionText is false, so Change, Learn, Ignore and IgnoreAll do nothing
    // until StartCheck builds another.
    mManager.reset();
}

// Outside a collaboration session the walk may go on at once; within one the process-wide flag
// decides.
bool SVSpellCheckDialog::MayContinueAfterChange() const {
    return !IsSessionDocument(CurrentDocument()) || SessionAllowsContinuing();
}

bool SVSpellCheckDialog::SelectionLeftFinding(const SVGalleyText* text) const {
    return !text || text != GetCheckedText() || !SameRange(text->GetSelectionRange(), mLastProblem);
}

void SVSpellCheckDialog::SelectFinding(const SVGenericRange<int>& found) {
    SetSelection(SVRangeSpec(found.start, found.end));
    ShowSelection();
}

SVGalleyText* SVSpellCheckDialog::GetCheckedText() const { return mManager ? mManager->GetText().get() : nullptr; }

// Resumes the walk once a replacement has been carried out, provided its text equals the last one
// recorded here; other replacements leave the dialog alone.
void SVSpellCheckDialog::OnRemoteReplacement(const std::string& text, const SVGalleyText* changed, int sizeChange) {
    SVSpellCheckDialog* dialog = SVSpellCheckDialogHolder::GetSpellCheckDialog();
    if (!dialog || text != LastReplacement())
        return;
    // Only a change in the checked text moves the range. The end never drops below the start: 30
    // to 32 with a change of -5 becomes 30 to 30, not 30 to 27.
    if (changed && changed == dialog->GetCheckedText() && dialog->mCheckRange.start != kNoText)
        dialog->mCheckRange.end = std::max(dialog->mCheckRange.start, dialog->mCheckRange.end + sizeChange);
    dialog->EnableControls(true);
    dialog->ContinueCheck();
    auto* script = dynamic_cast<SVSPText*>(dialog->GetCheckedText());
    if (script && IsSessionDocument(CurrentDocument()) && script->GetCommandDelegate())
        script->GetCommandDelegate()->SetDirectSelectionRange({kNoText, 0, false});
}

const std::string& SVSpellCheckDialog::GetLastReplacement() { return LastReplacement(); }

void SVSpellCheckDialog::SetSessionAllowsContinuing(bool allows) { SessionAllowsContinuing() = allows; }

bool SVSpellCheckDialog::GetSessionAllowsContinuing() { return SessionAllowsContinuing(); }

void SVSpellCheckDialog::Beep() const {
    if (const SVUserLiason::Holder& liaison = SVUserLiason::GetInstance())
        liaison->Beep(0);
}

bool SVSpellCheckDialog::HasSessionText() const { return mManager && GetCheckedText(); }

// Puts the caret behind the last problem, or at the end of the checked range if there is none. The
// clamp covers a text that has become shorter since the offset was noted, and one that is gone.
int SVSpellCheckDialog::StopCaret() const {
    const SVGalleyText* text = GetCheckedText();
    const int size = text ? text->GetTextSize() : 0;
    const int at = mLastProblem.start == kNoText ? mCheckRange.end : mLastProblem.end;
    return std::clamp(at, 0, size);
}

void SVSpellCheckDialog::InvalidateVisible() {
    if (mManager)
        mManager->InvalidateRange(range::VISIBLE, true);
}

void SVSpellCheckDialog::PostDocModified() {
    SVNotificationCenter::GetInstance().PostNotification(kDocModified, GetCheckedText());
}
