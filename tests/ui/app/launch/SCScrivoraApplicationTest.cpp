/*
 * Drives the one application object through the ways control reaches it: menu commands, palette
 * changes, event delivery, the idle timer and quitting. Commands go in as a QAction wrapped in a
 * UI object, which the responder validates or performs. The first fixture runs over a fake app
 * that counts idle passes and can veto commands, while the quit tests use a real app object with
 * the last step of quitting replaced by a counter. Since the application object outlives each
 * test, the fixtures and tests undo what they set on it.
 */
#include "ui/app/launch/SCScrivoraApplication.h"

#include "core/kernel/SVException.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/services/logs/SVLogStream.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/colors/SVThemes.h"
#include "model/app/SVWebLinks.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/commands/SCResponder.h"
#include "support/SVBuildTreePaths.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingLauncher.h"
#include "support/runtime/SVFreshProcess.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedTypingState.h"
#include "support/scoped/SVTempHome.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A menu item of the command id whose action has the name, as the menu bar makes them.
std::unique_ptr<QAction> MenuAction(int commandID, const char* action) {
    // The command id travels in the action's data and the action name in a property, and the two
    // are independent: a test can pair an unknown id with a known action name. The caller owns the
    // item and must keep it alive as long as a UI object made from its address is in use.
    auto item = std::make_unique<QAction>();
    item->setData(commandID);
    item->setProperty(SCCommandRegistry::kActionProperty, QString::fromUtf8(action));
    return item;
}

// Asks the responder by the same wrapping a menu item gets. The UI object lives only for this
// call, so the action need not outlive it.
bool Validate(SCResponder& responder, QAction& action) {
    SVCommandUIObject item(std::make_shared<SCMenuCommandUIObject>(&action));
    return responder.ValidateUserInterfaceItem(item);
}

// The program's application (the tests' own), launching not yet finished when a test ends.
class SCScrivoraApplicationTest : public testing::Test {
protected:
    SCScrivoraApplicationTest() : application(*SCScrivoraApplication::Instance()) {}
    // The destructor body runs before the members are destroyed, so launching is marked unfinished
    // while the fake app and the scoped preferences still exist.
    ~SCScrivoraApplicationTest() override { application.SetDidFinishLaunching(false); }

    SCScrivoraApplication& application;
    SVScopedPreferences preferences;
    SVFakeApp app;
};

// An object whose handling of user events throws what the test gives it.
class ThrowingObject : public QObject {
public:
    // Must be set before a user event arrives, since calling an empty std::function throws
    // std::bad_function_call and would hide the exception under test.
    std::function<void()> thrower;
    int handled = 0;

    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // Counted before the throw, so handled tells how many events were delivered, including
        // those whose handling failed.
        ++handled;
        thrower();
        return true;
    }
};

} // namespace

TEST_F(SCScrivoraApplicationTest, TheApplicationsCommandsValidateByTheTableOnceLaunchingHasFinished) {
    EXPECT_EQ(SCScrivoraApplication::Instance(), &application);
    // The enabled field is the answer expected once launching has finished. Before that the
    // expected answer is false for each row, whatever the field says.
    struct Case {
        int id;
        const char* action;
        bool enabled;
    };
    const std::vector<Case> cases{
        {90107, "terminate", true},
        {90104, "close", true}, // always enabled, even where the application runs no close
        {1776, "newDocument", true},
        {1000, "performCommand", true},
        {1650, "visitUrlHome", true},
        {1659, "visitUrl", true},
        {1671, "submitFeedback", true},
        {1652, "checkForUpdates", true},
        // The sample-story templates: always there.
        {1784, "tutorialProduction", true},
        {1785, "tutorialScript", true},
        {1786, "tutorialShootingScript", true},
        // Not in the table: enabled because the application implements the action.
        {1656, "visitUrlLearn", true},
        {1658, "visitUrlDontWriteAlone", true},
        {1662, "visitUrl", true},
        {2710, "enableDisableRorUV", true},
        {90102, "newPlotwall", true},
        // Not in the table, and an action the application does not implement.
        {4242, "showNavigatorTab", false},
        // The navigator's show and hide: always; the custom navigator needs a script in front.
        {1439, "toggleNavigator", true},
        {1443, "toggleCustomNavigator", false},
        // The outline editor needs a script window in front; the find text is empty.
        {1441, "showHideArcway", false},
        {1401, "findNext", false},
    };
    SCResponder& responder = application.GetResponder();
    // The unlaunched pass comes first, so the loop leaves launching finished for the veto check
    // below it.
    for (const bool launched : {false, true}) {
        application.SetDidFinishLaunching(launched);
        for (const Case& c : cases) {
            const auto action = MenuAction(c.id, c.action);
            EXPECT_EQ(Validate(responder, *action), launched && c.enabled) << c.id << " " << c.action << " " << launched;
        }
    }
    // The application's veto comes first, even for a command the table enables.
    app.blocked.insert(1650);
    // Launching is finished and 1650 was enabled in the loop above, so only the blocked id can
    // explain the refusal. The temporary action lives until the end of the full expression, which
    // covers the whole validation.
    EXPECT_FALSE(Validate(responder, *MenuAction(1650, "visitUrlHome")));
}

TEST_F(SCScrivoraApplicationTest, AMenuActionOfAnIdWithoutAPageOpensNothing) {
    // Declared before the launcher that refers to it, so it is destroyed after the launcher.
    std::vector<std::string> opened;
    SVScopedRecordingLauncher launcher(opened);
    // The pages the program ships, whichever resources an earlier test pointed the program at.
    SVWebLinks::GetInstance(std::make_unique<SVWebLinks>(sv::buildtree::SourceResources() + "/Strings/" +
                                                         SVWebLinks::kTableFile));
    application.SetDidFinishLaunching(true);
    SCResponder& responder = application.GetResponder();
    const auto unknownAction = MenuAction(4242, "visitUrl");
    SVCommandUIObject unknown(std::make_shared<SCMenuCommandUIObject>(unknownAction.get()));
    EXPECT_TRUE(responder.RespondsToAction("visitUrl"));
    // Implementing an action and carrying it out are separate answers: the responder knows
    // "visitUrl", yet performing it for id 4242 reports false because no page belongs to that id.
    EXPECT_FALSE(responder.PerformAction("visitUrl", unknown));
    EXPECT_TRUE(opened.empty());
    const auto home = MenuAction(1650, "visitUrlHome");
    SVCommandUIObject homeItem(std::make_shared<SCMenuCommandUIObject>(home.get()));
    EXPECT_TRUE(responder.PerformAction("visitUrlHome", homeItem));
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the address begins with the prefix.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}

TEST_F(SCScrivoraApplicationTest, WithSystemModeOnTheThemeFollowsEachChangeOfTheDesktopsPalette) {
    SVThemes::GetInstance(std::make_unique<SVThemes>());
    const QPalette original = QGuiApplication::palette();
    // QPalette derives its other roles from the one colour given, so a single dark or light colour
    // makes a whole dark or light palette.
    const QPalette dark(QColor(30, 30, 32));
    const QPalette light(QColor(239, 239, 239));
    const auto theme = [] { return SVThemes::GetInstance()->GetCurrentThemeName(); };
    struct Case {
        bool systemMode;
        const QPalette& palette;
        const char* theme;
    };
    SVAppPrefs::GetInstance()->SetNightMode(false);
    // The order of the rows matters, because each starts from the theme the one before left
    // behind. Row three leaves night mode; row four applies the light palette with the setting
    // off, so night mode must stay; row six turns the setting on again, and the same light palette
    // now gives day mode.
    const Case cases[] = {
        {true, dark, sv::themes::kNightMode},
        {true, light, sv::themes::kDayMode},
        {true, dark, sv::themes::kNightMode},
        {false, light, sv::themes::kNightMode}, // the setting off: nothing follows
        {false, dark, sv::themes::kNightMode},
        {true, light, sv::themes::kDayMode},
    };
    for (const Case& c : cases) {
        SVPreferences().SetBool(sv::prefs::kUseSystemMode, c.systemMode);
        QApplication::setPalette(c.palette);
        EXPECT_EQ(theme(), c.theme) << c.systemMode;
    }
    // Turned off before the original palette returns, so that restoring it does not count as one
    // more change for the theme to follow. The fresh themes object then keeps the last theme from
    // reaching later tests.
    SVPreferences().SetBool(sv::prefs::kUseSystemMode, false);
    QApplication::setPalette(original);
    SVThemes::GetInstance(std::make_unique<SVThemes>());
}

TEST_F(SCScrivoraApplicationTest, AnExceptionOfAnEventHandlerStopsThatEventOnly) {
    ThrowingObject object;
    // Three kinds of exception: the program's own, a standard one, and an int, which no handler
    // for an exception class would catch.
    const std::vector<std::function<void()>> throwers{
        [] { throw SVException("Not a script.", 7); },
        [] { throw std::runtime_error("Unhandled command."); },
        [] { throw 42; },
    };
    for (const auto& thrower : throwers) {
        object.thrower = thrower;
        QEvent event(QEvent::User);
        // ThrowingObject returns true for a user event it finishes, so false shows that the
        // exception was stopped on the way and the event reported as not handled.
        EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
    }
    // Posted events after a failing one are still delivered.
    object.thrower = [] { throw std::logic_error("again"); };
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&object, QEvent::User);
    // Three events sent directly plus two posted make five. Had the exception of the first posted
    // event escaped, the second would not have been delivered by that call and the count would be
    // four.
    EXPECT_EQ(object.handled, 5);
}

TEST(SCScrivoraApplicationLogTest, AnExceptionOfAnEventHandlerIsWrittenToTheDiagnosticLog) {
    // A process and home of its own keep the log level and log file apart from whatever earlier
    // tests set up or wrote.
    SVInFreshProcess([] {
        SVTempHome home;
        SVScopedPreferences preferences;
        SVPreferences().SetBool(sv::prefs::kLog, true);
        ASSERT_EQ(SVLogStream::GetLogLevel(), 1);
        ThrowingObject object;
        object.thrower = [] { throw SVException("Not a script.", 7); };
        QEvent first(QEvent::User);
        QCoreApplication::sendEvent(&object, &first);
        object.thrower = [] { throw std::runtime_error("Unhandled command."); };
        QEvent second(QEvent::User);
        QCoreApplication::sendEvent(&object, &second);
        const std::string log = SVTempHome::ReadFile(SVLogStream::GetInstance().GetFilePath());
        // Only the end of the line is matched, from the colon to the CR LF, so whatever precedes
        // it does not matter. The code is written for an SVException; the standard exception below
        // has none, and its line ends right after the message.
        EXPECT_NE(log.find(": Event NSException: Not a script. (code: 7)\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find(": Event NSException: Unhandled command.\r\n"), std::string::npos) << log;
    });
}

TEST_F(SCScrivoraApplicationTest, TheIdlePassRunsEveryHalfSecondWhileTheWriterIsIdle) {
    SVScopedManualClock clock;
    SVScopedTypingState typing;
    clock.Advance(1s);
    ASSERT_TRUE(SVEvent::IsIdle());
    // Idleness is judged by the manual clock, but the timer behind the pass runs in real time, so
    // the wait is measured with a real one. The ten-second limit turns a pass that never comes
    // into a failure instead of a hang.
    QElapsedTimer elapsed;
    elapsed.start();
    while (app.idlePasses == 0 && elapsed.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(app.idlePasses, 1);

    // Input holds the pass back; a failing pass does not escape the timer.
    const SVKeyEvent key{SVKey(U'a', 0)};
    // Making the key event is itself the input; nothing is sent anywhere. From here on the passes
    // are called directly and no events are processed, so the timer cannot add to the count.
    const int before = app.idlePasses;
    application.ProcessIdleTime();
    EXPECT_EQ(app.idlePasses, before);
    // Advancing by exactly the threshold is enough for the writer to count as idle again.
    clock.Advance(SVEvent::kIdleThreshold);
    app.onIdle = []() -> bool { throw SVException("Idle handler exception: boom", 5002); };
    EXPECT_NO_THROW(application.ProcessIdleTime());
    app.onIdle = nullptr;
    application.ProcessIdleTime();
    // The throwing pass counts as well as the one after it. With 1 before, the count stays at 1
    // while input holds it back, goes to 2 with the exception and to 3 with the last call.
    EXPECT_EQ(app.idlePasses, before + 2);
}

namespace {

// The quit road of an application object over the fixture's home, whose quit's last step the
// test counts instead of ending the event loop.
class SCQuitRoadTest : public UIDocumentsTest {
protected:
    SCQuitRoadTest() : application(*SCScrivoraApplication::Instance()) {
        app.SetReleasesPlatformServices(false);
        application.SetScrivoraApp(&app);
        // The step captures this fixture, while the application lives on after it; the destructor
        // therefore has to clear both the step and the app pointer.
        application.SetQuitStep([this] { ++quits; });
        app.ResumeSession();
    }
    ~SCQuitRoadTest() override {
        application.SetScrivoraApp(nullptr);
        application.SetQuitStep(nullptr);
        application.SetDidFinishLaunching(false);
    }

    std::size_t OpenCount() { return app.GetDocumentController().GetOpenDocuments().size(); }

    SCScrivoraApplication& application;
    SCScrivoraApp app;
    int quits = 0;
};

} // namespace

TEST_F(SCQuitRoadTest, QuittingAsksTheSessionThenEveryDocumentAndACancelKeepsTheProgramRunning) {
    SCNSDocument* draft = app.GetDocumentController().OpenDocumentWithContentsOfURL(
        Write("Draft.svx", ScriptXML("Draft.")), false);
    ASSERT_NE(draft, nullptr);
    // Without the modified mark there would be nothing to save, and the two sheet answers below
    // would have no question to answer.
    draft->GetSCDocument()->SetModified(true);

    // A collaboration session that refuses: nothing is asked, nothing ends.
    app.SetQuitQuestion([] { return false; });
    EXPECT_FALSE(application.Terminate());
    EXPECT_TRUE(app.IsSessionRunning());
    // No alert at this point shows the order: the session's question comes before the documents
    // are asked, and a refusal there ends the attempt.
    EXPECT_TRUE(dialogs->alerts.empty());
    app.SetQuitQuestion(nullptr);

    dialogs->sheetAnswer = kSheetSecondButton; // Cancel at the modified document
    EXPECT_FALSE(application.Terminate());
    EXPECT_TRUE(app.IsSessionRunning());
    EXPECT_EQ(OpenCount(), 1u);
    EXPECT_EQ(quits, 0);

    dialogs->sheetAnswer = kSheetThirdButton; // Don't Save
    // The same document that stopped the quit now lets it through: the session ends, the document
    // closes, and the quit step runs once for the three attempts.
    EXPECT_TRUE(application.Terminate());
    EXPECT_FALSE(app.IsSessionRunning());
    EXPECT_EQ(OpenCount(), 0u);
    EXPECT_EQ(quits, 1);
}

TEST_F(SCQuitRoadTest, TheQuitMenuItemAndClosingTheLastWindowTakeTheQuitRoad) {
    application.SetDidFinishLaunching(true);
    const auto quit = MenuAction(90107, "terminate");
    SVCommandUIObject item(std::make_shared<SCMenuCommandUIObject>(quit.get()));
    EXPECT_TRUE(application.GetResponder().PerformAction("terminate", item));
    EXPECT_EQ(quits, 1);

    // Qt tells of the last window only while its event loop runs.
    QTimer::singleShot(0, [] {
        auto* window = new QWidget();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        // The zero timer lets the window be shown before it closes. The exit at 50 ms is needed
        // because the replaced quit step only counts and would leave the event loop running.
        QTimer::singleShot(0, window, &QWidget::close);
        QTimer::singleShot(50, [] { QCoreApplication::exit(0); });
    });
    QCoreApplication::exec();
    // One quit from the menu item and one from the closed window.
    EXPECT_EQ(quits, 2);
}
