#pragma once

#include "model/collab/scripttext/SVCollabEditRecord.h"
#include "model/collab/scripttext/SVRemoteCommandState.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"

#include "core/kernel/SVMonotonicClock.h"
#include "core/services/documents/SVWriter.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

class SVBaseToken;
class SVGraphics;
class SVPeriodicActionInvoker;
class SVPeriodicFunction;
class SVCollabController;
class SVCollabPacket;
class SVMouseListener;
class SVSPText;
class SVTextDisplay;
class SVUndoRecordingScope;
class SVWriterManagerDelegate;
struct SVCollabLock;
struct galley_rec;
struct t_select;

// The command delegate of the session document's script text while a collaboration session
// runs. The sequencer (the owner of lock 0, the host) runs its edits at once and sends each one,
// once done, to every other writer; every other writer's edit is refused locally and sent to the
// sequencer as a request, which the sequencer replays (its positions mapped over the edits logged
// since the request's sequence) and relays to everybody, the requester included. Arriving
// commands are replayed through a handler per command name. Everything runs on the main thread.
class SVSPTextCollabCommandDelegate : public SVSPTextCommandDelegate {
public:
    using Handler = std::function<void()>;
    using HandlerMap = std::unordered_map<std::string, Handler>;

    // How long a request may wait for its relay before the writer is told.
    static constexpr int kRequestWaitMs = 5000;
    // The longest pause of the incoming commands while the mouse button is held.
    static constexpr int kMousePauseMs = 2000;

    SVSPTextCollabCommandDelegate(SVSPText& text, std::weak_ptr<SVCollabController> controller);
    ~SVSPTextCollabCommandDelegate() override;

    virtual std::shared_ptr<SVCollabController> GetController() const;
    SVSPText& GetText() const { return mText; }

    // --- Grants and sends ---
    bool AllowTokenRequest(SVSPTextTokenPublisher* text) override;
    void ReleaseToken(SVSPTextTokenPublisher* text, SVBaseToken* token) override;

    // --- Replay ---
    // Replays one arriving command when its name is a script-text command (taking the state);
    // otherwise leaves the state with the caller. A command that fails a sender check, misses a
    // required argument or names what the text does not have is dropped and reported once.
    void HandleRemoteCommand(std::unique_ptr<SVRemoteCommandState>& state);
    // A "command" packet for the session text: decoded and replayed; false when it was no
    // script-text command (a board delegate may take it).
    bool HandleCommandPacket(const SVCollabPacket& packet);
    const SVRemoteCommandState* GetRemoteState() const { return mRemoteState.get(); }
    const HandlerMap& GetCommandHandlers() const { return mCommandHandlers; }

    // --- Edit log and selections ---
    void TextChanged(SVSPTextTokenPublisher* text, int position, int delta) override;
    void NoteWriterRange(SVSPTextTokenPublisher* text, const Range& range, int caret, const std::string& writer) override;
    void SelectionChanged(SVSPTextTokenPublisher* text) override;
    Range AdjustRemoteRange(const Range& range) const;
    void ApplyOwnSelection();
    const SVCollabEditLog& GetEditLog() const { return mEditLog; }
    std::uint64_t GetKnownSequence() const { return mKnownSequence; }

    // --- Session ---
    // Kind 0 host, 1 join, 2 host again, 3 join again.
    void PrepareSession(int kind);
    // Installs this delegate on the text (keeping the text's own) and the writer manager's delegate.
    void DidStartSession();
    // Puts the text's own delegate back, clears the writer manager's delegate and the mouse listener.
    void WillEndSession();
    bool IsAttached() const { return mSavedCommandDelegate != nullptr; }
    // The host, right after sharing the document: one "DirectSelectionChanged" tells every
    // guest the sequence its copy reflects.
    void DidShareDocument();
    // A writer left the session: its note locks and its open undo step go.
    void UserDidLeave(std::uint64_t userId);

    // The pane of the lock; null without one (a headless writer).
    SVTextDisplay* GetLockDisplay(std::uint32_t lockId) const;
    // The originator's writer (its session user's writer id), while a command is replayed.
    SVWriter GetOriginatorWriter() const;
    std::int16_t GetOriginatorWriterIndex() const;
    // The writer of a session user; a writer with an empty id when the user is unknown.
    SVWriter GetUserWriter(std::uint64_t userId) const;

    // --- Carets ---
    // Draws another writer's caret at an offset of the text in that writer's colour; the
    // session's document side installs it.
    using CaretPainter = std::function<void(SVGraphics&, SVSPText&, int offset, const SVColor& colour)>;
    void SetCaretPainter(CaretPainter painter) { mCaretPainter = std::move(painter); }
    // Draws the local caret for the engine's caret hook while the session's hook is installed
    // (the engine still computes the caret's place itself); none: the engine draws it.
    using LocalCaretHook = std::function<void(galley_rec* doc, t_select* selection, std::int16_t verb)>;
    void SetLocalCaretHook(LocalCaretHook hook) { mLocalCaretHook = std::move(hook); }
    // The base's bookkeeping of the drawn row, then the carets of the other writers whose
    // recorded selection ends in it (clamped to the text): drawn at that same end.
    void DidDrawLines(SVSPTextTokenPublisher* text, const Range& lines, const SVGenericRect<int>& box,
                      SVGraphics& graphics) override;

    // --- Mouse ---
    void HoldOutgoingCommands() override;
    void ReleaseOutgoingCommands() override;
    // Whether the mouse pause is on; it ends by itself after kMousePauseMs.
    bool IsMousePauseOn();
    void TextWillBeDestroyed(SVSPTextTokenPublisher* text) override;
    // Installs the session's mouse listener on the text (again, when its pane put its own back)
    // and the session's caret hook in its engine record.
    void TextActivated(SVSPTextTokenPublisher* text) override;
    // Focus loss or a window deactivated: the mouse pause ends, as no release will reach the text.
    void TextDeactivated(SVSPTextTokenPublisher* text) override;

    // --- Caret ---
    // The engine's caret hook in place of the session's while a session's hook is installed.
    using EngineCaretHook = void (*)(galley_rec* doc, t_select* selection, std::int16_t verb);
    EngineCaretHook GetSavedCaretHook() const { return mSavedCaretHook; }
    // Whether the engine's caret is kept from drawing and blinking: while a replay acts at the
    // sender's selection and until this writer's own selection is back.
    bool IsCaretSuppressed() const;

    // --- Note locks (by writer id) ---
    bool LockScriptNote(SVSPTextTokenPublisher* text, int noteId, const std::string& writerId) override;
    void UnlockScriptNote(SVSPTextTokenPublisher* text, int noteId, const std::string& writerId) override;
    std::string GetScriptNoteLockOwner(int noteId) const override;
    const std::unordered_map<int, std::string>& GetNoteLockWriters() const { return mNoteLockWriters; }

    bool AllowsAutoSpellCheck() const override { return false; }
    bool CanEditDualDialogueAt(SVSPTextTokenPublisher*, int) override { return false; }
    bool IsSelectionInDualDialogue(SVSPTextTokenPublisher* text, const Range& dualDialogue,
                                   const Range* selection = nullptr) override;
    // No local transform (Cuewise taking a key, autocorrect, macros) runs while a command is replayed.
    bool AllowsLocalTransforms() const override { return !mRemoteState; }
    // No keyboard macro runs during a session: its expansion is local to the copy that runs it.
    bool AllowsMacros() const override { return false; }

    // --- Requests waiting for their relay ---
    std::size_t GetUnansweredRequestCount() const { return mUnanswered.size(); }
    // True (once per wait) when a request has waited longer than kRequestWaitMs; the chat
    // window's status line then says so and offers Refresh.
    bool CheckUnansweredRequests();

    // Commands dropped since the delegate was made, and the distinct reasons reported.
    int GetDroppedCount() const { return mDropped; }
    const std::set<std::string>& GetReportedDrops() const { return mReportedDrops; }

private:
    friend class SVCollabReplayHandlers;

    void InitializeCommandHandlers();
    void Register(const std::string& name, Handler handler);
    void Send(SVBaseToken& token, const Range& range, std::uint64_t userId, std::uint64_t sequence, bool sequencer,
              std::uint64_t owner, const std::shared_ptr<SVCollabController>& controller);
    bool PassesSenderChecks(const SVRemoteCommandState& state, SVCollabController& controller) const;
    void Drop(const std::string& reason);
    void Replay(SVCollabController& controller);
    void CloseUndoScope(std::uint64_t originator);
    bool IsOwnCommand() const;
    // Attaches the writer of the user to the text's writer list when it is missing; its number.
    std::int16_t WriterNumberOf(std::uint64_t userId) const;
    void InstallCaretHook();
    void RemoveCaretHook();
    static void SessionCaretHook(galley_rec* doc, t_select* selection, std::int16_t verb);
    // The own "LockScriptNote" came back: the note's dialog was shown for it.
    void PostDidShowNoteDialog(int noteId) const;

    SVSPText& mText;
    std::unique_ptr<SVRemoteCommandState> mRemoteState;
    // One open undo step per originator.
    std::map<std::uint64_t, std::unique_ptr<SVUndoRecordingScope>> mRemoteUndoScopes;
    HandlerMap mCommandHandlers;
    std::weak_ptr<SVCollabController> mController;
    std::shared_ptr<SVMouseListener> mSavedMouseListener;
    std::uint64_t mKnownSequence = 0;
    SVCollabEditLog mEditLog;
    bool mDirectSelectionPending = false;
    SVSPTextCommandDelegate* mSavedCommandDelegate = nullptr;
    std::unordered_map<int, std::string> mNoteLockWriters;
    std::shared_ptr<SVWriterManagerDelegate> mWriterManagerDelegate;
    // A guest's requests wait until the host's first command has told it the sequence.
    bool mHostCommandSeen = false;
    // The keystroke the sequencer is running whose grouping mark is clear: what it does locally
    // is part of it and is not sent by itself.
    SVBaseToken* mKeystroke = nullptr;
    std::deque<SVMonotonicClock::TimePoint> mUnanswered;
    bool mUnansweredReported = false;
    bool mMousePaused = false;
    SVMonotonicClock::TimePoint mMousePausedAt{};
    // Ends a pause whose release never came; the invoker goes before its function.
    std::unique_ptr<SVPeriodicFunction> mPauseLimitFunction;
    std::unique_ptr<SVPeriodicActionInvoker> mPauseLimit;
    CaretPainter mCaretPainter;
    LocalCaretHook mLocalCaretHook;
    EngineCaretHook mSavedCaretHook = nullptr;
    // Asks after the oldest waiting request once its wait is over.
    std::unique_ptr<SVPeriodicFunction> mRequestWaitFunction;
    std::unique_ptr<SVPeriodicActionInvoker> mRequestWait;
    int mDropped = 0;
    std::set<std::string> mReportedDrops;
};
