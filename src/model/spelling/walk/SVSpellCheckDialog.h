#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/notify/SVObserver.h"
#include "core/strings/SVSpellResult.h"
#include "model/find/SVFindReplaceCommon.h"
#include "model/find/SVGalleyFindReplace.h"

#include <memory>
#include <string>

class SVGalleyText;
class SVGalleyTextSpellMgr;

// The spell-check walk behind the Spelling panel: a find-and-replace walker over the current text
// pane that goes from problem to problem with a spell manager of its own (the script text's for a
// script), and changes, ignores, learns or deletes what it found. It starts at the writer's
// paragraph (only the selected paragraphs when there is a selection), runs to the end of the text
// and asks whether to go on from the beginning; the second time it reaches the end it says it is
// done. It follows the panes and documents: a change of pane, panel or document starts again.
//
// The panel's own controls are the platform's: the pure operations below, which the panel's
// window implements. The panel's names for the walk map onto these: Reset is StartCheck, FindNext
// FindNextProblem, Skip Ignore, SkipAll IgnoreAll, Replace Change, ReplaceAll ChangeAll,
// DeleteRepeatedWord DeleteWord (with the character before), MayContinueAfterReplace
// MayContinueAfterChange, GetText GetCheckedText; SelectionLeftFinding, SelectFinding, IsDone,
// Learn and EnableControls keep their names.
//
// Every change refuses a read-only text (a document secured against edits) with a beep.
class SVSpellCheckDialog : public SVGalleyFindReplace, public SVObserver, public SVFindReplaceCommon {
public:
    // The string set entries of the two prompts.
    static constexpr int kFinishedString = 540;
    static constexpr int kContinueString = 541;
    // Undo step of Change All.
    static constexpr int kChangeAllStep = 19;

    // Registers for "Selection Changed", "Pane Activated", "Active Panel Changed" and "Active
    // Document Changed" from any sender.
    SVSpellCheckDialog();
    ~SVSpellCheckDialog() override;

    // Resets the walker, puts its position at 0 and marks the walk wrapped, selecting nothing.
    void StartFromTop() override;

    // Starts a check session on the current pane (see the walk above); without a pane, a text or
    // a pane that checks spelling there is no session.
    void StartCheck();
    // The next problem, selected by the caller; kind 3 when none is left (the walk then stands at
    // a caret after the last problem, finished).
    SVSpellResult FindNextProblem();
    // Asks at the end of the walk; true when the writer wants to go on from the beginning.
    virtual bool AskToContinue(int endOffset);

    // The selection replaced by the replacement (in the selection's case).
    virtual void Change(const std::string& replacement);
    // Every whole-word occurrence of the selected text (any case, dual dialogues too) replaced,
    // as one undo step.
    virtual void ChangeAll(const std::string& replacement);
    // The selected word learned (one final full stop left out).
    virtual void Learn();
    // The selected word ignored throughout the document, which is marked modified.
    virtual void IgnoreAll();
    // This occurrence ignored; the document is marked modified.
    virtual void Ignore();
    virtual std::string GetSelectedText();
    // The selection deleted, with the character before it when asked (a repeated word's space).
    virtual void DeleteWord(bool includeCharacterBefore);
    void Notify(const SVNotification& notification) override;
    // The walk goes on after the selection.
    virtual void Skip();
    virtual bool CanUpdateControls() { return true; }
    // Whether the panel's window is on screen; false for a walk without a window.
    virtual bool IsShown() const { return false; }

    // ---- the panel's controls ----
    // Asks the panel to check on.
    virtual void ContinueCheck() = 0;
    virtual void EnableControls(bool enabled) = 0;
    virtual void SelectionChanged() = 0;
    virtual void SetSpellingProblem(SVSpellProblemKind kind) = 0;
    virtual void EnableStartButton(bool enabled) = 0;
    virtual void EnableLearnButton(bool enabled) = 0;
    virtual void EnableSkipAndReplaceAllButtons(bool enabled) = 0;
    virtual void EnableChangeToField(bool enabled) = 0;
    virtual void EnableGuessTable(bool enabled) = 0;
    virtual void ClearSuggestions() = 0;
    virtual void SetErrorWord(const std::string& word) = 0;
    virtual void SetChangeTo(const std::string& text) = 0;

    // A session follows the current pane again, or starts over when the pane's selection left
    // the problem shown; without a pane the panel is disabled.
    void Retarget();
    // Empties and disables the panel's controls and ends the session.
    void Disable();
    // False while the current document is shared in a collaboration session that does not let
    // the walk go on after a change (it waits for its own change to come back).
    bool MayContinueAfterChange() const;
    // Whether the selection of the text is no longer the problem shown (or the text is another).
    bool SelectionLeftFinding(const SVGalleyText* text) const;
    // Selects the range in the pane and brings it into view.
    void SelectFinding(const SVGenericRange<int>& range);
    // The text being walked; null without a session.
    SVGalleyText* GetCheckedText() const;
    // Whether the walk has covered the whole text.
    bool IsDone() const { return mFinished; }

    SVGenericRange<int> GetCheckRange() const { return mCheckRange; }
    SVGenericRange<int> GetLastProblemRange() const { return mLastProblem; }
    bool IsSelectionOnly() const { return mSelectionOnly; }

    // The collaboration replay's report of this writer's own replacement coming back from the
    // session (another writer's replacement is not reported): the walk goes on when it is the
    // echo of the last Change or Change All. The replacement changed the size of the text by
    // sizeChange; when that text is the one walked, the walk's end moves with it, since the
    // change did not run in this copy when it was made.
    static void OnRemoteReplacement(const std::string& text, const SVGalleyText* changed = nullptr,
                                    int sizeChange = 0);
    // The last replacement of Change or Change All, process-wide.
    static const std::string& GetLastReplacement();
    // Whether a collaboration session lets the walk go on after a change; the collaboration layer
    // clears it for a session that cannot share the walk.
    static void SetSessionAllowsContinuing(bool allows);
    static bool GetSessionAllowsContinuing();

private:
    void Beep() const;
    // The selection's text, when the session has a text.
    bool HasSessionText() const;
    // A caret after the last problem (at the check's end when none was shown).
    int StopCaret() const;
    void InvalidateVisible();
    void PostDocModified();

    std::shared_ptr<SVGalleyTextSpellMgr> mManager;
    SVGenericRange<int> mCheckRange{kNoText, 0, false};
    SVGenericRange<int> mLastProblem{kNoText, 0, false};
    bool mSelectionOnly = false;
    int mWrapOrigin = -1;
    bool mContinueAnswered = false;
    bool mWrapped = false;
    bool mFinished = false;
};
