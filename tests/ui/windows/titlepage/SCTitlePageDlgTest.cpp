/*
 * Drives the title page editor of a script document through real windows, menu commands and key
 * presses, and checks what it leaves in the document. A test first opens a script, which fills the
 * fixture's document pointers, and then opens the editor by its menu command, which also activates
 * its window. The tests rely on the active window and the focus to decide which text receives keys
 * and commands, so the order of activation matters. Where a window has to be gone, the pending
 * deferred deletes are sent by hand before the checks.
 */
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVAnsweringPrintDialogs.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "ui/app/SCSPDocument.h"
#include "ui/documents/DocumentWindowsTest.h"
#include "ui/toolbar/SCHighLighterToolbarItemSub.h"
#include "ui/windows/SCWindowDecorators.h"
#include "ui/windows/titlepage/SCTitlePageDlg.h"
#include "ui/windows/titlepage/SCTitlePageToolbar.h"
#include "ui/windows/titlepage/SCTitlePageWindow.h"
#include "ui/windows/titlepage/SCTitlePageWindowController.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kClose = 90104;
constexpr int kUndo = 11;
constexpr int kRedo = 28;
constexpr int kTitlePage = 1304;
constexpr int kSave = 5;
constexpr int kSaveAs = 6;
constexpr int kRevert = 7;
constexpr int kPrint = 9;
constexpr int kPageLayout = 1205;
constexpr int kShowScriptNotes = 2402;
constexpr int kAppearance = 50510;

// A heading and one action line with no title page in the XML, so the title page starts as
// whatever the document gives itself. The tests therefore compare it with a copy taken after
// opening instead of a fixed string.
std::string OneSceneXML() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n  <Content>\n"
           "    <Paragraph Type=\"Scene Heading\">\n      <Text>INT. HOUSE - DAY</Text>\n    </Paragraph>\n"
           "    <Paragraph Type=\"Action\">\n      <Text>Wind.</Text>\n    </Paragraph>\n"
           "  </Content>\n</Scrivora>\n";
}

std::string TextOf(const SVGalleyText& text) { return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0); }

// Goes through the application's own top-level widgets instead of asking the document, so a second
// editor, or a window left behind after closing, is counted even when the document no longer knows
// it.
std::vector<SCTitlePageWindow*> TitlePageWindows() {
    std::vector<SCTitlePageWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<SCTitlePageWindow*>(widget))
            windows.push_back(window);
    return windows;
}

// The item of the id among the actions and their sub-menus; null when none.
QAction* ItemOf(const QList<QAction*>& actions, int id) {
    // An action with a sub-menu is only searched through; its own number is not compared, and when
    // nothing is found in it the search goes on with the next action. An action without data reads
    // as 0, so 0 is no usable id here.
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            if (QAction* found = ItemOf(menu->actions(), id))
                return found;
        } else if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// A display mode that counts its ends.
class CountedMode : public SVDisplayMode {
public:
    // The counter belongs to the test and is held by reference, so the test's variable has to
    // outlive the mode.
    explicit CountedMode(int& ended) : SVDisplayMode({}, {}), mEnded(ended) {}
    ~CountedMode() override { ++mEnded; }
    // The same id the test later asks the mode manager about.
    int GetID() const override { return kDistractionFree; }
    void SaveState() override {}

private:
    int& mEnded;
};

// A decoration that counts the windows it is on.
class CountedDecoration : public SCWindowDecoration {
public:
    // Up by one on construction and down by one on destruction, so the number is that of the
    // decorations existing now, and 0 means that all of them are gone.
    explicit CountedDecoration(int& live) : mLive(live) { ++mLive; }
    ~CountedDecoration() override { --mLive; }

private:
    int& mLive;
};

// A script in its window with the menu bar over the road; the title page is opened by its menu
// item from the script's text and edited by typing into its window.
class TitlePageTest : public DocumentWindowsTest {
protected:
    // A failed ASSERT leaves only this function, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with null pointers.
    void OpenScript() {
        document = OpenActive("scene.svx", OneSceneXML());
        // A document that failed to open is passed on as a null platform, so the one assertion
        // below covers both that and a document of another kind.
        platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        ASSERT_NE(platform, nullptr);
        script = platform->GetSPDocument();
    }
    // The answer is the road's own, taken before the events settle. False means that the command
    // was not carried out, which the undo and redo checks use to find the end of a history.
    bool Run(int id) {
        const bool ran = road.PerformCommandWithID(id);
        Settle();
        return ran;
    }
    // The window active with the focus in its text.
    static void Activate(QWidget* window) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        // Activating a window does not by itself put the caret in its text. The first text view
        // found takes the focus, as Type sends its keys to the focus widget.
        if (auto* view = window->findChild<SCGalleyTextView*>())
            view->setFocus();
        Settle();
    }
    void FocusScript() const { Activate(QtWindowOf(document)); }
    // Opens the title page through the menu item and waits for its window to be active.
    SCTitlePageDlg* OpenTitlePage() {
        // Null when the road refuses the command and also when the document has no editor
        // afterwards, so callers need to check only the pointer.
        SCTitlePageDlg* dialog = Run(kTitlePage) ? platform->GetTitlePageDlg() : nullptr;
        if (dialog)
            Activate(dialog->GetMainWindow());
        return dialog;
    }
    static void Type(const QString& keys) {
        // The keys go to whichever widget has the focus, so the wanted window must have been
        // activated before.
        QTest::keyClicks(QApplication::focusWidget(), keys);
        Settle();
    }
    std::string TitlePageText() const { return TextOf(script->GetTitlePage()); }
    // What the road's validation tells the item of the id.
    std::shared_ptr<SVRecordingCommandUIObject> Validated(int id, const std::string& action,
                                                          const std::string& title = std::string()) {
        std::shared_ptr<SVRecordingCommandUIObject> recorder;
        SVCommandUIObject item = SVRecordingCommandUIObject::Make(id, recorder);
        // Must be set before the validation: the appearance items share one id, and only the
        // titles "System" and "Day Mode" tell them apart.
        if (!title.empty())
            recorder->SetTitle(title);
        road.Validate(item, action);
        return recorder;
    }

    // None of the three is owned here. They are null until OpenScript has run, and the last two
    // are reached through the first.
    SCNSDocument* document = nullptr;
    SCSPDocument* platform = nullptr;
    SVSPDocument* script = nullptr;
};

} // namespace

TEST_F(TitlePageTest, TheMenuItemOpensOneEditorPerDocumentAndBringsItForwardAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    // The Title Page item of the script window's own menu bar, as the writer chooses it.
    QAction* item = ItemOf(QtWindowOf(document)->menuBar()->actions(), kTitlePage);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "&Title Page");
    // The road settles whether the item is enabled, so it is asked before the check and before the
    // trigger.
    road.ValidateAction(item);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    Settle();
    SCTitlePageDlg* dialog = platform->GetTitlePageDlg();
    ASSERT_NE(dialog, nullptr);
    SCScrivoraDocumentWindow* window = dialog->GetMainWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Title Page - " + document->GetDisplayName());
    EXPECT_NE(window->menuBar(), nullptr);
    auto* toolbar = window->findChild<SCTitlePageToolbar*>();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_NE(toolbar->findChild<SCHighLighterToolbarItemSub*>(), nullptr);
    // The addresses are compared, which shows that the editor works on the document's own title
    // page and not on a copy.
    EXPECT_EQ(dialog->GetText(), &script->GetTitlePage());

    // From the script again: the same editor comes forward.
    FocusScript();
    ASSERT_TRUE(Run(kTitlePage));
    // The same pointer shows that the document kept its editor; the count of windows shows that no
    // second one was made beside it.
    EXPECT_EQ(platform->GetTitlePageDlg(), dialog);
    EXPECT_EQ(TitlePageWindows().size(), 1u);
}

TEST_F(TitlePageTest, TypingOnTheTitlePageMarksTheDocumentAndTheWindowModified) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    // The document has to start unmodified, or the check after the typing would prove nothing. The
    // window is checked once more after opening, since opening alone must not mark it.
    ASSERT_FALSE(document->IsDocumentEdited());
    SCTitlePageDlg* dialog = OpenTitlePage();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->GetMainWindow()->isWindowModified());
    Type(QStringLiteral("THE LONG ROAD"));
    EXPECT_NE(TitlePageText().find("THE LONG ROAD"), std::string::npos);
    EXPECT_TRUE(document->IsDocumentEdited());
    EXPECT_TRUE(dialog->GetMainWindow()->isWindowModified());
}

// Both texts are edited, then undo runs from the title page until it is refused. The script's text
// and number of steps are noted beforehand, so a single undo that reached the wrong history would
// show.
TEST_F(TitlePageTest, UndoInTheTitlePageUndoesItsEditsOnlyAndNeverTheScripts) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    const std::shared_ptr<SVSPText> text = script->GetScriptText();
    // Ctrl+End puts the caret behind "Wind.", so the typed words continue the action line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    Type(QStringLiteral(" Rain."));
    const std::string typedScript = TextOf(*text);
    const std::size_t scriptSteps = script->GetUndoMgr()->GetUndoCount();
    ASSERT_GT(scriptSteps, 0u);

    const std::string opened = TitlePageText();
    ASSERT_NE(OpenTitlePage(), nullptr);
    Type(QStringLiteral("DRAFT"));
    const std::string typed = TitlePageText();
    ASSERT_NE(typed, opened);
    // The typing in the title page must not have added a step to the script's history.
    EXPECT_EQ(script->GetUndoMgr()->GetUndoCount(), scriptSteps);

    int steps = 0;
    // How many steps the typing makes is not assumed: undo runs until it answers false and the
    // successes are counted. The limit of 100 ends the loop should undo never be refused.
    while (Run(kUndo) && steps < 100)
        ++steps;
    EXPECT_GT(steps, 0);
    EXPECT_EQ(TitlePageText(), opened);
    // The script's text and history are as the script left them.
    EXPECT_EQ(TextOf(*text), typedScript);
    EXPECT_EQ(script->GetUndoMgr()->GetUndoCount(), scriptSteps);
    // Exactly as many redos as undos must succeed. If two undos emptied the history, two redos
    // bring "DRAFT" back and a third is refused.
    for (int step = 0; step < steps; ++step)
        ASSERT_TRUE(Run(kRedo));
    EXPECT_EQ(TitlePageText(), typed);
    EXPECT_FALSE(Run(kRedo));
}

// The text belongs to the document and survives its editor, while the history belongs to the
// editor and goes with it.
TEST_F(TitlePageTest, ClosedAndReopenedTheEditorHasTheSameTextAndAnEmptyHistory) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    SCTitlePageDlg* dialog = OpenTitlePage();
    ASSERT_NE(dialog, nullptr);
    Type(QStringLiteral("BY ANNA"));
    const std::string typed = TitlePageText();
    ASSERT_TRUE(dialog->GetUndoMgr()->CanUndo());

    // A QPointer turns null when its widget is destroyed, so it tells a deleted window from one
    // that is merely hidden.
    QPointer<QWidget> closed = dialog->GetMainWindow();
    closed->close();
    Settle();
    // Objects given to deleteLater wait for this event. With a null receiver it is sent for all of
    // them, so the window is really gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform->GetTitlePageDlg(), nullptr);
    EXPECT_TRUE(closed.isNull());
    EXPECT_TRUE(TitlePageWindows().empty());
    // Nobody records the title page's edits while it has no editor.
    EXPECT_EQ(script->GetTitlePage().GetUndoMgr(), nullptr);
    EXPECT_EQ(script->GetTitlePage().GetTextListener(), nullptr);
    // The script document is still open in its window.
    EXPECT_EQ(controller->GetFrontDocument(), document);

    FocusScript();
    SCTitlePageDlg* reopened = OpenTitlePage();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(TitlePageText(), typed);
    EXPECT_FALSE(reopened->GetUndoMgr()->CanUndo());
    // Undo must be refused, and the text is compared once more to show that the refused command
    // changed nothing.
    EXPECT_FALSE(Run(kUndo));
    EXPECT_EQ(TitlePageText(), typed);
}

TEST_F(TitlePageTest, TheEditorGoesWithItsDocument) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    SCTitlePageDlg* dialog = OpenTitlePage();
    ASSERT_NE(dialog, nullptr);
    QPointer<QWidget> window = dialog->GetMainWindow();
    // The shared pointer keeps the title page alive past its document. Without it the last two
    // checks could read a text that went with the document.
    const std::shared_ptr<SVRTText> titlePage = script->GetSharedTitlePage();
    controller->CloseWithoutSaving(*document);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(TitlePageWindows().empty());
    EXPECT_EQ(titlePage->GetUndoMgr(), nullptr);
    EXPECT_EQ(titlePage->GetTextListener(), nullptr);
}

TEST_F(TitlePageTest, TheWindowsItemsAreValidatedByItsTable) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    ASSERT_NE(OpenTitlePage(), nullptr);
    struct Case {
        int id;
        const char* action;
        bool enabled;
    };
    for (const Case& c : std::vector<Case>{{kSave, "saveDocument", true},
                                           {kPrint, "printDocument", true},
                                           {kSaveAs, "saveDocumentAs", false},
                                           {kRevert, "revertDocument", false},
                                           {kPageLayout, "pageLayout", false},
                                           {kShowScriptNotes, "toggleScriptNotes", false}}) {
        const auto recorder = Validated(c.id, c.action);
        // The fallback is the opposite of what is expected, so an item that nobody answered fails:
        // Save falls back to false against true, Save As to true against false.
        EXPECT_EQ(recorder->enabled.value_or(!c.enabled), c.enabled) << c.id;
    }
    // Nothing to undo in the title page: Undo is off although the script has a step.
    EXPECT_FALSE(Validated(kUndo, "undo")->enabled.value_or(true));

    // With the system mode on, System must carry the check mark and Day Mode must not. The
    // fallbacks below are again the wrong values, 0 for System and 1 for Day Mode.
    SVPreferences().SetBool(sv::prefs::kUseSystemMode, true);
    const auto system = Validated(kAppearance, "changeAppearance", "System");
    const auto day = Validated(kAppearance, "changeAppearance", "Day Mode");
    EXPECT_EQ(system->state.value_or(0), 1);
    EXPECT_EQ(day->state.value_or(1), 0);
    EXPECT_TRUE(day->enabled.value_or(false));
}

TEST_F(TitlePageTest, PrintOffersTheTitlePagesPagesAndPrintsNothingWhenCancelled) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    SCTitlePageDlg* dialog = OpenTitlePage();
    ASSERT_NE(dialog, nullptr);
    auto factory = std::make_unique<SVAnsweringPrintDialogs>();
    factory->confirm = false;
    // The raw pointer is taken before the factory is moved into the singleton, because the test
    // still reads what the dialogs recorded. It is not used after the reset at the end.
    SVAnsweringPrintDialogs* dialogs = factory.get();
    SVCommonDialogFactory::GetInstance(std::move(factory));
    EXPECT_FALSE(dialog->GetWindowController().PrintTitlePage());
    // Comparing whole vectors checks two things: exactly one dialog was offered, and it was given
    // the title page's number of pages.
    EXPECT_EQ(dialogs->pageCounts, std::vector<int>{script->GetTitlePage().CountPages(1)});
    SVCommonDialogFactory::Reset();
}

TEST_F(TitlePageTest, OpeningEndsTheScriptsDisplayModesAndTheWindowIsDecoratedWhileItLives) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    int ended = 0;
    const void* owner = script->GetScriptText().get();
    // The test keeps no pointer of its own to the mode, so its destructor runs as soon as the last
    // other holder lets go, and the count rises to 1.
    SVDisplayModeMgr::GetInstance()->AddDisplayMode(owner, std::make_shared<CountedMode>(ended));
    ASSERT_TRUE(SVDisplayModeMgr::GetInstance()->IsModeActive(owner, SVDisplayMode::kDistractionFree));
    int live = 0;
    SCWindowDecorators::GetInstance(std::make_unique<SCWindowDecorators>());
    SCWindowDecorators::GetInstance()->Add([&live](SCDocumentWindow& window) -> std::unique_ptr<SCWindowDecoration> {
        // Other document windows get no decoration, so the count is that of the title page alone.
        // The maker and its decorations refer to the local counter, so the decorators are reset
        // before the test returns.
        if (!dynamic_cast<SCTitlePageDlg*>(&window))
            return nullptr;
        return std::make_unique<CountedDecoration>(live);
    });

    ASSERT_NE(OpenTitlePage(), nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(SVDisplayModeMgr::GetInstance()->IsModeActive(owner, SVDisplayMode::kDistractionFree));
    EXPECT_EQ(live, 1);

    // Close, from the title page's menu, closes the title page only.
    ASSERT_TRUE(Run(kClose));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    EXPECT_EQ(platform->GetTitlePageDlg(), nullptr);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(controller->GetFrontDocument(), document);
    EXPECT_NE(QtWindowOf(document), nullptr);
    SCWindowDecorators::Reset();
}
