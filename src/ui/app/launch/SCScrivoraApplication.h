#pragma once

#include <QApplication>

#include <functional>
#include <memory>

class QTimer;
class SCAppDelegate;
class SCApplicationResponder;
class SCCommandRoad;
class SCResponder;
class SCScrivoraApp;

// The Qt application of an interactive launch (the conversion keeps its widget-free one). It
// owns the program's one command road, on which its own responder (the application's commands
// and their validation) and the delegate's follow every window's responders.
//
// No exception crosses Qt's event loop: one that escapes the handling of an event is written to
// the diagnostic log ("Event NSException: " and its text) and the program goes on with the next
// event. Every half second the application's idle pass runs while the writer is idle. With "Use
// System Mode" on, the colour theme follows the desktop's palette, read after each change.
// Closing the last window quits through the quit road (Qt's own rule is off). Main thread only.
class SCScrivoraApplication : public QApplication {
    Q_OBJECT
public:
    static constexpr int kIdleIntervalMs = 500;

    // The count must outlive the application, as Qt requires.
    SCScrivoraApplication(int& argc, char** argv);
    ~SCScrivoraApplication() override;

    // Null when the program runs no widgets.
    static SCScrivoraApplication* Instance();

    SCCommandRoad& GetCommandRoad() { return *mRoad; }
    SCResponder& GetResponder();

    // The application object (the quit road, new documents); null clears. The terminate request
    // of the application object becomes the quit road. The object must stay alive while it is set.
    void SetScrivoraApp(SCScrivoraApp* app);
    SCScrivoraApp* GetScrivoraApp() const { return mApp; }
    // The delegate: its responder follows the application's on the road, and its end of
    // launching sets the did-finish-launching flag. Null clears; the delegate must stay alive
    // while it is set.
    void SetAppDelegate(SCAppDelegate* delegate);

    // Until launching has finished every item the application validates is disabled.
    bool DidFinishLaunching() const { return mDidFinishLaunching; }
    void SetDidFinishLaunching(bool finished) { mDidFinishLaunching = finished; }

    // With "Use System Mode" on, night mode exactly when the desktop's palette is dark.
    void InitSystemAppearance();
    // The theme becomes the night or the day theme ("Theme changed" is posted).
    void SetNightMode(bool on);

    // The idle timer's step: the application's idle pass when the writer is idle and an
    // application object exists. A failing pass is written to the diagnostic log.
    void ProcessIdleTime();

    // The quit road: the application object may veto (a collaboration session's question); the
    // quit waits for an open in progress; the session ends, every document is asked to close
    // (Cancel keeps the program running and its session resumed); then the event loop ends.
    // Answers false when the quit was vetoed or cancelled (or is waiting for an open).
    bool Terminate();
    // The quit's last step: ending the event loop (QCoreApplication::quit) unless replaced. Empty
    // restores it.
    void SetQuitStep(std::function<void()> step);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void LastWindowClosed();

    std::unique_ptr<SCCommandRoad> mRoad;
    std::unique_ptr<SCApplicationResponder> mResponder;
    QTimer* mIdleTimer = nullptr;
    SCScrivoraApp* mApp = nullptr;
    SCAppDelegate* mDelegate = nullptr;
    std::function<void()> mQuitStep;
    bool mDidFinishLaunching = false;
};
