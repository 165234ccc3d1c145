// The onboarding flow in its real window, as a new writer goes through it: the pages' controls,
// then Skip and Finish, checked in what is stored, the goals the productivity manager holds, the
// theme and the usage events.
#include "ui/onboarding/SCPersona.h"
#include "ui/onboarding/SCTraining.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/text/colors/SVThemes.h"
#include "model/app/SVScrivoraDialogInterface.h"
#include "model/dialogs/SVScrivoraDialogFactory.h"
#include "model/onboarding/SVAccountService.h"
#include "model/onboarding/SVCachedOnlinePreferences.h"
#include "model/onboarding/SVLocalAccountService.h"
#include "model/onboarding/SVOnlinePreferenceLoadCache.h"
#include "model/onboarding/SVOnlinePreferenceSaveCache.h"
#include "model/productivity/SVProductivityDatabaseMgr.h"
#include "model/productivity/SVProductivityGoal.h"
#include "model/productivity/tracking/SVProductivityMgr.h"
#include "model/productivity/tracking/SVProductivityMgrFactory.h"
#include "platform/SCAnsweringPresenter.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingFeatureUses.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"
#include "ui/dialogs/SCNewDocDialogController.h"
#include "ui/onboarding/SCOnboardingPersonaExperienceViewController.h"
#include "ui/onboarding/SCOnboardingPersonaProductivityViewController.h"
#include "ui/onboarding/SCOnboardingPersonaStartedViewController.h"
#include "ui/onboarding/SCOnboardingPersonaThemeViewController.h"
#include "ui/onboarding/SCOnboardingPersonaWelcomeRorUVViewController.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A click where the writer clicks a button: on a radio button's indicator, at its left.
void ClickButton(QAbstractButton* button) {
    // A radio button reacts only on its indicator and its label. When the layout makes it wider
    // than its text, the centre of its rectangle can be empty space where a click does nothing.
    const QPoint at = qobject_cast<QRadioButton*>(button) ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// The productivity manager of the test, over its own database.
class TestProductivityFactory : public SVProductivityMgrFactory {
public:
    // The manager is held by value but works on the caller's database, so the database has to live
    // longer than this factory.
    explicit TestProductivityFactory(SVProductivityDatabaseMgr& database) : mManager(database) {}
    SVProductivityMgr& GetProductivityMgr() override { return mManager; }

private:
    SVProductivityMgr mManager;
};

// The launch dialog as the factory's kind 2: it counts its requests.
class CountedLaunchDialog : public SVScrivoraDialogInterface {
public:
    explicit CountedLaunchDialog(int& shown) : mShown(shown) {}
    void Show() override { ++mShown; }
    void Close() override {}
    bool IsVisible() const override { return false; }

private:
    // Refers to the fixture's counter, since the dialog itself belongs to the dialog factory and
    // the test cannot ask it afterwards.
    int& mShown;
};

// The flow works through objects shared by the whole program, so each test begins with new ones
// and hands new ones on. The hook and the dialog maker installed here point back to the fixture
// and must be gone before it is.
class PersonaFlowTest : public ::testing::Test {
protected:
    PersonaFlowTest() {
        SVOnlinePreferenceLoadCache::GetInstance(std::make_unique<SVOnlinePreferenceLoadCache>());
        SVOnlinePreferenceSaveCache::GetInstance(std::make_unique<SVOnlinePreferenceSaveCache>());
        SVAccountService::GetInstance(std::make_unique<SVLocalAccountService>());
        SVCachedOnlinePreferences::Install();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
        // The hook captures this fixture. It only counts, which lets a test see that the system's
        // appearance was asked for without depending on the desktop it runs on.
        SVPersona::SetSystemAppearanceHook([this] { ++systemAppearances; });
        // An EXPECT because the ASSERT macros return from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(database.Initialize());
        SVProductivityMgrFactory::GetInstance(std::make_unique<TestProductivityFactory>(database));
        SVScrivoraDialogFactory::GetInstance(std::make_unique<SVScrivoraDialogFactory>());
        SVScrivoraDialogFactory::RegisterMaker(SVScrivoraDialogKind::kOnLaunch,
                                               [this] { return std::make_unique<CountedLaunchDialog>(launchDialogs); });
    }
    ~PersonaFlowTest() override {
        // The tutorial a start action began waits for a window that never comes here: a later
        // test's script window must not get it.
        SCTraining::CancelPendingStart();
        // The maker captured the fixture to reach its counter. An empty one takes its place, so
        // that a later request for the launch dialog cannot write to a destroyed object.
        SVScrivoraDialogFactory::RegisterMaker(SVScrivoraDialogKind::kOnLaunch, {});
        // A fresh factory for the tests after this one: a reset one would stay empty for them.
        SVScrivoraDialogFactory::GetInstance(std::make_unique<SVScrivoraDialogFactory>());
        // Lets go of the test's manager while the database member it works on still exists,
        // because members are destroyed only after this body has run.
        SVProductivityMgrFactory::GetInstance(std::make_unique<SVProductivityMgrFactory>());
        // Removed for the same reason as the maker: it would otherwise count into a fixture that
        // is gone.
        SVPersona::SetSystemAppearanceHook({});
        SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVOnlinePreferenceImp::Reset();
    }

    SVProductivityMgr& Manager() { return SVProductivityMgrFactory::GetInstance()->GetProductivityMgr(); }

    // Runs the flow; the steps act on the window's pages in turn, each on the page it is given.
    using PageStep = std::function<void(SCOnboardingPersonaViewController&)>;
    // The callback is queued first and then runs inside Run, when the window is presented. That is
    // why it may hold the steps and the persona by reference. Afterwards pages and closedByFlow
    // tell the test how the flow went.
    void RunFlow(SCPersona& persona, const std::vector<PageStep>& steps) {
        presenter.Then([&persona, &steps, this](QDialog& window) {
            EXPECT_EQ(window.objectName(), "Onboarding");
            EXPECT_EQ(window.size(), QSize(1100, 760));
            // Without a close button in the title bar the writer is led to the flow's own buttons.
            EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
            (void)QTest::qWaitForWindowExposed(&window);
            // The page is fetched anew for each step, because the step before may have moved the
            // flow forwards or back.
            for (const PageStep& step : steps) {
                // A step that ends the flow closes the window. Any steps left over are not run,
                // and their pages are not recorded.
                if (!window.isVisible())
                    break;
                ASSERT_NE(persona.GetPage(), nullptr);
                // Noted before the step acts, so the list names the page on which each step began.
                // A page that is visited again is listed again.
                pages.push_back(persona.GetPage()->objectName().toStdString());
                step(*persona.GetPage());
                // Lets the events a click has posted be handled, so that the page change is
                // complete before the next step asks for the page.
                QCoreApplication::processEvents();
            }
            // Stays false when the steps run out with the window still open, so a test can tell a
            // flow that ended itself from one that merely ran out of steps.
            closedByFlow = !window.isVisible();
        });
        persona.Run();
    }

    // The writer's answers on the first page, chosen from the keyboard.
    static PageStep Answer(int writing, int product, int format) {
        // The three numbers are the items to reach in the pop-ups, 0 being the first item, which
        // counts as no answer. The keys only go down, so an index at or above the target leaves
        // that pop-up as it is.
        return [=](SCOnboardingPersonaViewController& page) {
            auto& experience = dynamic_cast<SCOnboardingPersonaExperienceViewController&>(page);
            const std::pair<QComboBox*, int> choices[] = {{experience.GetWriterExperience(), writing},
                                                          {experience.GetProductExperience(), product},
                                                          {experience.GetFormatExperience(), format}};
            for (const auto& [popUp, index] : choices) {
                popUp->setFocus();
                // From item 0 to item 2 this presses Down twice, and for a target of 0 it presses
                // nothing.
                for (int i = popUp->currentIndex(); i < index; ++i)
                    QTest::keyClick(popUp, Qt::Key_Down);
            }
        };
    }
    static PageStep Click(const char* buttonName) {
        // Only the pointer to the name is captured, so the name must still exist when the flow
        // runs. String literals do.
        return [=](SCOnboardingPersonaViewController& page) {
            // Looked up as the common base class, so the same step serves push buttons and radio
            // buttons. ClickButton then picks the right spot for each.
            auto* button = page.findChild<QAbstractButton*>(QString::fromLatin1(buttonName));
            ASSERT_NE(button, nullptr) << buttonName;
            ClickButton(button);
        };
    }
    // A click on the page's button and then on Next, on the same page.
    static PageStep ClickThenNext(const char* buttonName) {
        // Next is taken from the page the step was given, so the first click must not leave that
        // page.
        return [=](SCOnboardingPersonaViewController& page) {
            Click(buttonName)(page);
            QTest::mouseClick(page.GetNextButton(), Qt::LeftButton);
        };
    }
    static PageStep Type(const char* fieldName, const char* text) {
        return [=](SCOnboardingPersonaViewController& page) {
            auto* field = page.findChild<QLineEdit*>(QString::fromLatin1(fieldName));
            ASSERT_NE(field, nullptr);
            field->setFocus();
            // Selecting the old text makes the typing replace it. Over a default of 25, typing 2
            // must give 2 and not 252.
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(text));
            // Tab moves the focus away, which ends the edit in the way a writer would before going
            // to another field.
            QTest::keyClick(field, Qt::Key_Tab);
        };
    }
    // Joins several actions into one step. They all get the same page, so only the last of them
    // may leave it, and RunFlow records the page once for the whole group.
    static PageStep Steps(std::vector<PageStep> steps) {
        // The list is moved into the lambda, which then owns it and can run long after this call
        // has returned.
        return [steps = std::move(steps)](SCOnboardingPersonaViewController& page) {
            for (const PageStep& step : steps)
                step(page);
        };
    }

    // Reads what the manager holds now as type and value, and passes over types whose goal is
    // null, so an empty map means that no goal was recorded. Time goals come out in seconds.
    std::map<int, float> GoalValues() {
        std::map<int, float> values;
        for (const auto& [type, goal] : Manager().GetGoals())
            if (goal)
                values[type] = goal->GetGoalValue();
        return values;
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUsageEvents recorded;
    // Bound to the list inside recorded, so recorded has to be declared before it. Clearing events
    // clears the recording itself.
    std::vector<std::string>& events = recorded.GetEvents();
    SVScopedRecordingFeatureUses uses;
    // Declared as a member so that it is still there when the destructor replaces the factory
    // whose manager uses it.
    SVProductivityDatabaseMgr database;
    SCScopedPresenter presenter;
    SVFakeApp app;
    int systemAppearances = 0;
    int launchDialogs = 0;
    std::vector<std::string> pages;
    bool closedByFlow = false;
};

// A search backwards from position 0 can match only at the very start, so this is a test for the
// prefix. Events of other kinds, which the flow may also record, are left out.
std::vector<std::string> OnboardEvents(const std::vector<std::string>& events) {
    std::vector<std::string> onboard;
    for (const std::string& event : events)
        if (event.rfind("Onboard|", 0) == 0)
            onboard.push_back(event);
    return onboard;
}

} // namespace

// The rows differ in how far the writer got before Skip. The answers are taken over by Next and
// not while they are being chosen, so the second row keeps nothing of its writing answer, while
// the third keeps 1, 2 and 3.
TEST_F(PersonaFlowTest, SkipKeepsTheAnswersAndTheThemeAsFarAsTheyWentAndAsksForTheLaunchDialog) {
    const struct Row {
        const char* name;
        std::vector<PageStep> steps;
        std::vector<int> stored; // writing, product, format
        // Empty stands for a flow in which no theme was chosen, where following the system is what
        // is checked.
        std::string theme;
        // One event for each flow. Night Mode confirmed with Next gives its own event, and a later
        // Skip adds none. Night Mode chosen but left with Skip gives the skip event, although the
        // theme is applied all the same.
        std::string event;
        std::vector<std::string> pages;
    } rows[] = {
        {"skip on the first page with no answers", {Click("skipButton")}, {0, 0, 0}, "", "Onboard|ChooseSkipTheme|",
         {"Experience"}},
        {"skip after the writing question only", {Steps({Answer(2, 0, 0), Click("skipButton")})}, {0, 0, 0}, "",
         "Onboard|ChooseSkipTheme|", {"Experience"}},
        {"skip on the goals page after Night Mode",
         {Steps({Answer(1, 2, 3), Click("nextButton")}), ClickThenNext("nightButton"), Click("skipButton")},
         {1, 2, 3}, "Night Mode", "Onboard|ChooseNightMode|", {"Experience", "Theme", "Productivity"}},
        {"Night Mode chosen on the theme page, then Skip there",
         {Steps({Answer(2, 2, 6), Click("nextButton")}), Steps({Click("nightButton"), Click("skipButton")})},
         {2, 2, 6}, "Night Mode", "Onboard|ChooseSkipTheme|", {"Experience", "Theme"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one fixture, so the lists and counters are emptied here. Otherwise the
        // pages and requests of the row before would be counted again.
        events.clear();
        pages.clear();
        launchDialogs = 0;
        systemAppearances = 0;
        // Sets a theme that no row expects. The last two rows both end in Night Mode, and without
        // this the last could pass on what the third had left behind.
        SVThemes::GetInstance()->SetCurrentTheme(sv::themes::kDayMode);
        // A new persona for each row, so that no answer carries over from the flow before.
        SCPersona persona;
        RunFlow(persona, row.steps);
        EXPECT_TRUE(closedByFlow);
        EXPECT_EQ(pages, row.pages);
        EXPECT_EQ((std::vector<int>{persona.GetWritingExperience(), persona.GetProductExperience(),
                                    persona.GetWritingFormat()}),
                  row.stored);
        EXPECT_EQ(OnboardEvents(events), std::vector<std::string>{row.event});
        if (row.theme.empty()) {
            // "System" applied (the theme page was never confirmed): the system's appearance followed.
            EXPECT_EQ(systemAppearances, 1);
            EXPECT_TRUE(SVAppPrefs::GetInstance()->GetUseSystemMode());
        } else {
            EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), row.theme);
        }
        // Skip asks for the launch dialog exactly once, wherever in the flow it was clicked.
        EXPECT_EQ(launchDialogs, 1);
        EXPECT_TRUE(GoalValues().empty()) << "skip records no goals";
    }
}

// Goes through all four pages to the end and then checks each place the choices should have
// reached: the persona, the theme, the event, the goals and the document that was opened.
TEST_F(PersonaFlowTest, FinishStoresEverythingRecordsTheGoalsAppliesTheThemeAndStartsWhatTheWriterChose) {
    // Turned off before the persona exists, so that the check at the end shows the flow itself
    // left it alone.
    SVAppPrefs::GetInstance()->SetAllowAssistantFeedback(false);
    SCPersona persona;
    RunFlow(persona, {
                         Steps({Answer(1, 1, 4), Click("nextButton")}),
                         ClickThenNext("midnightButton"),
                         // A beginner's defaults (1 page, 25 minutes) with a time goal of 2 hours.
                         Steps({Type("timeCell", "2"),
                                [](SCOnboardingPersonaViewController& page) {
                                    auto& goals = dynamic_cast<SCOnboardingPersonaProductivityViewController&>(page);
                                    goals.GetTimeFrequencyPopUp()->setFocus();
                                    // One step down in the pop-up goes from minutes to hours. With
                                    // the 2 typed before, the goal becomes 2 * 3600 = 7200
                                    // seconds, and without this key it would be 2 * 60 = 120.
                                    QTest::keyClick(goals.GetTimeFrequencyPopUp(), Qt::Key_Down);
                                },
                                Click("nextButton")}),
                         ClickThenNext("brainstormButton"),
                     });
    EXPECT_TRUE(closedByFlow);
    EXPECT_EQ(pages, (std::vector<std::string>{"Experience", "Theme", "Productivity", "Started"}));
    EXPECT_EQ(persona.GetWritingFormat(), 4);
    EXPECT_EQ(persona.GetWritingExperience(), 1);
    EXPECT_EQ(persona.GetProductExperience(), 1);
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), sv::themes::kMidnightMode);
    // Confirming the theme is the only Onboard event of a finished flow, and neither the goals nor
    // the start adds one.
    EXPECT_EQ(OnboardEvents(events), std::vector<std::string>{"Onboard|ChooseMidnightMode|"});
    // One page a day and two hours (7200 s) a day; no words goal.
    EXPECT_EQ(GoalValues(), (std::map<int, float>{{1, 1.0f}, {2, 7200.0f}}));
    for (const auto& [type, goal] : Manager().GetGoals())
        EXPECT_GT(goal->GetStartDate(), 0) << type;
    // The Plotwall start: the Manuscript template opened and counted as a Plotwall document.
    ASSERT_EQ(app.openedPaths.size(), 1u);
    // Only the end of the path is compared, since the folder the templates lie in depends on where
    // the program is installed.
    EXPECT_TRUE(app.openedPaths.front().ends_with("Text/Manuscript.svxt")) << app.openedPaths.front();
    ASSERT_EQ(uses.GetUses().size(), 1u);
    EXPECT_EQ(uses.GetUses().front().first, "New Document Created");
    EXPECT_EQ(uses.GetUses().front().second,
              (SVScopedRecordingFeatureUses::Attributes{{"category", "Plotwall"}, {"trigger.source", "Onboard"}}));
    // Finish opens what the writer chose, so the launch dialog that Skip asks for stays away.
    EXPECT_EQ(launchDialogs, 0);
    EXPECT_FALSE(SVAppPrefs::GetInstance()->GetAllowAssistantFeedback()) << "no flow page turned it on";
    // Next after the end leaves the closed window closed.
    EXPECT_EQ(persona.mStep, 4);
    EXPECT_FALSE(persona.GetWindow()->isVisible());
}

// Sets the answers and the action directly and calls CompleteFlow, so the window with its pages is
// not needed. An action shows its effect in one of two ways: a document is opened at once, or a
// further dialog asks the writer first.
TEST_F(PersonaFlowTest, EachStartActionStartsItsOwnWay) {
    const struct Row {
        int action;
        std::vector<std::string> opened;
        std::vector<std::string> modal; // the dialogs after the flow's window
    } rows[] = {
        {SCPersona::kIdeaToScript, {"Script/Stage Play.svxt"}, {}},
        {SCPersona::kQuickStart, {"Script/Stage Play.svxt"}, {}},
        {SCPersona::kWhatsNew, {"Script/Stage Play.svxt"}, {}},
        {SCPersona::kTemplate, {}, {"New from Template"}},
        {SCPersona::kOpenFile, {}, {"Open"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        app.openedPaths.clear();
        // Emptied for each row, so that the number of titles below counts this row's dialogs
        // alone.
        presenter->titles.clear();
        SCPersona persona;
        persona.mWritingExperience = persona.mProductExperience = 1;
        // Format 3 leads to the Stage Play template, both in the paths opened and in the title
        // selected in the chooser.
        persona.mWritingFormat = 3;
        persona.mStartAction = row.action;
        std::string selected;
        presenter.Then([&selected](QDialog& dialog) {
            // The cast gives null for the Open dialog, so selected is filled only by the template
            // chooser.
            if (auto* chooser = dynamic_cast<SCNewDocDialogController*>(&dialog))
                selected = chooser->GetSelectedTemplateTitle()->text().toStdString();
            // Cancelling ends the dialog without a choice, which is why the template and open rows
            // expect no opened path.
            dialog.reject();
        });
        persona.CompleteFlow();
        // Asserted before the loop, which uses the same index in both lists.
        ASSERT_EQ(app.openedPaths.size(), row.opened.size());
        for (std::size_t i = 0; i < row.opened.size(); ++i)
            EXPECT_TRUE(app.openedPaths[i].ends_with(row.opened[i])) << app.openedPaths[i];
        EXPECT_EQ(presenter->titles.size(), row.modal.size());
        if (row.action == SCPersona::kTemplate) {
            EXPECT_EQ(selected, "Stage Play") << "the chooser opens on the format's template";
        }
    }
}

// Walks forwards and back so that each page is seen both fresh and on return. The ten steps begin
// on Experience, Theme, Experience, Theme, Productivity, Theme, Productivity, Theme, Productivity
// and Started, which is where the ten recorded pages come from.
TEST_F(PersonaFlowTest, ThePagesShowAndKeepTheWritersChoices) {
    SCPersona persona;
    RunFlow(persona, {
                         [](SCOnboardingPersonaViewController& page) {
                             auto& experience = dynamic_cast<SCOnboardingPersonaExperienceViewController&>(page);
                             EXPECT_EQ(page.GetStepText()->text(), "Step 1 of 4");
                             // The first page has nothing before it, so it has no Back button at
                             // all, not just a disabled one.
                             EXPECT_EQ(page.GetBackButton(), nullptr);
                             // Next is off until all three pop-ups have left their first item.
                             EXPECT_FALSE(page.GetNextButton()->isEnabled());
                             Answer(2, 1, 1)(page);
                             EXPECT_TRUE(page.GetNextButton()->isEnabled());
                             // One pop-up set back to its first item disables Next again.
                             experience.GetProductExperience()->setFocus();
                             // One step up takes the answer from 1 to 0, which is the unanswered
                             // item. The Down after it restores the answer that the later pages
                             // depend on.
                             QTest::keyClick(experience.GetProductExperience(), Qt::Key_Up);
                             EXPECT_FALSE(page.GetNextButton()->isEnabled());
                             QTest::keyClick(experience.GetProductExperience(), Qt::Key_Down);
                             // Return on the focused Next button moves on.
                             page.GetNextButton()->setFocus();
                             QTest::keyClick(page.GetNextButton(), Qt::Key_Return);
                         },
                         [](SCOnboardingPersonaViewController& page) {
                             auto& theme = dynamic_cast<SCOnboardingPersonaThemeViewController&>(page);
                             EXPECT_EQ(page.GetStepText()->text(), "Step 2 of 4");
                             // The first theme is chosen before the writer has touched anything.
                             EXPECT_TRUE(theme.GetRadioButton(0)->isChecked());
                             // Return on a focused radio button chooses its theme and stays here.
                             theme.GetRadioButton(2)->setFocus();
                             QTest::keyClick(theme.GetRadioButton(2), Qt::Key_Return);
                             EXPECT_EQ(page.GetPersona().mTheme, 2);
                             // Return must not also press Next here, so the page has to be still
                             // showing after the choice is stored.
                             EXPECT_TRUE(page.isVisible());
                             QTest::mouseClick(page.GetBackButton(), Qt::LeftButton);
                         },
                         [](SCOnboardingPersonaViewController& page) {
                             // Back: the first page shows the earlier answers.
                             auto& experience = dynamic_cast<SCOnboardingPersonaExperienceViewController&>(page);
                             // These are the answers given in the first step, stored when Next was
                             // pressed there and put back into the pop-ups on return.
                             EXPECT_EQ(experience.GetWriterExperience()->currentIndex(), 2);
                             EXPECT_EQ(experience.GetProductExperience()->currentIndex(), 1);
                             EXPECT_EQ(experience.GetFormatExperience()->currentIndex(), 1);
                             QTest::mouseClick(page.GetNextButton(), Qt::LeftButton);
                         },
                         [](SCOnboardingPersonaViewController& page) {
                             // Night Mode is still chosen, its box bordered in the selection colour.
                             auto& theme = dynamic_cast<SCOnboardingPersonaThemeViewController&>(page);
                             for (int i = 0; i < 4; ++i)
                                 EXPECT_EQ(theme.GetRadioButton(i)->isChecked(), i == 2) << i;
                             // Taken from the palette and not written as a fixed colour, so the
                             // check holds under whatever palette is in use.
                             const QColor selection = page.palette().color(QPalette::Highlight);
                             for (int i = 0; i < 4; ++i) {
                                 const QImage box = theme.GetBox(i)->grab().toImage();
                                 // One pixel in from the left edge at half height lies on the
                                 // border, clear of the corners and of the box's contents. The
                                 // colour must be there for box 2 and for none of the others.
                                 EXPECT_EQ(QColor(box.pixel(1, box.height() / 2)) == selection, i == 2) << i;
                             }
                             QTest::mouseClick(page.GetNextButton(), Qt::LeftButton);
                         },
                         [](SCOnboardingPersonaViewController& page) {
                             // An experienced writer's first visit: 3 pages and 45 minutes.
                             auto& goals = dynamic_cast<SCOnboardingPersonaProductivityViewController&>(page);
                             EXPECT_EQ(page.GetStepText()->text(), "Step 3 of 4");
                             EXPECT_EQ(goals.GetTitleDescription()->text(), "Let's set some goals to\nincrease your productivity.");
                             EXPECT_EQ(goals.GetPagesCell()->text(), "3");
                             EXPECT_EQ(goals.GetTimeCell()->text(), "45");
                             // Back without an edit saves nothing.
                             QTest::mouseClick(page.GetBackButton(), Qt::LeftButton);
                             // The cell shows 3, but that is only a suggestion: until an edit or
                             // Next the persona's goal remains 0.
                             EXPECT_EQ(page.GetPersona().mPagesGoal, 0);
                         },
                         Click("nextButton"),
                         [](SCOnboardingPersonaViewController& page) {
                             // Edit the words, Back: saved, and shown again on return.
                             Type("wordsCell", "500")(page);
                             QTest::mouseClick(page.GetBackButton(), Qt::LeftButton);
                             EXPECT_EQ(page.GetPersona().mWordsGoal, 500);
                             // The edit of the words saves the whole page, so the suggested 3
                             // pages, still 0 after the first Back, are now stored along with the
                             // 500 words.
                             EXPECT_EQ(page.GetPersona().mPagesGoal, 3);
                         },
                         Click("nextButton"),
                         [](SCOnboardingPersonaViewController& page) {
                             auto& goals = dynamic_cast<SCOnboardingPersonaProductivityViewController&>(page);
                             EXPECT_EQ(goals.GetWordsCell()->text(), "500");
                             EXPECT_EQ(goals.GetPagesCell()->text(), "3");
                             // Return on the focused Next saves the fields like a click.
                             Type("pagesCell", "4")(page);
                             // Typing ended with Tab, which left the focus elsewhere, so it is put
                             // on Next before Return is pressed.
                             page.GetNextButton()->setFocus();
                             QTest::keyClick(page.GetNextButton(), Qt::Key_Return);
                             EXPECT_EQ(page.GetPersona().mPagesGoal, 4);
                         },
                         [](SCOnboardingPersonaViewController& page) {
                             // Experienced in writing, a beginner with the program: quick start first.
                             auto& started = dynamic_cast<SCOnboardingPersonaStartedViewController&>(page);
                             EXPECT_EQ(page.GetStepText()->text(), "Step 4 of 4");
                             // The action is already set when the page appears, from the answers 2
                             // for writing and 1 for the program, without a click.
                             EXPECT_EQ(page.GetPersona().mStartAction, SCPersona::kQuickStart);
                             EXPECT_TRUE(started.GetRadioButton(SCPersona::kQuickStart)->isChecked());
                             EXPECT_EQ(started.GetBox(0)->objectName(), "quickStart");
                             // isHidden asks whether the box itself was hidden, and so it does not
                             // depend on whether the page around it is showing.
                             EXPECT_TRUE(page.findChild<QFrame*>("ideaToScript")->isHidden());
                             EXPECT_TRUE(page.findChild<QFrame*>("coolNewStuff")->isHidden());
                             ClickButton(started.GetRadioButton(SCPersona::kOpenFile));
                             EXPECT_EQ(page.GetPersona().mStartAction, SCPersona::kOpenFile);
                             // The start actions exclude each other: choosing one has to release
                             // the one set beforehand.
                             EXPECT_FALSE(started.GetRadioButton(SCPersona::kQuickStart)->isChecked());
                             EXPECT_EQ(page.accessibleName(), "How would you like to begin?");
                             // Skip here: the flow ends without its start.
                             QTest::mouseClick(page.GetSkipButton(), Qt::LeftButton);
                         },
                     });
    // The writer had chosen to open a file and then skipped. The answers are kept, but no document
    // is opened.
    EXPECT_TRUE(closedByFlow);
    EXPECT_EQ(pages.size(), 10u);
    EXPECT_EQ(persona.GetWritingFormat(), 1);
    EXPECT_TRUE(app.openedPaths.empty());
}

// This page is not among the four steps of the flow, so it is built and driven by hand:
// ViewWillAppear prepares it, and ProcessNextCommand stands in for the click on Next.
TEST_F(PersonaFlowTest, TheAssistantOfferIsOffUnlessAllowedAndOnlyItsBoxChangesIt) {
    SCPersona persona;
    // The starting value the checkbox has to show, checked before the page exists.
    EXPECT_FALSE(persona.mAllowFeedback);
    SCOnboardingPersonaWelcomeRorUVViewController page(persona);
    page.ViewWillAppear();
    page.show();
    EXPECT_EQ(page.GetSkipButton(), nullptr);
    EXPECT_FALSE(page.GetFeedbackCheckbox()->isChecked());
    EXPECT_TRUE(page.GetByAllowingLabel()->text().contains("Learn more</a>"));
    QTest::mouseClick(page.GetFeedbackCheckbox(), Qt::LeftButton);
    // After this call the state of the box has to be in the persona.
    page.ProcessNextCommand();
    EXPECT_TRUE(persona.mAllowFeedback);
}

// Uses static functions only, so it needs none of the fixture's objects. Unit 0 is a minute and
// unit 1 an hour, and any unit outside these, such as 2 here, gives 0 seconds.
TEST(PersonaAppearanceTest, TimeUnitsAndTheSystemAppearance) {
    EXPECT_EQ(SCPersona::SecondsOfTimeUnit(0), 60);
    EXPECT_EQ(SCPersona::SecondsOfTimeUnit(1), 3600);
    EXPECT_EQ(SCPersona::SecondsOfTimeUnit(2), 0);
    EXPECT_EQ(SCPersona::GetStepNames(), (std::vector<std::string>{"Experience", "Theme", "Productivity", "Started"}));
    // Without a desktop portal (no session bus here) the palette decides.
    const QPalette before = QGuiApplication::palette();
    QPalette dark = before;
    // A grey of 30 out of 255 is clearly dark, and the window colour alone is changed, so the
    // answer has to come from it.
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QGuiApplication::setPalette(dark);
    // Kept in a variable so that the palette, which belongs to the whole application, is put back
    // before the result is checked.
    const bool darkAnswer = SCPersona::IsSystemAppearanceDark();
    QGuiApplication::setPalette(before);
    // With a session bus a desktop portal may answer instead of the palette, and its answer
    // depends on the machine, so the check asks for dark only where no bus is set.
    EXPECT_TRUE(darkAnswer || qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"));
}
