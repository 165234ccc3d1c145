/*
 * Launches application objects in both modes, interactive and conversion, and checks which steps
 * run and which services they install. The deferred part, which makes the after-launch choice and
 * then opens the files queued meanwhile, follows when the delegate is told that launching has
 * finished. Other tests follow the responder chain, and the session through its end and restart.
 * Since a launch installs singletons and creators for the whole process, the fixture removes them
 * after each test.
 */
#include "ui/app/SCAppDelegate.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/documents/SVUserDataCollection.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCCommandValidation.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/windows/SCDisplayMgr.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QPalette>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Mode = SVLaunchSteps::Mode;

// The application object over the fixture's home and preferences; its shut-down leaves the
// process-wide services to the other tests.
class SCAppDelegateTest : public UIDocumentsTest {
protected:
    SCAppDelegateTest() {
        sv::platform::InstallGraphics();
        app.SetReleasesPlatformServices(false);
    }
    // The launch installs the completion manager and the spell-check engine; the other tests
    // type and check without them.
    ~SCAppDelegateTest() override {
        // The creator is cleared as well as the instance, or a later use could build the launch's
        // completion manager again.
        SVCuewiseMgr::SetCreator({});
        SVAbstractSingleton<SVCuewiseMgr>::Reset();
        SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
        SVUserDataCollection::SetCreator({});
        SVDisplayMgr::Reset();
    }

    // An interactive launch opens the autocorrect database in the fixture's home: it is closed
    // before the home goes, or later tests would write through a connection to a removed file
    // (which SQLite answers as read-only).
    struct ClosesAutocorrectDatabase {
        ~ClosesAutocorrectDatabase() { SVAutocorrectDatabaseMgr::GetInstance().Close(); }
    } closesAutocorrect;
    // Declared after closesAutocorrect and so destroyed before it: the application goes, then the
    // database closes, and the base fixture's home goes last.
    SCScrivoraApp app;
};

TEST_F(SCAppDelegateTest, TheLaunchRunsItsStepsInOrderAndAConversionNoneOfTheWritersSession) {
    EXPECT_EQ(app.GetLaunchSteps().GetNames(Mode::kInteractive),
              (std::vector<std::string>{"crash reporter", "error logger", "display manager", "text engine",
                                        "core launch", "exports", "first-launch tasks", "session"}));
    // A conversion leaves out four of the eight steps: the crash reporter, the error logger, the
    // display manager and the session.
    EXPECT_EQ(app.GetLaunchSteps().GetNames(Mode::kConversion),
              (std::vector<std::string>{"text engine", "core launch", "exports", "first-launch tasks"}));
    EXPECT_EQ(app.GetCoreLaunchSteps().GetNames(Mode::kConversion),
              (std::vector<std::string>{"start", "user data", "xml nodes", "cuewise", "locale", "scratch graphics"}));
    EXPECT_TRUE(app.GetSessionStartSteps().GetNames(Mode::kConversion).empty());

    for (const bool conversion : {true, false}) {
        SCOPED_TRACE(conversion ? "conversion" : "interactive");
        SCScrivoraApp launched;
        launched.SetReleasesPlatformServices(false);
        launched.SetConversionLaunch(conversion);
        // Set anew in each round, since the interactive launch is expected to clear it and the
        // conversion to leave it.
        SVAppPrefs::GetInstance()->SetFirstRun(true);
        launched.InitializeApplication();
        EXPECT_TRUE(launched.IsLaunched());
        EXPECT_TRUE(launched.IsStarted());
        // A conversion keeps the launching flag until it writes, and starts no session.
        EXPECT_EQ(launched.IsLaunching(), conversion);
        EXPECT_EQ(launched.IsSessionRunning(), !conversion);
        EXPECT_EQ(SVAppPrefs::GetInstance()->IsFirstRun(), conversion);
        // Documents made from here on keep the foreign XML their files carry.
        EXPECT_NE(dynamic_cast<SVXMLUserDataCollection*>(SVUserDataCollection::Create().get()), nullptr);
        // Cleared between the rounds, so that the second launch must install the creator itself to
        // pass.
        SVUserDataCollection::SetCreator({});
    }
}

TEST_F(SCAppDelegateTest, AnInteractiveLaunchInstallsTheDisplayManagerAndAConversionNone) {
    // An instance left by an earlier test would make the null check below fail for the wrong
    // reason.
    SVDisplayMgr::Reset();
    app.SetConversionLaunch(true);
    app.InitializeApplication();
    EXPECT_EQ(SVDisplayMgr::GetExisting(), nullptr);

    SCScrivoraApp interactive;
    interactive.SetReleasesPlatformServices(false);
    interactive.InitializeApplication();
    // GetExisting does not create an instance, so a display manager found here came from the
    // launch.
    auto* display = dynamic_cast<SCDisplayMgr*>(SVDisplayMgr::GetExisting());
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(SVNotificationCenter::GetInstance().IsRegistered(display));
    EXPECT_EQ(display->GetFrontDocument(), nullptr);
}

TEST_F(SCAppDelegateTest, AnInteractiveLaunchStartsTheSpellCheckEngineOverTheDictionary) {
    SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
    app.SetConversionLaunch(true);
    app.InitializeApplication();
    EXPECT_EQ(SVAbstractSingleton<SVSpellCheckEngineImp>::GetExisting(), nullptr);

    // The conversion above left the singleton null, so an engine found after this launch was
    // installed by it.
    SCScrivoraApp interactive;
    interactive.SetReleasesPlatformServices(false);
    interactive.InitializeApplication();
    auto* engine = dynamic_cast<SVHunspellSpellCheckEngine*>(SVAbstractSingleton<SVSpellCheckEngineImp>::GetExisting());
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->IsAvailable());
    // Shows that words are really looked up, which IsAvailable alone would not prove.
    EXPECT_EQ(engine->CheckWord("Teh", kSpellContextBackground, 0), kSpellMisspelled);
}

TEST_F(SCAppDelegateTest, AFileOpenedWhileLaunchingOpensOnceAfterTheAfterLaunchChoice) {
    const std::string path = Write("Queued.svx", ScriptXML("FADE IN:"));
    std::vector<bool> documentOpenAtChoice;
    // Records whether a document is open at the moment the choice is made, which pins down the
    // order of the choice and the opening of files.
    app.GetAfterLaunchSteps().Append({"record the choice", false, [this, &documentOpenAtChoice] {
                                          documentOpenAtChoice.push_back(app.GetActiveDocument() != nullptr);
                                      }});
    SCAppDelegate delegate(app);
    // Before launching ends, OpenFile accepts the path and queues it: true here does not mean that
    // a document is open.
    EXPECT_TRUE(delegate.OpenFile(path));
    EXPECT_EQ(delegate.GetPendingFiles(), (std::vector<std::string>{path}));
    EXPECT_EQ(app.GetActiveDocument(), nullptr);

    delegate.ApplicationDidFinishLaunching();
    // One entry, and it is false: the choice ran once, before the queued file was opened.
    EXPECT_EQ(documentOpenAtChoice, (std::vector<bool>{false}));
    EXPECT_TRUE(delegate.GetPendingFiles().empty());
    ASSERT_EQ(app.GetDocumentController().GetOpenDocuments().size(), 1u);
    EXPECT_EQ(ScriptTextOf(app.GetDocumentController().GetOpenDocuments().front()), "FADE IN:");
    EXPECT_FALSE(app.DidConvert());

    // Afterwards a file opens at once, and the same file never twice.
    EXPECT_TRUE(delegate.OpenFile(path));
    EXPECT_EQ(app.GetDocumentController().GetOpenDocuments().size(), 1u);
    EXPECT_FALSE(delegate.OpenFile(std::string()));
    // Activated again with a window open: no second choice; without one, the choice again.
    EXPECT_TRUE(delegate.ApplicationShouldHandleReopen(true));
    EXPECT_FALSE(delegate.ApplicationShouldHandleReopen(false));
    // The second entry comes from the reopen without a window; it is true because the queued
    // file's document is still open.
    EXPECT_EQ(documentOpenAtChoice, (std::vector<bool>{false, true}));
}

TEST_F(SCAppDelegateTest, TheEndOfLaunchingIsToldBeforeTheDeferredPartAndWhatFallsThroughToTheDelegateIsDisabled) {
    std::vector<std::string> steps;
    app.GetAfterLaunchSteps().Append({"record", false, [&steps] { steps.push_back("after-launch choice"); }});
    SCAppDelegate delegate(app);
    delegate.SetDidFinishLaunchingHandler([&steps] { steps.push_back("finished launching"); });
    delegate.ApplicationDidFinishLaunching();
    EXPECT_EQ(steps, (std::vector<std::string>{"finished launching", "after-launch choice"}));

    for (const int id : {1650, 1776, 90107}) {
        QAction action;
        action.setData(id);
        SVCommandUIObject item(std::make_shared<SCMenuCommandUIObject>(&action));
        // The item starts enabled and is put to the delegate directly, so the refusal is not a
        // state it already had.
        item.SetEnabled(true);
        EXPECT_FALSE(sv::platform::ValidateUserInterfaceItem(item, delegate)) << id;
    }
}

TEST_F(SCAppDelegateTest, TheDelegateEndsTheApplicationsRoadAndItsEndOfLaunchingEnablesItAndReadsTheAppearance) {
    SCScrivoraApplication& application = *SCScrivoraApplication::Instance();
    SCAppDelegate delegate(app);
    application.SetScrivoraApp(&app);
    application.SetAppDelegate(&delegate);
    // Serves as a scope guard: the deleter runs when the test ends, also when an ASSERT leaves
    // early, and needs a non-null pointer to run at all. Declared after the delegate, it detaches
    // the delegate before that is destroyed.
    const std::unique_ptr<void, std::function<void(void*)>> restore(&application, [&application](void*) {
        application.SetAppDelegate(nullptr);
        application.SetScrivoraApp(nullptr);
        application.SetDidFinishLaunching(false);
    });
    SCCommandRoad& road = application.GetCommandRoad();
    const std::vector<SCResponder*> chain = road.GetResponderChain();
    ASSERT_GE(chain.size(), 2u);
    // The application's responder comes just before the delegate, which ends the chain. The size
    // check above keeps this index within the vector.
    EXPECT_EQ(chain[chain.size() - 2], &application.GetResponder());
    EXPECT_EQ(chain.back(), &delegate);

    QAction quit;
    quit.setData(90107);
    quit.setProperty(SCCommandRegistry::kActionProperty, QStringLiteral("terminate"));
    // The same action is refused now and accepted further down, so the end of launching makes the
    // difference.
    EXPECT_FALSE(road.ValidateAction(&quit));
    // A dark desktop while "Use System Mode" was off; on at launch, the launch follows it.
    const QPalette original = QGuiApplication::palette();
    SVPreferences().SetBool(sv::prefs::kUseSystemMode, false);
    // Starts from the day theme, so that a night theme read below was switched on after this
    // point.
    SVAppPrefs::GetInstance()->SetNightMode(false);
    QApplication::setPalette(QPalette(QColor(30, 30, 32)));
    SVPreferences().SetBool(sv::prefs::kUseSystemMode, true);
    delegate.ApplicationDidFinishLaunching();
    // Read into a variable, so that the preference and the palette are put back before the checks.
    const bool night = SVAppPrefs::GetInstance()->IsNonDayTheme();
    SVPreferences().SetBool(sv::prefs::kUseSystemMode, false);
    QApplication::setPalette(original);
    // The tests after this one draw in the day theme.
    SVAppPrefs::GetInstance()->SetNightMode(false);
    EXPECT_TRUE(application.DidFinishLaunching());
    EXPECT_TRUE(night);
    EXPECT_TRUE(road.ValidateAction(&quit));
    EXPECT_TRUE(quit.isEnabled());

    // Without a delegate, the application's responder ends the chain.
    application.SetAppDelegate(nullptr);
    EXPECT_EQ(road.GetResponderChain().back(), &application.GetResponder());
}

TEST_F(SCAppDelegateTest, ADeferredPartAskedForTooEarlyRunsOnceAtTheEndOfTheLaunchStep) {
    int choices = 0;
    app.GetAfterLaunchSteps().Append({"count", false, [&choices] { ++choices; }});
    // Asked for before the launch step, the deferred part does not run but is remembered;
    // InitializeApplication then runs it, taking choices from 0 to 1.
    app.FinishLaunching();
    EXPECT_EQ(choices, 0);
    app.InitializeApplication();
    EXPECT_EQ(choices, 1);
}

TEST_F(SCAppDelegateTest, TheSessionEndsOnceHoweverOftenTheQuitRoadAsksAndCanStartAgain) {
    int ends = 0;
    app.GetSessionEndSteps().Append({"count", false, [&ends] { ++ends; }});
    app.InitializeApplication();
    ASSERT_TRUE(app.IsSessionRunning());
    // The quit command ends the session, then closing every document asks again.
    app.EndSession();
    EXPECT_TRUE(app.GetDocumentController().CloseAllDocuments());
    // Two requests, one end: the second finds the session already ended and skips the steps.
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(app.IsSessionRunning());
    // The writer cancelled the quit: the session goes on, and a later quit ends it again.
    app.ResumeSession();
    EXPECT_TRUE(app.IsSessionRunning());
    app.EndSession();
    // Resuming lets the end steps run once more, so the count goes from 1 to 2.
    EXPECT_EQ(ends, 2);
}

} // namespace
