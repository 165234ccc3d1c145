/*
 * Joins Qt's event loop to the program's commands, idle work and quitting. The constructor puts
 * the application's responder on the command road and starts the idle timer; the two setters then
 * hook in the application object and the delegate through callbacks. A terminate request and the
 * closing of the last window both lead to Terminate, which ends in the replaceable quit step.
 * Events pass through notify, which logs an escaping exception and lets the loop go on.
 */
#include "ui/app/launch/SCScrivoraApplication.h"

#include "core/kernel/SVException.h"
#include "core/services/app/SVApp.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/events/SVEvent.h"
#include "core/services/logs/SVLogStream.h"
#include "model/app/SVScrivoraApp.h"
#include "platform/commands/SCCommandRoad.h"
#include "ui/app/launch/SCApplicationResponder.h"
#include "ui/app/SCAppDelegate.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/windows/support/SCWindowAppearance.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include <memory>
#include <string>

namespace {

// The text of the exception being handled.
std::string CurrentExceptionText() {
    // Valid inside a catch block, where there is a current exception to describe.
    std::string text;
    std::string detail;
    DescribeCurrentException(text, detail);
    if (text.empty() && detail.empty())
        return "unknown exception";
    return text + detail;
}

// Whether a window is on the screen (one was shown again since the last one closed).
bool AnyWindowShown() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && window->isWindow() && window->windowType() != Qt::Desktop;
    });
}

} // namespace

SCScrivoraApplication::SCScrivoraApplication(int& argc, char** argv)
    : QApplication(argc, argv), mRoad(std::make_unique<SCCommandRoad>()),
      mResponder(std::make_unique<SCApplicationResponder>(*this)), mIdleTimer(new QTimer(this)) {
    SetQuitStep(nullptr);
    // The windows check spelling: their launch installs the spell-check engine.
    SVScrivoraApp::SetSpellCheckEngineMaker(&SVScrivoraApp::MakeHunspellSpellCheckEngine);
    mRoad->SetApplicationResponder(mResponder.get());
    connect(mIdleTimer, &QTimer::timeout, this, &SCScrivoraApplication::ProcessIdleTime);
    mIdleTimer->start(kIdleIntervalMs);
    // Closing the last window quits through the program's own road, after its questions.
    setQuitOnLastWindowClosed(false);
    connect(this, &QGuiApplication::lastWindowClosed, this, &SCScrivoraApplication::LastWindowClosed);
}

SCScrivoraApplication::~SCScrivoraApplication() {
    // The road lets go of both responders and is destroyed first; left to member order, mResponder
    // would go before the road that points to it.
    mRoad->SetApplicationResponder(nullptr);
    mRoad->SetDelegateResponder(nullptr);
    mRoad.reset();
}

SCScrivoraApplication* SCScrivoraApplication::Instance() {
    // Null as well when the running application object is of another class.
    return qobject_cast<SCScrivoraApplication*>(QCoreApplication::instance());
}

SCResponder& SCScrivoraApplication::GetResponder() { return *mResponder; }

void SCScrivoraApplication::SetScrivoraApp(SCScrivoraApp* app) {
    // The object being replaced must not keep a request that leads here. The guarded pointer in
    // the new request covers an object that outlives this one: the call then does nothing.
    if (mApp && mApp != app)
        mApp->SetTerminateRequest(nullptr);
    mApp = app;
    if (mApp)
        mApp->SetTerminateRequest([self = QPointer<SCScrivoraApplication>(this)] {
            if (self)
                self->Terminate();
        });
}

void SCScrivoraApplication::SetAppDelegate(SCAppDelegate* delegate) {
    if (mDelegate && mDelegate != delegate)
        mDelegate->SetDidFinishLaunchingHandler(nullptr);
    mDelegate = delegate;
    mRoad->SetDelegateResponder(delegate);
    if (mDelegate)
        mDelegate->SetDidFinishLaunchingHandler([self = QPointer<SCScrivoraApplication>(this)] {
            if (!self)
                return;
            self->SetDidFinishLaunching(true);
            self->InitSystemAppearance();
        });
}

void SCScrivoraApplication::InitSystemAppearance() { sv::ui::InitSystemAppearance(); }

void SCScrivoraApplication::SetNightMode(bool on) {
    if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
        prefs->SetNightMode(on);
}

void SCScrivoraApplication::ProcessIdleTime() {
    SVApp* app = SVApp::GetInstance();
    // A tick while the writer is busy is dropped, not made up for; the next one comes after the
    // timer's interval.
    if (!app || !SVEvent::IsIdle())
        return;
    try {
        app->DoIdle();
    } catch (...) {
        SVLogStream::Log("Idle pass failed: " + CurrentExceptionText());
    }
}

void SCScrivoraApplication::SetQuitStep(std::function<void()> step) {
    // mQuitStep is never left empty, so Terminate calls it without a check.
    mQuitStep = step ? std::move(step) : [] { QCoreApplication::quit(); };
}

bool SCScrivoraApplication::Terminate() {
    SCScrivoraApp* app = mApp;
    if (!app) {
        mQuitStep();
        return true;
    }
    if (!app->CanQuit())
        return false;
    // Shared because the controller may run the callback after this method has returned. If an
    // open is in progress, the answer is false now, and the later callback can still end the
    // program.
    auto quit = std::make_shared<bool>(false);
    app->GetDocumentController().RequestQuit([this, app, quit] {
        // The session ends once, however often the road is taken; a cancelled close resumes it.
        app->EndSession();
        // A cancelled close leaves the flag false and skips the quit step, so the event loop keeps
        // running.
        if (!app->GetDocumentController().CloseAllDocuments()) {
            app->ResumeSession();
            return;
        }
        *quit = true;
        mQuitStep();
    });
    return *quit;
}

void SCScrivoraApplication::LastWindowClosed() {
    // Asked once the closing window has finished closing, and only when no document remains.
    QTimer::singleShot(0, this, [this] {
        // Checked on the later turn, not at the signal: a window shown or a document opened in
        // between keeps the program running. Before launching has finished, a closing window does
        // not quit.
        if (!mDidFinishLaunching || AnyWindowShown())
            return;
        if (mApp && !mApp->GetDocumentController().GetOpenDocuments().empty())
            return;
        Terminate();
    });
}

bool SCScrivoraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        SVLogStream::Log("Event NSException: " + CurrentExceptionText());
    }
    // An event whose handling threw is reported to Qt as not handled.
    return false;
}

bool SCScrivoraApplication::event(QEvent* event) {
    const QEvent::Type type = event->type();
    const bool handled = QApplication::event(event);
    // The desktop's appearance is read once the change has been applied.
    if (type == QEvent::ApplicationPaletteChange || type == QEvent::ThemeChange)
        InitSystemAppearance();
    return handled;
}
