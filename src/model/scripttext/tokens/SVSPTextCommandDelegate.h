#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/services/tokens/SVTokenCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokenPublisher.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

class SVGraphics;
class SVPeriodicActionInvoker;
class SVPeriodicFunction;

// The command delegate of one script text, owned by it: it decides whether an edit token may run
// and keeps track of the outermost token of a nested edit (SVTokenCommandDelegate), keeps the
// selection ranges a collaboration delegate reads in step with edits, drives typewriter
// scrolling and the caret-line highlight, and answers the dual-dialogue exit test. Outside a
// collaboration session it grants every token, except tokens that change the text while the text
// is read-only. A collaboration delegate derives from it and takes its place while a session
// runs.
class SVSPTextCommandDelegate : public SVTokenCommandDelegate<SVSPTextTokenPublisher> {
public:
    using Range = SVGenericRange<int>;

    // How long after the last of a burst of selection changes the typewriter scroll comes.
    static constexpr int kTypewriterDelayMs = 250;

    explicit SVSPTextCommandDelegate(SVSPTextTokenPublisher& text);
    ~SVSPTextCommandDelegate() override;
    SVSPTextCommandDelegate(const SVSPTextCommandDelegate&) = delete;
    SVSPTextCommandDelegate& operator=(const SVSPTextCommandDelegate&) = delete;

    // Grants every token but a text-changing one (a name in the text command names that changes
    // content, formats or notes) while the text is read-only.
    bool AllowTokenRequest(SVSPTextTokenPublisher* text) override;

    // A collaboration delegate holds its outgoing commands meanwhile; the local one does nothing.
    virtual void HoldOutgoingCommands() {}
    virtual void ReleaseOutgoingCommands() {}
    virtual void TextWillBeDestroyed(SVSPTextTokenPublisher*) {}
    virtual void NoteWriterRange(SVSPTextTokenPublisher*, const Range&, int, const std::string&) {}
    // delta characters were inserted (delta > 0) or deleted (delta < 0) at the position: moves
    // the direct and remote selection ranges that are set.
    virtual void TextChanged(SVSPTextTokenPublisher* text, int position, int delta);
    virtual bool LockScriptNote(SVSPTextTokenPublisher*, int, const std::string&) { return true; }
    virtual void UnlockScriptNote(SVSPTextTokenPublisher*, int, const std::string&) {}
    // The writer ID that holds the note's lock; empty when nobody does (always, outside a session).
    virtual std::string GetScriptNoteLockOwner(int) const { return {}; }
    virtual bool AllowsAutoSpellCheck() const { return true; }
    // Whether typing may transform itself here: autocorrect runs, Cuewise takes a key. False
    // while a collaboration delegate replays another copy's keystroke, whose transforms travel
    // as commands of their own.
    virtual bool AllowsLocalTransforms() const { return true; }
    // Whether keyboard macros run; false while a collaboration session edits the text.
    virtual bool AllowsMacros() const { return true; }
    // True unless the dual dialogue at the position lies entirely inside a tracked change.
    virtual bool CanEditDualDialogueAt(SVSPTextTokenPublisher* text, int position);
    // A drawn line of the text: keeps the box of the line that holds the caret while the
    // typewriter highlight is on.
    virtual void NoteDrawnLine(SVSPTextTokenPublisher* text, const Range& line, const SVGenericRect<int>& box);
    // The line drawing hook's decorations of a drawn row (its range and box): the caret-line box
    // (NoteDrawnLine) here; a collaboration delegate also draws the other writers' carets.
    virtual void DidDrawLines(SVSPTextTokenPublisher* text, const Range& lines, const SVGenericRect<int>& box,
                              SVGraphics& graphics);
    // After a page area was drawn: the typewriter highlight of the caret line, a frame ("rect")
    // or a line under it ("line"), across the area.
    virtual void DrawOverlay(SVSPTextTokenPublisher* text, SVGraphics& graphics, const SVGenericRect<int>& area);
    virtual void TextActivated(SVSPTextTokenPublisher*) {}
    // The text stopped being the active one (its pane lost the focus or its window the
    // activation).
    virtual void TextDeactivated(SVSPTextTokenPublisher*) {}
    // Answers the previous mode (0, or 1 and 2 while a caret leaves a dual dialogue).
    virtual std::uint8_t SetCaretExitMode(std::uint8_t mode);
    // Whether the selection (the text's own when none is given) lies inside the dual dialogue:
    // a selection ending just past the dual dialogue's paragraph mark counts as inside, and a
    // caret leaving it (exit mode 1 at its start, 2 at its end) as outside.
    virtual bool IsSelectionInDualDialogue(SVSPTextTokenPublisher* text, const Range& dualDialogue,
                                           const Range* selection = nullptr);
    // Typewriter scrolling after a selection change: with "typewriter.scroll" at "select" or
    // "all", the selection is scrolled into the writing line 250 ms after the last change.
    virtual void SelectionChanged(SVSPTextTokenPublisher* text);

    // Sets the text's auto-scroll mark until the next PopAutoScrollGuards, while scrolling on
    // selection is on; otherwise clears every pending mark.
    void WillAutoScroll(SVSPTextTokenPublisher* text);
    // Clears the pending auto-scroll marks, last first.
    void PopAutoScrollGuards();
    std::size_t GetAutoScrollGuardCount() const { return mAutoScrollGuards.size(); }

    // The ranges a collaboration delegate keeps; unset is {0x7fffffff, 0}.
    const Range& GetDirectSelectionRange() const { return mDirectSelection; }
    void SetDirectSelectionRange(const Range& range) { mDirectSelection = range; }
    const Range& GetLastSentSelection() const { return mLastSentSelection; }
    void SetLastSentSelection(const Range& range) { mLastSentSelection = range; }
    const Range& GetRemoteSelectionRange() const { return mRemoteSelection; }
    void SetRemoteSelectionRange(const Range& range) { mRemoteSelection = range; }

    // A pair of values a collaboration delegate remembers of the text's view; scrolling the text
    // makes it stale, so the scroll hook sets it back to zero.
    using ViewPair = std::pair<std::int64_t, std::int64_t>;
    const ViewPair& GetRememberedPair() const { return mRememberedPair; }
    void SetRememberedPair(const ViewPair& pair) { mRememberedPair = pair; }
    void ResetRememberedPair() { mRememberedPair = {0, 0}; }

    const SVGenericRect<int>& GetCaretLineBox() const { return mCaretLineBox; }
    void SetCaretLineBox(const SVGenericRect<int>& box) { mCaretLineBox = box; }

    // While false, showing or hiding hidden outline text keeps the current state. Answers the
    // previous value.
    bool SetDisplayChangesAllowed(bool allowed);
    bool GetDisplayChangesAllowed() const { return mDisplayChangesAllowed; }

    std::uint8_t GetCaretExitMode() const { return mCaretExitMode; }

    // The remote commands a collaboration delegate replays on the script text.
    const std::unordered_set<std::string>& GetTextCommandNames() const { return TextCommandNames(); }
    bool IsTextCommand(const std::string& name) const { return TextCommandNames().count(name) != 0; }
    static bool IsTextCommandName(const std::string& name) { return TextCommandNames().count(name) != 0; }
    // Whether the command changes the text's content, formats or notes.
    static bool IsTextChangingCommand(const std::string& name);

    // The typewriter timer (one single-shot, restarted by every selection change), or null before
    // the first.
    SVPeriodicActionInvoker* GetTypewriterInvoker() const;
    SVPeriodicFunction* GetTypewriterFunction() const;

    // A range moved by an edit as the stored ranges are: delta characters inserted (delta > 0)
    // or deleted (delta < 0) at the position.
    static Range ShiftRange(const Range& range, int position, int delta);

private:
    struct Typewriter;

    // The same fixed set for every text, made once.
    static const std::unordered_set<std::string>& TextCommandNames();

    SVSPTextTokenPublisher& mText;
    Range mDirectSelection{0x7fffffff, 0, false};
    Range mLastSentSelection{0x7fffffff, 0, false};
    Range mRemoteSelection{0x7fffffff, 0, false};
    SVGenericRect<int> mCaretLineBox{0, 0, 0, 0};
    ViewPair mRememberedPair{0, 0};
    bool mDisplayChangesAllowed = true;
    std::shared_ptr<Typewriter> mTypewriter;
    std::uint8_t mCaretExitMode = 0;
    std::deque<SVScopeGuard> mAutoScrollGuards;
};
