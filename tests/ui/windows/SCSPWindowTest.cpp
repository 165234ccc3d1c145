/*
 * Opens scripts in the program's script windows and drives them by command number, action name and
 * sent events, checking split panels, full-screen mode, drag and drop and the layout stored in the
 * file. The fixture installs new shared managers before a document opens and closes what is left
 * open before replacing them. Tests reach the window with SPWindowOf, its controller with
 * ControllerOf and the panels through the split view. Settle follows most commands so that pending
 * work is done before the state is read. References into a window end with its document, so checks
 * after a close go through the controller or the display-mode manager.
 */
#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVGraphicsFactory.h"
#include "core/text/colors/SVThemes.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitViewCommandFactory.h"
#include "model/windows/SVSplitViewState.h"
#include "model/windows/SVXMLSplitStateNode.h"
#include "model/documents/SVTextXMLDocument.h"
#include "platform/graphics/SCBackingImage.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/fakes/SVTestSplitView.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCView.h"
#include "ui/windows/support/SCKeyboardModifierSource.h"
#include "ui/windows/split/SCPanelViews.h"
#include "ui/windows/split/SCSPSplitView.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScriptWindowController.h"
#include "ui/windows/split/SCSplitView.h"
#include "ui/windows/views/SCTextView.h"
#include "ui/windows/WindowTestSupport.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QLabel>
#include <QSplitter>

namespace {

// Scripts of their own opened through the document controller into the program's script
// windows, shown offscreen.
class SPWindowTest : public WindowTest, protected ScriptWindows {
protected:
    // The windows take their graphics, themes and display modes from process-wide instances, so
    // these are in place before a test opens a script. A new mode manager also means that no mode
    // is left on from an earlier test.
    SPWindowTest() {
        sv::platform::InstallGraphics();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>());
    }
    ~SPWindowTest() override {
        // Documents go first, while the managers their windows have been using still exist. The
        // loop also covers a test that stopped at a failed assertion with several documents open.
        while (SCNSDocument* document = controller->GetFrontDocument())
            controller->CloseWithoutSaving(*document);
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
    }

    SCNSDocument* OpenScript(const std::string& name, const std::string& text) {
        SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(Write(name, ScriptXML(text)), true);
        // A document without a script window is returned as it is, so the test's own assertion on
        // the window reports it.
        if (SCSPWindow* window = SPWindowOf(document)) {
            QWidget* shown = window->GetMainWindow();
            shown->show();
            shown->activateWindow();
            (void)QTest::qWaitForWindowActive(shown);
            // The outcome of the wait above is dropped on purpose: a platform may give no active
            // window, and a test that depends on one checks for itself.
            Settle();
        }
        return document;
    }
    static bool Perform(SCScriptWindowController& windowController, const char* action) {
        // The sender is empty, so the action is found by its name alone. The result tells whether
        // the action was performed.
        SVCommandUIObject sender;
        return windowController.PerformAction(action, sender);
    }
};

} // namespace

TEST_F(SPWindowTest, AScriptOpensIntoItsWindowWithOneScriptPanelStandingForTheWindowInFocusMode) {
    SCNSDocument* document = OpenScript("opened.svx", "The door swings open.");
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    SCScriptWindowController* windowController = ControllerOf(document);
    ASSERT_NE(windowController, nullptr);
    SCSplitView* split = window->GetMacSplitView();
    ASSERT_NE(split, nullptr);
    // Both getters must lead to one object, since the tests send commands through the one and the
    // base interface is reached through the other.
    EXPECT_EQ(window->GetSplitView(), split);
    ASSERT_NE(split->GetFirstPanel(), nullptr);
    EXPECT_EQ(split->GetFirstPanel()->GetPanelType(), SVView::kScriptPanel);
    // A null second panel is how an unsplit window shows itself.
    EXPECT_EQ(split->GetSecondPanel(), nullptr);
    EXPECT_TRUE(windowController->GetPanelArea()->isAncestorOf(&split->GetWidget()));
    EXPECT_EQ(window->GetText(), window->GetSPText());
    // The script text is the key under which display modes are kept; the next test asks the mode
    // manager about this same object.
    EXPECT_EQ(windowController->GetDisplayModeOwner(), window->GetSPText());
    EXPECT_EQ(windowController->GetPanels().size(), 1u);
}

TEST_F(SPWindowTest, SplitModeAndFocusModeRunByCommandAndClosingEndsThem) {
    SCNSDocument* document = OpenScript("round.svx", "A long night.");
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    SCScriptWindowController& windowController = *ControllerOf(document);
    SCSplitView& split = *window->GetMacSplitView();
    split.PerformCommand(50305); // side by side
    Settle();
    // Asserted and not just expected, because the second panel is used right below.
    ASSERT_EQ(split.GetSplitMode(), SVSplitView::kSideBySide);
    // A horizontal QSplitter lays its children out from left to right, which is what side by side
    // means here.
    EXPECT_EQ(split.GetWidget().orientation(), Qt::Horizontal);
    ASSERT_NE(split.GetSecondPanel(), nullptr);
    // The view command carries no panel number, so the panel it is meant for is made active first.
    split.SetActivePanel(split.GetSecondPanel());
    split.PerformCommand(50308); // speed view in the second panel
    Settle();
    EXPECT_EQ(split.GetSecondPanel()->GetPaneViewMode(), 1);
    EXPECT_EQ(windowController.GetPanels().size(), 2u);

    ASSERT_TRUE(Perform(windowController, "toggleDistractionFreeMode"));
    const auto& modes = SVDisplayModeMgr::GetInstance();
    EXPECT_TRUE(modes->IsModeActive(window->GetSPText(), SVDisplayMode::kDistractionFree));
    // The full-screen state can be read at once, because the toggle sets it within the call.
    EXPECT_TRUE(windowController.GetMainWindow()->isFullScreen());
    ASSERT_TRUE(Perform(windowController, "toggleDistractionFreeMode"));
    EXPECT_FALSE(windowController.GetMainWindow()->isFullScreen());

    // Turned on once more so that the document closes while the mode is running. The test is
    // whether the close ends it.
    ASSERT_TRUE(Perform(windowController, "toggleDistractionFreeMode"));
    controller->CloseWithoutSaving(*document);
    Settle();
    // Asks about the mode without naming a text, since the text it belonged to may have gone with
    // the document.
    EXPECT_FALSE(modes->IsModeActiveAnywhere(SVDisplayMode::kDistractionFree, false));
    EXPECT_EQ(controller->GetOpenDocuments().size(), 0u);
}

// IsDown takes the held modifiers as an argument, so this needs neither a window nor a real key
// press.
TEST(KeyboardModifierSourceTest, TheCommandOptionAndControlModifiersAreCtrlAltAndMeta) {
    struct Case {
        Qt::KeyboardModifiers held;
        int key;
        bool down;
    };
    // Ctrl counts as the command key and not as the control key, which is Meta. The last row holds
    // three modifiers and asks for code 57, which must still be reported as not down. The row
    // before the Shift one shows that two modifiers together do not add up to a third.
    const Case cases[] = {
        {Qt::NoModifier, SVModifierSource::kCommandKey, false},
        {Qt::ControlModifier, SVModifierSource::kCommandKey, true},
        {Qt::ControlModifier, SVModifierSource::kControlKey, false},
        {Qt::MetaModifier, SVModifierSource::kControlKey, true},
        {Qt::AltModifier, SVModifierSource::kOptionKey, true},
        {Qt::AltModifier | Qt::MetaModifier, SVModifierSource::kCommandKey, false},
        {Qt::ShiftModifier, SVModifierSource::kShiftKey, true},
        {Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, 57, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SCKeyboardModifierSource::IsDown(c.held, c.key), c.down) << c.key << " " << c.held;
}

TEST_F(SPWindowTest, TheActiveScriptWindowShowsItsElementHint) {
    SCNSDocument* document = OpenScript("hint.svx", "A hint.");
    SCScriptWindowController* windowController = ControllerOf(document);
    ASSERT_NE(windowController, nullptr);
    // The hint belongs to the active window, so without one there is nothing to check and the test
    // is skipped instead of failing.
    if (!windowController->GetMainWindow()->isActiveWindow())
        GTEST_SKIP() << "the platform gives no active window";
    // Calls the timer's handler directly, which saves waiting for the interval.
    windowController->TimerFired();
    // Asks for at least two characters instead of a fixed wording, so a change of the hint's text
    // does not break the test.
    EXPECT_GE(windowController->GetStatusLabel()->text().size(), 2);
}

TEST_F(SPWindowTest, AScriptTemplateOpensAsTallAsTheDesktop) {
    SCNSDocument* document =
        controller->OpenDocumentWithContentsOfURL(Write("tall.svxt", ScriptXML("A template.", 6, true)), true);
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    const SVGenericRect<int> desktop = SVGraphicsFactory::GetInstance()->GetDesktopBounds(true);
    // Rules out a desktop of no height, for which the comparison below would prove nothing.
    ASSERT_GT(desktop.height, 0);
    // In Qt, geometry() leaves out the window frame, so it is the content area that must be as
    // tall as the desktop.
    EXPECT_EQ(window->GetMainWindow()->geometry().height(), desktop.height);
}

TEST_F(SPWindowTest, ALayoutOrViewModeChangeOfTheWindowMarksTheScriptModified) {
    SCNSDocument* document = OpenScript("layout.svx", "Layout.");
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    SVGalleyDocument* core = window->GetDocument();
    ASSERT_NE(core, nullptr);
    SCSplitView& split = *window->GetMacSplitView();
    struct Case {
        const char* what;
        int command;
    };
    // The order counts: the second case runs in the window that the first has already split.
    for (const Case& c : {Case{"side by side", 50305}, Case{"speed view", 50308}}) {
        // Cleared before each command, so the mark found afterwards comes from that command and
        // not from opening the file or from the case before.
        core->SetModified(false);
        split.PerformCommand(c.command);
        Settle();
        EXPECT_TRUE(core->IsModified()) << c.what;
    }
    // Another window's split view leaves this document alone.
    core->SetModified(false);
    SVTestSplitView other;
    // The notification names the split view it comes from. The window has to compare that with its
    // own, or a layout change in one window would mark the scripts of others as modified.
    SVNotificationCenter::GetInstance().PostNotification(SVSplitView::kSplitViewChanged, &other);
    EXPECT_FALSE(core->IsModified());
}

TEST_F(SPWindowTest, AHundredAndTwentyPageScriptIsSplitRefocusedAndClosedByCommands) {
    // Long action paragraphs of about six lines each fill some 120 pages.
    std::string sentence;
    // The sentence has 88 characters with its closing space, so a paragraph has 528, and the 1100
    // paragraphs below come to 580,800.
    for (int i = 0; i < 6; ++i)
        sentence += "The rain keeps on falling over the harbour and nobody on the quay says a word about it. ";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Template=\"No\" "
                      "Version=\"6\">\n  <Content>\n";
    for (int i = 0; i < 1100; ++i)
        xml += "    <Paragraph Type=\"Action\"><Text>" + sentence + "</Text></Paragraph>\n";
    xml += "  </Content>\n</Scrivora>\n";
    // Opened directly, since OpenScript builds its file from a single short text.
    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(Write("long.svx", xml), true);
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    QWidget* shown = window->GetMainWindow();
    shown->show();
    (void)QTest::qWaitForWindowExposed(shown);
    Settle();
    SCScriptWindowController& windowController = *ControllerOf(document);
    SCSplitView& split = *window->GetMacSplitView();
    // Page view is set before the pages are counted, so the count is taken in that layout.
    split.PerformCommand(7102); // page view
    Settle();
    // Guards the premise of the test: if a change of layout made the script shorter, the steps
    // below would no longer be tried at the intended size.
    ASSERT_GE(window->GetSPText()->CountPages(0), 120);
    split.PerformCommand(50305);
    Settle();
    ASSERT_EQ(split.GetSplitMode(), SVSplitView::kSideBySide);
    split.SetActivePanel(split.GetSecondPanel());
    split.PerformCommand(50308);
    Settle();
    EXPECT_EQ(split.GetSecondPanel()->GetPaneViewMode(), 1);

    ASSERT_TRUE(Perform(windowController, "toggleDistractionFreeMode"));
    EXPECT_TRUE(shown->isFullScreen());
    ASSERT_TRUE(Perform(windowController, "toggleDistractionFreeMode"));
    EXPECT_FALSE(shown->isFullScreen());
    // With the full-screen state gone, the manager must not keep the mode on for some text either.
    EXPECT_FALSE(SVDisplayModeMgr::GetInstance()->IsModeActiveAnywhere(SVDisplayMode::kDistractionFree, false));

    controller->CloseWithoutSaving(*document);
    Settle();
    EXPECT_TRUE(controller->GetOpenDocuments().empty());
}

namespace {

// The port belongs to its backing image, so it must not be deleted here. The aliasing constructor
// with an empty shared_ptr gives a pointer that owns nothing, and its end leaves the port alone.
// The result must not outlive the backing image; the tests use it just within one expression.
SVGraphics GraphicsOver(SCBackingImage::Port* port) {
    return SVGraphics(std::shared_ptr<SVGraphicsImp>(std::shared_ptr<void>(), port));
}

} // namespace

TEST_F(SPWindowTest, AWindowThatStopsBeingActiveLocksTheDisplayOfItsActivePanel) {
    SCNSDocument* document = OpenScript("resign.svx", "Two panels, one text.");
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    SCSplitView& split = *window->GetMacSplitView();
    split.PerformCommand(50305); // side by side
    Settle();
    auto* first = dynamic_cast<SCTextView*>(split.GetFirstPanel());
    auto* second = dynamic_cast<SCTextView*>(split.GetSecondPanel());
    // The casts give null both for a missing panel and for one that is not a text view, so this
    // one check covers both before the pointers are used.
    ASSERT_TRUE(first && second);
    SCGalleyTextView* firstView = first->GetGalleyTextView();
    SCGalleyTextView* secondView = second->GetGalleyTextView();
    ASSERT_TRUE(firstView && secondView && firstView->GetBackingImage().GetPort() &&
                secondView->GetBackingImage().GetPort());
    // The two panels show the same text, so the reference taken from the first view stands for
    // both. What differs between them is the port the text draws into.
    const memory_ref galley = firstView->GetGalleyText()->GetGalleyRef();

    // The second panel is the active one while the first last drew the shared text.
    split.SetActivePanel(second);
    Settle();
    ASSERT_EQ(split.GetActivePanel(), second);
    // Locking the first view makes the shared text draw into that view's port although the second
    // panel is active.
    firstView->LockDisplay();
    // Pins the starting state. Without it the last check could pass with the event handled by
    // nobody, because the text was using the second port all along.
    ASSERT_TRUE(SVGraphicsSwapper::UsesGraphics(galley, GraphicsOver(firstView->GetBackingImage().GetPort())));

    // The event is sent by hand, so the test does not depend on the platform having another window
    // to activate.
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window->GetMainWindow(), &deactivate);
    // The active panel's port is back in use, which shows that the window locked the display of
    // the active panel and not of the one that drew last.
    EXPECT_TRUE(SVGraphicsSwapper::UsesGraphics(galley, GraphicsOver(secondView->GetBackingImage().GetPort())));
}

namespace {

// Index cards that count their refreshes.
class CountingCardsView : public SCView {
public:
    CountingCardsView() : SCView(new QWidget) {}
    int GetPanelType() const override { return kCardsPanel; }
    // These cards have no text pane, so code that walks the panels has to cope with null here.
    SVDisplayPane* GetPane() const override { return nullptr; }
    // Counts first and then lets the base class do its work, so the panel still refreshes as an
    // ordinary view would.
    void Refresh() override {
        ++refreshes;
        SCView::Refresh();
    }
    int refreshes = 0;
};

// Index cards as a panel type for the test's life.
struct ScopedCardsMaker {
    // Replaces the whole instance and registers the maker on the new one, so for the length of the
    // test no other panel type has a maker here. The context and the number passed to the maker
    // are not used.
    ScopedCardsMaker() {
        SCPanelViews::GetInstance(std::make_unique<SCPanelViews>())
            ->SetMaker(SVView::kCardsPanel,
                       [](const SCPanelContext&, int) { return std::make_unique<CountingCardsView>(); });
    }
    // Another new instance drops the maker, so later tests do not get counting cards.
    ~ScopedCardsMaker() { SCPanelViews::GetInstance(std::make_unique<SCPanelViews>()); }
    // A copy would reset the panel makers when it ended, while the original was still meant to be
    // in force.
    ScopedCardsMaker(const ScopedCardsMaker&) = delete;
    ScopedCardsMaker& operator=(const ScopedCardsMaker&) = delete;
};

} // namespace

TEST_F(SPWindowTest, AScriptChangeRefreshesTheIndexCardsBesideTheScriptText) {
    // Declared before the script opens, so the maker is registered when the second panel asks for
    // it. It ends with the test body, before the fixture closes the document.
    const ScopedCardsMaker cardsMaker;
    SCNSDocument* document = OpenScript("cards.svx", "Cards beside the text.");
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    SCSplitView& split = *window->GetMacSplitView();
    split.PerformCommand(50305); // side by side
    // Panels are numbered from 1 here, so 2 is the second one, which exists because of the split
    // just made.
    ASSERT_TRUE(split.SetPanelType(2, SVView::kCardsPanel, 0));
    auto* cards = dynamic_cast<CountingCardsView*>(split.GetSecondPanel());
    ASSERT_NE(cards, nullptr);
    // With the script panel active, a refresh of the cards shows that the window also reaches the
    // panel that is not active.
    split.SetActivePanel(split.GetFirstPanel());
    Settle();
    ASSERT_EQ(split.GetActivePanel(), split.GetFirstPanel());
    SVScript* script = window->GetSPDocument()->GetScript();
    // Setting up has already caused some refreshes, so the checks count from here: starting at 3,
    // the two posts must give 4 and then 5.
    const int before = cards->refreshes;
    // The counter is read straight after the post with no Settle between, so the refresh has to
    // happen within the call.
    SVNotificationCenter::GetInstance().PostNotification(SVSPDocument::kScriptChanged, script);
    EXPECT_EQ(cards->refreshes, before + 1);
    // The same change may be announced with the script's text as its sender instead of the script.
    // The window must know both as its own and refresh once for each.
    SVNotificationCenter::GetInstance().PostNotification(SVSPDocument::kScriptChanged, script->GetText());
    EXPECT_EQ(cards->refreshes, before + 2);
}

TEST_F(SPWindowTest, AStoredLayoutIsAppliedAndAnInvalidOneGivesTheDefaultLayoutLockedAsItSays) {
    SCNSDocument* document = OpenScript("stored.svx", "A stored layout.");
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    SCSplitView& split = *window->GetMacSplitView();

    window->SetSplitViewState(SVSplitViewState(0, SVSplitView::kStacked, SVView::kScriptPanel, SVView::kScriptPanel,
                                               2, 0, 1));
    Settle();
    ASSERT_EQ(split.GetSplitMode(), SVSplitView::kStacked);
    ASSERT_NE(split.GetSecondPanel(), nullptr);
    // The last argument of the state above is the second panel's view mode, and it arrives there
    // as 1.
    EXPECT_EQ(split.GetSecondPanel()->GetPaneViewMode(), 1);

    // Not split with the second panel active cannot be.
    SVSplitViewState invalid(0, SVSplitView::kNotSplit, SVView::kScriptPanel, 0, 2, 1, 0);
    // Set on the state that will be refused, to show that the lock is taken over even though the
    // layout is not.
    invalid.SetCommandsLocked(true);
    // Makes sure the state really is invalid; a valid one would be applied and the checks below
    // would test something else.
    ASSERT_FALSE(invalid.IsValid());
    window->SetSplitViewState(invalid);
    Settle();
    // The window was stacked until now, so a refused state does not simply leave things as they
    // were: the split is taken back as well.
    EXPECT_EQ(split.GetSplitMode(), SVSplitView::kNotSplit);
    EXPECT_EQ(split.GetSecondPanel(), nullptr);
    ASSERT_NE(split.GetFirstPanel(), nullptr);
    EXPECT_EQ(split.GetFirstPanel()->GetPanelType(), SVView::kScriptPanel);
    // The expected mode is asked of the window class instead of written as a number, so the test
    // follows the default if that changes.
    EXPECT_EQ(split.GetFirstPanel()->GetPaneViewMode(), SCSPWindow::DefaultPanelMode(*window->GetSPText()));
    EXPECT_TRUE(split.GetCommandFactory().AreCommandsLocked());
}

namespace {

// The phrases the drag test searches for, "The phone rings." and "Bob", occur once each, so a
// search for the first occurrence finds the right place.
std::string TwoScenesXML() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Template=\"No\" "
           "Version=\"6\">\n  <Content>\n"
           "    <Paragraph Type=\"Scene Heading\"><Text>INT. KITCHEN - DAY</Text></Paragraph>\n"
           "    <Paragraph Type=\"Action\"><Text>Anna pours the coffee. The phone rings.</Text></Paragraph>\n"
           "    <Paragraph Type=\"Scene Heading\"><Text>EXT. GARDEN - NIGHT</Text></Paragraph>\n"
           "    <Paragraph Type=\"Action\"><Text>Bob waits by the gate.</Text></Paragraph>\n"
           "  </Content>\n</Scrivora>\n";
}

std::string PlainTextOf(const SVGalleyText& text) {
    // Covers the whole text. The drag test uses offsets in this string as positions in the text,
    // which holds while the script is plain ASCII with one byte for each character.
    return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

} // namespace

// The writer drags a sentence of the first scene into the second: pressed and dragged in the
// selection, the script view starts a drag of it (which the offscreen platform ends at once),
// and the drop of that drag's data moves the sentence, in one undo step that gives the script
// back.
TEST_F(SPWindowTest, ASentenceDraggedToAnotherSceneMovesThereAndUndoGivesItBack) {
    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(Write("scenes.svx", TwoScenesXML()), true);
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    QWidget* shown = window->GetMainWindow();
    shown->resize(900, 800);
    shown->show();
    shown->activateWindow();
    (void)QTest::qWaitForWindowActive(shown);
    Settle();
    auto* view = shown->findChild<SCGalleyTextView*>();
    ASSERT_NE(view, nullptr);
    SVSPText& text = *window->GetSPText();
    const std::string before = PlainTextOf(text);
    const int start = static_cast<int>(before.find("The phone rings."));
    // The sentence has 16 characters, so the selection runs from its T up to just behind its full
    // stop.
    const int end = start + static_cast<int>(std::string("The phone rings.").size());
    text.SetSelection(SVRangeSpec(start, end), false);
    view->setFocus();
    Settle();

    // A press inside the selection and a move start the drag.
    const SVGenericRect<int> word = text.GetCharacterRect(1, 0, SVPositionSpec(start + 4));
    // The rectangle is that of the character at start + 4, the p of "phone". One pixel in and half
    // way down is well inside the selection, as a press must be to drag the text instead of
    // selecting anew.
    const QPoint pressed(word.x + 1, word.y + word.height / 2);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, pressed);
    // Built by hand because the move has to report the left button as held, while the button that
    // caused the event is none. The 12 pixels go past Qt's default drag distance of 10.
    QMouseEvent move(QEvent::MouseMove, pressed + QPoint(12, 0), view->mapToGlobal(pressed + QPoint(12, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, pressed + QPoint(12, 0));
    EXPECT_EQ(view->GetDragSelection().start, start);
    EXPECT_EQ(view->GetDragSelection().end, end);
    EXPECT_FALSE(view->IsMouseDownInView());
    // The release after the drag is no click: the sentence stays selected.
    EXPECT_EQ(text.GetRange(sv::textinterface::range::SELECTION).start, start);

    // The platform ends the real drag at once, so the data is made again here and handed to the
    // events below. Those take a bare pointer, so it must live until the drop has been handled.
    std::unique_ptr<QMimeData> data = view->MakeDragData();
    ASSERT_NE(data, nullptr);
    const int bob = static_cast<int>(before.find("Bob"));
    const SVGenericRect<int> target = text.GetCharacterRect(1, 0, SVPositionSpec(bob));
    const QPoint at(target.x + 1, target.y + target.height / 2);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // Enter, move and drop are sent in the order in which Qt delivers them to a widget during a
    // real drag.
    QDragEnterEvent enter(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QDragMoveEvent hover(at, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &hover);
    QDropEvent drop(QPointF(at), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    ASSERT_TRUE(drop.isAccepted());
    // Both copying and moving were offered and no modifier is held, so the view has to choose the
    // move.
    EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
    Settle();

    const std::string moved = PlainTextOf(text);
    const std::size_t garden = moved.find("EXT. GARDEN");
    ASSERT_NE(garden, std::string::npos);
    // The first occurrence in the whole text must also be the first one after the garden heading,
    // so none is left in the kitchen scene.
    EXPECT_EQ(moved.find("The phone rings."), moved.find("The phone rings.", garden));
    // If the sentence had been lost altogether, both searches above would give npos and compare
    // equal; this rules that out.
    EXPECT_NE(moved.find("The phone rings."), std::string::npos);
    EXPECT_NE(moved.find("Anna pours the coffee."), std::string::npos);
    EXPECT_LT(moved.find("Anna pours the coffee."), garden);

    ASSERT_NE(text.GetUndoMgr(), nullptr);
    ASSERT_TRUE(text.GetUndoMgr()->CanUndo());
    // A single Undo has to take back both the removal and the insertion, or the text would not
    // equal the one from before.
    text.GetUndoMgr()->Undo();
    EXPECT_EQ(PlainTextOf(text), before);

    // A picture file dropped there is linked into the script, in an undo step of its own.
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Written empty just to get a path of the test's own; saving the picture then fills the file.
    const std::string path = Write("picture.png", "");
    ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // The size after the undo, so any growth comes from the picture alone.
    const int size = text.GetTextSize();
    const Qt::DropActions linking = Qt::CopyAction | Qt::LinkAction;
    // The point found for the first drop can be used again, because the undo has put the text back
    // where it was.
    QDragEnterEvent fileEnter(at, linking, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &fileEnter);
    QDragMoveEvent fileHover(at, linking, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &fileHover);
    // Copying was offered too, so this shows that the view picks linking for a file.
    EXPECT_EQ(fileHover.dropAction(), Qt::LinkAction);
    QDropEvent fileDrop(QPointF(at), linking, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &fileDrop);
    ASSERT_TRUE(fileDrop.isAccepted());
    EXPECT_GT(text.GetTextSize(), size);
    text.GetUndoMgr()->Undo();
    EXPECT_EQ(PlainTextOf(text), before);
}

TEST_F(SPWindowTest, AScriptSplitSideBySideAndMovedReopensSplitWhereItWasAndRewritesTheSameBytes) {
    // What start-up registers; given back at the end, so that other tests keep their files.
    SVXMLSplitStateNode::Install();
    struct Unregister {
        // Registers empty steps under the same name, which takes the place of the installed ones.
        // As a destructor it also runs when an assertion ends the test early.
        ~Unregister() { SVTextXMLNodeSteps::Register("SplitState", {}, {}); }
    } unregister;

    SCNSDocument* document = OpenScript("layout.svx", "The gate creaks.");
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    SCSplitView& split = *window->GetMacSplitView();
    split.PerformCommand(50305); // side by side
    Settle();
    ASSERT_EQ(split.GetSplitMode(), SVSplitView::kSideBySide);
    split.SetActivePanel(split.GetSecondPanel());
    split.PerformCommand(50308); // speed view in the second panel
    // Both panels show the one script text, so both are now in speed view.
    const int liveModes[2] = {split.GetFirstPanel()->GetPaneViewMode(), split.GetSecondPanel()->GetPaneViewMode()};
    EXPECT_EQ(liveModes[0], 1);
    const SVGenericRect<int> frame(60, 70, 900, 640);
    window->SetFrame(frame);
    Settle();
    // The frame is read back instead of assumed, because SetFrame may cut it to the screen. On a
    // usable area reaching from 0 to 800, a window at 60 with a width of 900 would keep 740.
    const SVGenericRect<int> placed = window->GetFrame();
    // Taken now, because the document is closed before the file is opened again.
    const std::string path = document->GetFilePath();
    ASSERT_TRUE(document->SaveDocument());
    const std::string saved = SVTempHome::ReadFile(path);
    // Side by side is stored as "Vertical", after the upright divider, although the QSplitter's
    // own orientation is horizontal. The active panel is stored counting from 1.
    EXPECT_NE(saved.find(R"(SplitMode="Vertical" ActivePanel="2")"), std::string::npos) << saved;
    controller->CloseWithoutSaving(*document);
    Settle();

    document = controller->OpenDocumentWithContentsOfURL(path, true);
    window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    // A new reference is needed: the earlier one belongs to the window that was closed.
    SCSplitView& reopened = *window->GetMacSplitView();
    EXPECT_EQ(reopened.GetSplitMode(), SVSplitView::kSideBySide);
    ASSERT_NE(reopened.GetSecondPanel(), nullptr);
    EXPECT_EQ(reopened.GetFirstPanel()->GetPaneViewMode(), liveModes[0]);
    EXPECT_EQ(reopened.GetSecondPanel()->GetPaneViewMode(), liveModes[1]);
    EXPECT_EQ(reopened.GetActivePanelIndex(), 2);
    EXPECT_EQ(window->GetFrame(), placed);
    // The layout, the divider and the frame are written again as they were read.
    const auto layoutOf = [](const std::string& file) {
        // Takes the split state up to its closing tag and the opening tag of the window state. The
        // rest of the file is left out of the comparison. If either element is missing the result
        // is empty.
        const std::size_t split = file.find("<SplitState");
        const std::size_t frame = file.find("<WindowState");
        if (split == std::string::npos || frame == std::string::npos)
            return std::string();
        return file.substr(split, file.find("</SplitState>", split) - split) +
               file.substr(frame, file.find('>', frame) - frame);
    };
    // Marked by hand, since the test makes no edit to the reopened script before saving it again.
    document->GetSCDocument()->SetModified(true);
    ASSERT_TRUE(document->SaveDocument());
    // Two files without a layout would both give an empty string and compare equal, so the first
    // must be shown to have one.
    EXPECT_NE(layoutOf(saved), "");
    EXPECT_EQ(layoutOf(SVTempHome::ReadFile(path)), layoutOf(saved));
}
