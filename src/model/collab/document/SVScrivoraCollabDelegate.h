#pragma once

#include "model/collab/controller/SVCollabControllerDelegate.h"

#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVCollabBoardSide;
class SVCollabDocumentOpener;
class SVSPText;
class SVSPTextCollabCommandDelegate;
class SVScrivoraCollabUndoMgrDelegate;
struct SVCollabLock;

// The program's document side of a collaboration session, as the controller reaches it: it
// attaches the script text's command delegate, the boards' part and the undo manager's delegate
// to the session document when the session starts (and again whenever that document is
// replaced), detaches them when it ends, replays every arriving "command" inside a notification
// scope, opens or refills the shared script a joining writer receives, and asks a joining writer
// at the end of the session whether to save and close the shared script. One per process (one
// per writer in tests); the controller owns it. Main thread only.
class SVScrivoraCollabDelegate : public SVCollabControllerDelegate {
public:
    // The notifications delivered while a command is replayed; every other one is blocked, and
    // the three of kBatchNotifications are posted once when the batch of commands is over.
    static const std::vector<std::string>& GetReplayNotifications();
    static const std::vector<std::string>& GetBatchNotifications();

    // The end-of-session question.
    static constexpr char kHostEndedMessage[] =
        "The host has ended this collaboration session. Would you like to save a copy of the script and close it, "
        "or keep it open without saving?";
    static constexpr char kHostLostMessage[] =
        "Your session Host is no longer connected. The session will now end. You will need to start a new session "
        "to continue working. Would you like to Save and Close the shared script, or Keep Open?";
    static constexpr char kSaveAndClose[] = "Save and Close";
    static constexpr char kKeepOpen[] = "Keep Open";
    static constexpr char kNotSavedMessage[] = "The script was not saved, so it stays open.";
    // The feature switch that makes every other version incompatible (a test hook).
    static constexpr char kCompatibilitySwitch[] = "CheckCollabCompatibility";
    static constexpr char kFeatureSwitchesKey[] = "FuS";
    static constexpr char kNoUpdateCheckMessage[] =
        "Scrivora cannot look for updates from here. To work together, every writer needs the same version of "
        "Scrivora.";

    // Without an opener, received scripts become documents of a program without windows.
    explicit SVScrivoraCollabDelegate(std::weak_ptr<SVCollabController> controller,
                                      std::shared_ptr<SVCollabDocumentOpener> opener = nullptr);
    ~SVScrivoraCollabDelegate() override;

    // --- The controller's delegate ---
    void HandlePacket(SVCollabController& controller, const SVCollabPacket& packet) override;
    void WillStartSession(SVCollabController& controller, SVTextDisplay* display, SVDocument* document,
                          int kind) override;
    void DidStartSession(SVCollabController& controller, bool started) override;
    // False while a received script is being installed; else whether the controller is in session.
    bool IsSessionActive(SVCollabController& controller) override;
    // Host ended: the host closed the session; lost: the session was lost (the host among it).
    void WillEndSession(SVCollabController& controller, bool hostEnded, bool lost) override;
    void WillSendDocument(SVCollabController& controller) override;
    void DidSendDocument(SVCollabController& controller, std::uint64_t recipient) override;
    bool OpenReceivedDocument(SVCollabController& controller, std::uint32_t lockId, SVXMLDocument* script) override;
    void ConnectionLost(SVCollabController&) override;
    void WillRejoinSession(SVCollabController&) override;
    void ConnectionTimedOut(SVCollabController&) override;
    void ConnectionTimeOutContinued(SVCollabController&) override;
    void WillRequestControl(SVCollabController&) override;
    void WillSendChat(SVCollabController&) override;
    void WillSendStatus(SVCollabController&) override;
    void DidRequestRefresh(SVCollabController&) override;
    void DidRemoveUser(const std::uint64_t& userId) override;
    // The update layer checks now; it never downloads or runs anything itself. Without an
    // updater that checks on request the writer is told what to do.
    void CheckForUpdates(SVCollabController& controller) override;
    bool IsCompatibleVersion(SVCollabController& controller, const std::string& version) override;
    void ControlChanged(SVCollabController& controller) override;
    // Only a script document can be shared.
    bool CanCollaborateOn(SVCollabController&, SVDocument* document) override;
    static bool ShouldOfferSaveOnSessionEnd() { return true; }

    // --- Parts ---
    // The boards' part of the session; the board side registers it once.
    void SetBoardSide(std::unique_ptr<SVCollabBoardSide> side);
    SVCollabBoardSide* GetBoardSide() const { return mBoardSide.get(); }
    SVCollabDocumentOpener& GetOpener() const { return *mOpener; }
    // The script text's command delegate of the session document; null before a session
    // document is known.
    SVSPTextCollabCommandDelegate* GetTextCommandDelegate() const { return mTextDelegate.get(); }
    SVScrivoraCollabUndoMgrDelegate* GetUndoDelegate() const { return mUndoDelegate.get(); }
    // Whether the undo delegate is on the session document's undo manager now.
    bool IsUndoDelegatePushed() const;

    // --- Helpers of the session's steps ---
    // Enables or disables the first Arcway of a script document (anything else: nothing).
    static void SetArcwayEnabled(SVDocument* document, bool enabled);
    // The Arcway is enabled for the writer with the editing role only.
    static void UpdateArcwayForControl(SVCollabController& controller);
    // The script text's and the boards' parts leave the lock's document (when it still lives).
    void DetachCommandDelegates(SVCollabController& controller, std::uint32_t lockId);
    // The end-of-session question for the document: "Save and Close" closes the script only
    // after a save that reported success; otherwise (and for "Keep Open") the script stays open.
    static void AskToSaveAndClose(const std::weak_ptr<SVDocument>& document, bool lost);

private:
    // The script text's command delegate for the text, made anew when the text is another one.
    SVSPTextCollabCommandDelegate& TextDelegateFor(SVSPText& text, const std::shared_ptr<SVSPText>& shared);
    void RemoveUndoDelegate();
    // Posts the batch's notifications once, after the commands that arrived in this turn of the
    // main loop.
    void ScheduleBatchNotifications(SVCollabController& controller, const std::shared_ptr<SVDocument>& document);

    std::weak_ptr<SVCollabController> mController;
    std::shared_ptr<SVCollabDocumentOpener> mOpener;
    bool mReady = true;
    int mSessionKind = 0;
    bool mBatchPending = false;
    // Destroyed in this order: the boards' part, the text's, then the undo delegate.
    std::unique_ptr<SVScrivoraCollabUndoMgrDelegate> mUndoDelegate;
    // The document whose undo manager holds mUndoDelegate now; empty while it is on none.
    std::weak_ptr<SVDocument> mUndoDocument;
    bool mUndoPushed = false;
    std::weak_ptr<SVSPText> mText;
    std::unique_ptr<SVSPTextCollabCommandDelegate> mTextDelegate;
    std::unique_ptr<SVCollabBoardSide> mBoardSide;
};

// The program's document delegate for its controller.
std::unique_ptr<SVScrivoraCollabDelegate> CreateScrivoraCollabDelegate(std::weak_ptr<SVCollabController> controller);

// The host's colour and the colours the writers of a session are given, in order.
SVColor GetCollabHostColor();
const std::vector<SVColor>& GetCollabUserColors();
