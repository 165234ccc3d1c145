// The first run and the tutorials in the running program, as a writer meets them: a fresh
// writer's agreement, the usage-data question, What's New and onboarding flow in that order; the Help menu's tutorial
// scripts in their windows; the Idea to Draft tutorials walked from their first step to their
// last beside the template of their format.
#include "ui/launch/LaunchTestSupport.h"

#include "model/onboarding/SVOnlinePreferenceLoadCache.h"
#include "model/onboarding/SVOnlinePreferenceSaveCache.h"
#include "model/onboarding/SVTrainingDelegate.h"
#include "model/onboarding/SVTutorial.h"
#include "platform/documents/SCNSDocument.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCAgreedHome.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/SCSPDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "platform/prefs/SCPreference.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/onboarding/SCEulaDialogController.h"
#include "ui/onboarding/SCOnboardingPersonaExperienceViewController.h"
#include "ui/onboarding/SCOnboardingTutorialViewController.h"
#include "ui/onboarding/SCScrivoraWhatsNewDialog.h"
#include "ui/onboarding/SCTraining.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace onboarding_launch {

using namespace sv::ui::menus;

// Opens the menu of the window and clicks the item as the writer does; false when the item is
// missing or off.
bool ClickMenuItem(QWidget& window, int menuID, int id) {
    QMenu* menu = FindMenu(window.findChild<QMenuBar*>(), menuID);
    if (!menu)
        return false;
    // popup() returns at once, unlike exec(), so the test can go on to click in the open menu. The
    // wait gives the menu its place on the screen before actionGeometry is asked for the item's
    // rectangle.
    menu->popup(QPoint(20, 20));
    (void)QTest::qWaitForWindowExposed(menu);
    QAction* chosen = nullptr;
    // Items are matched by the number in their data, not by their titles. An action without data
    // reads as 0, which is none of the ids asked for here.
    for (QAction* action : menu->actions())
        if (action->data().toInt() == id && action->isEnabled())
            chosen = action;
    if (!chosen) {
        menu->hide();
        return false;
    }
    // The click lands in the middle of the item's rectangle and so passes through the menu's own
    // mouse handling, which triggering the action would skip. True means that the item was
    // clicked, not that its command succeeded.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    (void)Await([&] { return !menu->isVisible(); });
    return true;
}

// The script views on the screen.
std::set<SCGalleyTextView*> ScriptViews() {
    // A set, because findChildren searches the whole tree and could reach one view from two
    // visible windows. Callers also use it to tell new views from those of an earlier snapshot.
    std::set<SCGalleyTextView*> views;
    for (QWidget* window : VisibleWindows())
        for (SCGalleyTextView* view : window->findChildren<SCGalleyTextView*>())
            if (view->isVisible())
                views.insert(view);
    return views;
}

// Whether the view draws text on its white page: enough darker pixels in its picture.
bool DrawsText(SCGalleyTextView& view) {
    // Every second pixel is sampled both ways, a quarter of the picture: a 600 by 400 view gives
    // 60000 samples. More than 50 must be darker than 200 on the 0 to 255 lightness scale. A caret
    // one pixel wide and 20 high adds at most 10, so it does not pass for text. An empty picture
    // gives false.
    const QImage shot = view.grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            if (QColor(shot.pixel(x, y)).lightness() < 200)
                ++dark;
    return dark > 50;
}

// The text of the front document's script.
std::string FrontText(SCInteractiveLaunch& launch) {
    const SCNSDocument* document = launch.GetApp().GetDocumentController().GetFrontDocument();
    const auto* platform = document ? dynamic_cast<const SCSPDocument*>(document->GetSCDocument()) : nullptr;
    const SVSPDocument* core = platform ? platform->GetSPDocument() : nullptr;
    // The marker keeps a missing document apart from an empty script, which would give an empty
    // string.
    if (!core)
        return "<none>";
    const auto text = core->GetScriptText();
    return text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0);
}

TEST(OnboardingLaunchTest, TheHelpMenusTutorialItemsOpenTheSampleStoryInAWindowThatShowsIt) {
    const SVTempFolder folder;
    const std::string hall = WriteScript(folder.File("Hall.svx"), {{"Action", "The hall is empty."}});
    const struct Item {
        int id;
        const char* text; // what the opened script starts with
    } items[] = {{1784, "Act 1"}, {1785, "INT. HOME LIBRARY - DAY"}, {1786, "INT. HOME LIBRARY - DAY"}};
    std::vector<std::string> seen;
    const int status = RunLaunch({"scrivora", hall}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        if (!view)
            return QCoreApplication::exit(2);
        for (const Item& item : items) {
            // The snapshot has to precede the click. From the second item on it also holds the
            // views that earlier items opened, so each item must bring a view of its own.
            const std::set<SCGalleyTextView*> before = ScriptViews();
            // The window opened by the previous item may be in front, so the first script's window
            // is focused again for each item.
            QWidget* window = FocusScriptView(*view);
            const bool chosen = ClickMenuItem(*window, kHelpMenu, item.id);
            SCGalleyTextView* made = nullptr;
            (void)Await([&] {
                for (SCGalleyTextView* shown : ScriptViews())
                    if (!before.count(shown))
                        made = shown;
                return made != nullptr;
            });
            std::string result = std::to_string(item.id) + (chosen ? " chosen" : " not chosen");
            if (made) {
                (void)QTest::qWaitForWindowExposed(made->window());
                const std::string text = FrontText(launch);
                // rfind from position 0 can match only at the start, so this is a prefix test. On
                // a mismatch the first 40 characters go into the result, and the failed
                // expectation shows what opened instead.
                result += text.rfind(item.text, 0) == 0 ? ", shows the story" : ", shows " + text.substr(0, 40);
                (void)Await([&] { return DrawsText(*made); });
                // The wait's result is dropped, so the picture is judged afresh here, whether the
                // wait succeeded or ran out.
                result += DrawsText(*made) ? ", drawn" : ", not drawn";
                if (!DrawsText(*made))
                    made->window()->grab().save("/tmp/onb2-not-drawn.png");
            } else {
                result += ", no window";
            }
            seen.push_back(result);
        }
        // All open documents are marked unmodified, so that quitting finds no changes to ask
        // about.
        for (SCNSDocument* document : launch.GetApp().GetDocumentController().GetOpenDocuments())
            document->GetSCDocument()->SetModified(false);
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"1784 chosen, shows the story, drawn", "1785 chosen, shows the story, drawn",
                                              "1786 chosen, shows the story, drawn"}));
}

TEST(OnboardingLaunchTest, EachIdeaToDraftTutorialWalksFromItsFirstStepToItsLastBesideItsTemplate) {
    const SVTempFolder folder;
    const std::string hall = WriteScript(folder.File("Hall.svx"), {{"Action", "The hall is empty."}});
    // One row for each tutorial: the Help menu item's id, the format whose steps SVTutorial is
    // asked for, and the title expected over the third segment. That title is the one name that
    // differs between formats; the first two are the same for all.
    const struct Tutorial {
        int id;
        int format;
        const char* scriptSegment;
    } tutorials[] = {{90120, 1, "Script"},     {1801, 2, "Script"},        {1802, 3, "Script"},
                     {1803, 4, "Manuscript"},  {1804, 5, "Graphic Novel"}, {1805, 6, "Script"}};
    std::vector<std::string> problems;
    int walked = 0;
    const int status = RunLaunch({"scrivora", hall}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        if (!view)
            return QCoreApplication::exit(2);
        // Problems are collected instead of asserted, so one bad tutorial does not hide the
        // results of those after it. Each entry begins with the tutorial's id.
        const auto problem = [&](const Tutorial& tutorial, const std::string& text) {
            problems.push_back(std::to_string(tutorial.id) + ": " + text);
        };
        for (const Tutorial& tutorial : tutorials) {
            // Documents from earlier tutorials stay open, so the new one is checked against a
            // count taken just before the click, not against a fixed number.
            const std::size_t documents = launch.GetApp().GetDocumentController().GetOpenDocuments().size();
            // A tutorial puts the Plotwall in a window's first panel: the script view is found anew.
            view = ScriptView();
            if (!view || !ClickMenuItem(*FocusScriptView(*view), kHelpMenu, tutorial.id)) {
                problem(tutorial, "the item is off");
                continue;
            }
            SCOnboardingTutorialViewController* box = nullptr;
            (void)Await([&] { return (box = SCTraining::GetShownTutorial()) != nullptr && box->isVisible(); });
            if (!box) {
                problem(tutorial, "no tutorial box");
                continue;
            }
            if (launch.GetApp().GetDocumentController().GetOpenDocuments().size() != documents + 1)
                problem(tutorial, "the template did not open as a new document");
            // The parent is read now, while the box still sits in the template's window; further
            // down the box is floated and becomes a window itself.
            QWidget* window = box->parentWidget();
            if (box->objectName() != "Onboarding Tutorial")
                problem(tutorial, "the box is named " + box->objectName().toStdString());
            if (window->frameGeometry() != window->screen()->availableGeometry())
                problem(tutorial, "the window does not fill the screen: " + std::to_string(window->width()) + "x" +
                                      std::to_string(window->height()) + " of " +
                                      std::to_string(window->screen()->availableGeometry().width()) + "x" +
                                      std::to_string(window->screen()->availableGeometry().height()));
            // The first step beside the Plotwall.
            if (box->GetSegmentTitle()->text() != "Plotwall" || box->GetPreviousButton()->isVisible() ||
                !box->GetTryItNowField()->isVisible())
                problem(tutorial, "the first step is not the Plotwall's");
            // The Plotwall's anchor is kept for the whole walk: later segments must be anchored to
            // another view, and Previous must come back to this one.
            QWidget* beat = box->GetAnchorView();
            const std::vector<const SVTutorial::StepList*> segments = SVTutorial::GetSegmentsForFormat(tutorial.format);
            const QString firstTitle = QString::fromStdString(segments[0]->front().mValue);
            if (box->GetTitleField()->text() != firstTitle)
                problem(tutorial, "the first title is " + box->GetTitleField()->text().toStdString());
            // The box counts the steps of the current segment, not of the whole tutorial.
            if (box->GetMaxStepsField()->text().toInt() != static_cast<int>(segments[0]->size()))
                problem(tutorial, "the count is " + box->GetMaxStepsField()->text().toStdString());
            // Next through every step; at each segment's start the box moves and says where it is.
            const char* names[] = {"Plotwall", "Outline Editor", tutorial.scriptSegment};
            // Step 0 of the first segment is already on the screen, so the walk starts at step 1
            // there and at step 0 in the others, which Next enters from the segment before. With
            // segments of 3, 2 and 2 steps, 2 + 2 + 2 clicks reach the last step and a seventh,
            // after the loops, closes the box.
            for (int segment = 0; segment < 3; ++segment) {
                const int count = static_cast<int>(segments[static_cast<std::size_t>(segment)]->size());
                for (int step = segment == 0 ? 1 : 0; step < count; ++step) {
                    // With three steps in the segment this holds at step 2: the box is floated
                    // while the second step shows, and the Next below has to bring up the third. A
                    // segment of a single step never gets here, so its box would not be floated.
                    const bool detached = segment == 0 && step == count - 1;
                    if (detached) {
                        // The writer floats the box on the Plotwall's last step: the segment's
                        // name moves right; the move into the next segment takes it back.
                        QTest::mouseClick(box->GetDetachButton(), Qt::LeftButton);
                        if (!box->IsDetached() || !box->isWindow() || box->GetSegmentTitle()->contentsMargins().left() != 10)
                            problem(tutorial, "the box did not float");
                    }
                    // The position is recorded after a possible detach, so floating the box is not
                    // itself taken for a move; only what Next changes counts.
                    QWidget* anchorBefore = box->GetAnchorView();
                    const QPointF originBefore = box->GetAnchorOrigin();
                    QTest::mouseClick(box->GetNextButton(), Qt::LeftButton);
                    // The field shows steps counted from 1, while step and mSegment count from 0:
                    // step 0 of segment 1 must read "1" with mSegment 1.
                    if (box->GetStepsField()->text().toInt() != step + 1 || box->GetDelegate().mSegment != segment) {
                        problem(tutorial, "Next did not reach step " + std::to_string(step + 1) + " of segment " +
                                              std::to_string(segment));
                        // The break leaves only the inner loop; the 3 ends the outer one as well.
                        // The code after the loops still runs, so a box that stays open adds a
                        // second problem for this tutorial.
                        segment = 3;
                        break;
                    }
                    if (step == 0) {
                        if (segment == 1 && (box->IsDetached() || box->isWindow() ||
                                             box->GetSegmentTitle()->contentsMargins().left() != 0))
                            problem(tutorial, "the box stayed afloat in the next segment");
                        if (box->GetSegmentTitle()->text() != names[segment])
                            problem(tutorial, "segment " + std::to_string(segment) + " is named " +
                                                  box->GetSegmentTitle()->text().toStdString());
                        if (box->GetAnchorView() == beat || box->GetMaxStepsField()->text().toInt() != count)
                            problem(tutorial, "segment " + std::to_string(segment) + " is not anchored to the window");
                        // The anchor lies a quarter of the way across the view and 50 above its
                        // bottom edge: in a view of 1200 by 800 that is (300, 750).
                        if (segment == 1 && box->GetAnchorOrigin() !=
                                                QPointF(box->GetAnchorView()->width() * 0.25,
                                                        box->GetAnchorView()->height() - 50))
                            problem(tutorial, "the Outline Editor's anchor is elsewhere");
                    } else if (segment < 2 && (box->GetAnchorView() != anchorBefore || box->GetAnchorOrigin() != originBefore)) {
                        // Only the first two segments have to keep their anchor from step to step;
                        // a change between steps of the third is not reported.
                        problem(tutorial, "the box moved inside segment " + std::to_string(segment));
                    }
                    if (!box->GetPreviousButton()->isVisible() || box->GetTryItNowField()->isVisible())
                        problem(tutorial, "the buttons of step " + std::to_string(step + 1));
                    if (segment == 1 && step == 0) {
                        // Previous goes back to the Plotwall's last step beside the Plotwall, then on.
                        QTest::mouseClick(box->GetPreviousButton(), Qt::LeftButton);
                        if (box->GetDelegate().mSegment != 0 || box->GetAnchorView() != beat ||
                            box->GetStepsField()->text().toInt() != static_cast<int>(segments[0]->size()))
                            problem(tutorial, "Previous did not return to the Plotwall's last step");
                        // This click must restore the first step of segment 1. Otherwise the next
                        // round, which expects the field to read 2, would be one step behind.
                        QTest::mouseClick(box->GetNextButton(), Qt::LeftButton);
                    }
                }
            }
            // Next on the last step closes the box.
            QTest::mouseClick(box->GetNextButton(), Qt::LeftButton);
            // The wait asks SCTraining instead of the box, because the box may no longer exist
            // once the tutorial has ended.
            if (!Await([] { return SCTraining::GetShownTutorial() == nullptr; }))
                problem(tutorial, "the last Next left the box open");
            else
                ++walked;
        }
        // The six templates are still open beside the first script, so the changed flag is cleared
        // on all of them before quitting.
        for (SCNSDocument* document : launch.GetApp().GetDocumentController().GetOpenDocuments())
            document->GetSCDocument()->SetModified(false);
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    // Comparing with an empty list makes a failure print every collected message. The count below
    // also catches tutorials that were skipped or never closed.
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(walked, 6);
}

// A writer's first launch on a fresh home, from the settings of the run's writer.
class FirstRunHome {
public:
    FirstRunHome() {
        // What earlier launches of this process fetched from the account store is forgotten.
        SVOnlinePreferenceLoadCache::GetInstance(std::make_unique<SVOnlinePreferenceLoadCache>());
        SVOnlinePreferenceSaveCache::GetInstance(std::make_unique<SVOnlinePreferenceSaveCache>());
        SetFirstRunSettings(std::getenv("XDG_CONFIG_HOME"), false, true);
        // The settings are opened after the first-run values have been written, so this flag is
        // added to them.
        SCPreference settings(Path());
        settings.SetBool("DoNotShowWhatsNewDialog", false);
    }
    // Puts the agreed settings back, so that later launches in this process do not meet the
    // agreement again. As a destructor it also runs when a test returns early.
    ~FirstRunHome() { SeedAgreedHome(std::getenv("XDG_CONFIG_HOME")); }
    static std::string Path() { return SettingsFileOf(std::getenv("XDG_CONFIG_HOME")); }
    // Reads the settings on each call, so it tells what the launch left behind. A missing key
    // leaves the answer false, the same as a stored no.
    static bool Agreed() {
        bool agreed = false;
        SCPreference(Path()).GetBool("DisableEULADlg", agreed);
        return agreed;
    }
};

TEST(OnboardingLaunchTest, AFreshWritersLaunchRunsTheAgreementThenWhatsNewThenTheOnboardingFlow) {
    // The object has to be named to live until the test ends; a temporary would restore the agreed
    // settings before the launch began.
    const FirstRunHome home;
    std::vector<std::string> dialogs;
    bool flowDone = false;
    bool tutorial = false;
    const int status = RunLaunch(
        {"scrivora"},
        [&](SCInteractiveLaunch& launch) {
            // The flow's clicks let events through: the check waits, without blocking them, for
            // the flow to have ended.
            auto* poll = new QTimer(QCoreApplication::instance());
            // Ticks are counted only once the flow is done and while no tutorial shows, since the
            // conditions short-circuit. At 20 ms a tick, the 250th comes about five seconds after
            // the flow ended; then the timer gives up and the tutorial flag stays false.
            QObject::connect(poll, &QTimer::timeout, [&launch, &flowDone, &tutorial, poll, ticks = 0]() mutable {
                // The tutorial comes once the template's window has; five seconds at most.
                if (!flowDone || (SCTraining::GetShownTutorial() == nullptr && ++ticks < 250))
                    return;
                poll->stop();
                // Deleting the timer directly would destroy this lambda while it is running, so
                // the deletion is left to the event loop.
                poll->deleteLater();
                tutorial = SCTraining::GetShownTutorial() != nullptr;
                for (SCNSDocument* document : launch.GetApp().GetDocumentController().GetOpenDocuments())
                    document->GetSCDocument()->SetModified(false);
                launch.RequestQuit();
            });
            poll->start(20);
        },
        {
            [&](QDialog& dialog) {
                // The name is noted before the type is checked, so a dialog that comes out of
                // order still appears in the list compared at the end, although nothing in it is
                // clicked.
                dialogs.push_back(dialog.objectName().toStdString());
                if (auto* eula = dynamic_cast<SCEulaDialogController*>(&dialog))
                    QTest::mouseClick(eula->GetAgreeButton(), Qt::LeftButton);
            },
            [&](QDialog& dialog) {
                // The usage-data question comes after the agreement; closing it answers nothing.
                dialogs.push_back(dialog.objectName().toStdString());
                // Escape rejects a dialog without pressing any of its buttons, so the OptIn
                // setting checked at the end must still be off.
                QTest::keyClick(&dialog, Qt::Key_Escape);
            },
            [&](QDialog& dialog) {
                dialogs.push_back(dialog.objectName().toStdString());
                if (auto* news = dynamic_cast<SCScrivoraWhatsNewDialog*>(&dialog))
                    QTest::mouseClick(news->GetDoneButton(), Qt::LeftButton);
            },
            [&](QDialog& dialog) {
                dialogs.push_back(dialog.objectName().toStdString());
                // A beginner writing screenplays: the tutorial is the way to begin.
                auto* page = dialog.findChild<SCOnboardingPersonaExperienceViewController*>();
                auto* pages = dialog.findChild<QStackedWidget*>();
                if (page && pages) {
                    // Down on a closed combo box moves its choice by one entry, and the box
                    // signals it as a person's choice, which setting the index in code would not
                    // fully do.
                    for (QComboBox* popUp : {page->GetWriterExperience(), page->GetProductExperience(),
                                             page->GetFormatExperience()}) {
                        popUp->setFocus();
                        QTest::keyClick(popUp, Qt::Key_Down);
                    }
                    // At most four clicks, so a page that refuses to go on cannot hold the test
                    // here; the loop ends sooner when the flow closes its dialog. Events are
                    // processed first so that a page change has taken effect, and the button is
                    // looked up in the current page, not in the whole dialog.
                    for (int i = 0; i < 4 && dialog.isVisible(); ++i) {
                        QCoreApplication::processEvents();
                        if (auto* next = pages->currentWidget()->findChild<QPushButton*>("nextButton"))
                            QTest::mouseClick(next, Qt::LeftButton);
                    }
                }
                // Set even when the pages were not found or the flow stopped halfway; without it
                // the timer would never ask the program to quit and the launch would hang.
                flowDone = true;
            },
        });
    EXPECT_EQ(status, 0);
    // One comparison covers the names, the order and the number of the dialogs.
    EXPECT_EQ(dialogs, (std::vector<std::string>{"SCEULADialog", "GetMoreOutOfSV", "WhatsNew", "Onboarding"}));
    EXPECT_TRUE(tutorial) << "the flow's start opened the Screenplay tutorial";
    EXPECT_TRUE(FirstRunHome::Agreed());
    bool optIn = false; // absent is off
    SCPreference(FirstRunHome::Path()).GetBool("OptIn", optIn);
    EXPECT_FALSE(optIn) << "closing the usage-data question leaves consent off";
}

TEST(OnboardingLaunchTest, AWriterWhoDisagreesEndsTheProgramWithoutAWindow) {
    const FirstRunHome home;
    bool checked = false;
    // The callback only notes that it ran and asks for no quit, so the program has to end on its
    // own, with status 0, once the writer disagrees.
    const int status = RunLaunch(
        {"scrivora"}, [&](SCInteractiveLaunch&) { checked = true; },
        {[](QDialog& dialog) {
            if (auto* eula = dynamic_cast<SCEulaDialogController*>(&dialog))
                QTest::mouseClick(eula->GetDisagreeButton(), Qt::LeftButton);
        }});
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(checked);
    // This has to be read while home is still alive, since its destructor writes the agreed
    // settings back.
    EXPECT_FALSE(FirstRunHome::Agreed());
    EXPECT_TRUE(ScriptViews().empty());
}

} // namespace onboarding_launch
