#pragma once

#include "model/collab/chat/SVCollabTranscript.h"

#include <QWidget>

#include <chrono>
#include <deque>
#include <memory>

class QLabel;
class QListView;
class QTextBrowser;
class QToolButton;
class SCCollabChatDialog;
class SCCollabUserModel;
class SCTextField;
class SCThemeObserver;

// The chat window of a session: a floating tool window with the session ID, the shared script's
// name, the other writers, the transcript and the field to type in, and the Leave (End), Sound and
// Refresh buttons. Peer text is only ever plain text. Its dialog drives it; its commands go to
// the dialog, which may be gone (the window then closes without asking).
class SCCollabChatController : public QWidget {
public:
    explicit SCCollabChatController(SCCollabChatDialog* dialog);
    ~SCCollabChatController() override;

    void SetDialog(SCCollabChatDialog* dialog) { mDialog = dialog; }
    void SetIsClient(bool isClient) { mIsClient = isClient; }

    // The transcript, at most SVCollabTranscript::kMaxEntries entries: the oldest go first.
    void AppendEntry(const SVCollabTranscript::Entry& entry);
    // Asks for the writer's attention and rings, each at most once a second.
    void Alert();
    void SetRoomName(const QString& room);
    void SetScriptName(const QString& name);
    SCCollabUserModel& GetUserModel() const { return *mUsers; }
    void UpdateControlsForUser(bool editing);
    void ToggleSound();
    bool IsSoundOn() const { return mSoundOn; }
    QTextBrowser* GetTranscriptView() const { return mTranscript; }
    int GetEntryCount() const { return static_cast<int>(mEntryLengths.size()); }
    // The final close at the end of the session: no question.
    void TerminateWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PostChat();
    void RefreshTheme();

    SCCollabChatDialog* mDialog;
    bool mIsClient = false;
    bool mSoundOn = true;
    bool mTerminating = false;
    QLabel* mRoomName = nullptr;
    QLabel* mScriptName = nullptr;
    QListView* mUserList = nullptr;
    SCCollabUserModel* mUsers = nullptr;
    QTextBrowser* mTranscript = nullptr;
    SCTextField* mField = nullptr;
    QToolButton* mLeave = nullptr;
    QToolButton* mSound = nullptr;
    QToolButton* mRefresh = nullptr;
    std::deque<int> mEntryLengths;
    std::chrono::steady_clock::time_point mLastAlert{};
    std::unique_ptr<SCThemeObserver> mThemeObserver;
};
