// Cuewise in a real script window: the writer types the start of a cue, the list window opens at
// the caret with the matching names, and a click on one completes the cue; the window's Cuewise
// settings open on it.
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "model/cuewise/manager/SVCuewiseWindowFactory.h"
#include "model/scripttext/SVSPText.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/cuewise/SCCuewiseListWidget.h"
#include "ui/cuewise/SCCuewiseSettingsDialog.h"
#include "ui/cuewise/SCCuewiseSettingsDialogController.h"
#include "ui/cuewise/SCCuewiseTableModel.h"
#include "ui/cuewise/SCCuewiseTableView.h"
#include "ui/cuewise/SCCuewiseWindow.h"
#include "ui/cuewise/SCCuewiseWindowFactory.h"
#include "ui/textview/SCScriptGalleyTextView.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/WindowTestSupport.h"

namespace {

// The cues script ends with a Character paragraph that has no text, so a caret put at the end of
// the text stands in a cue with nothing typed yet.
std::string CueScriptXML()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Template=\"No\" "
           "Version=\"6\">\n  <Content>\n"
           "    <Paragraph Type=\"Scene Heading\"><Text>INT. HOUSE - DAY</Text></Paragraph>\n"
           "    <Paragraph Type=\"Character\"><Text>JOSÉ</Text></Paragraph>\n"
           "    <Paragraph Type=\"Dialogue\"><Text>Hello.</Text></Paragraph>\n"
           "    <Paragraph Type=\"Character\"><Text></Text></Paragraph>\n"
           "  </Content>\n</Scrivora>\n";
}

class SCCuewiseScriptWindowTest : public WindowTest {
protected:
    SCCuewiseScriptWindowTest()
    {
        sv::platform::InstallGraphics();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>());
        sv::ui::RegisterCuewiseWindow();
        SVCuewiseMgr::GetInstance(std::make_unique<SVCuewiseMgrImp>());
        SVCuewiseMgr::GetInstance()->Initialize();
    }
    // Documents are closed before the Cuewise manager and its window factory are reset, so the
    // manager is still there while their windows go. The loop ends only when no front document is
    // left, so it relies on each close bringing up the next one.
    ~SCCuewiseScriptWindowTest() override
    {
        while (SCNSDocument* document = controller->GetFrontDocument())
            controller->CloseWithoutSaving(*document);
        SVAbstractSingleton<SVCuewiseMgr>::Reset();
        SVAbstractSingleton<SVCuewiseWindowFactory>::Reset();
        // The display modes and themes get new objects instead of a reset, so an instance stays in
        // place after the test, with nothing carried over from it.
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
    }
    // Work handled in one round can queue more work for a later one, hence three rounds. Nothing
    // here waits: a timer that is not yet due does not fire.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Answers null both for a null document and for a document whose window is of another kind, so
    // one null check in the test covers a failed opening and a wrong window.
    static SCSPWindow* SPWindowOf(const SCNSDocument* document)
    {
        return document ? dynamic_cast<SCSPWindow*>(document->GetSCDocument()->GetDocumentWindow()) : nullptr;
    }
    // The cast is unchecked and rests on the factory registered in the constructor. The window is
    // asked for anew on each call, so no reference is kept between keystrokes.
    SCCuewiseWindow& ListWindow() const
    {
        return static_cast<SCCuewiseWindow&>(*SVCuewiseMgr::GetInstance()->GetListWindow());
    }
};

// One list window is followed through two typed letters, two arrow keys and a click. Each step
// starts from the state the last one left, so their order matters.
TEST_F(SCCuewiseScriptWindowTest, ACuePrefixTypedInTheScriptIsCompletedByAClickInTheList)
{
    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(Write("cues.svxt", CueScriptXML()), true);
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    QWidget* shown = window->GetMainWindow();
    shown->show();
    // A widget has the keyboard focus only in an active window. The result of the wait is dropped,
    // so a window that never became active shows up later, in the focus checks.
    shown->activateWindow();
    (void)QTest::qWaitForWindowActive(shown);
    Settle();
    auto* view = shown->findChild<SCScriptGalleyTextView*>();
    ASSERT_NE(view, nullptr);
    SVSPText& text = *window->GetSPText();
    // MARY is the name that must not match. JOSÉ stands before JONAS, against the alphabet, so the
    // expected names also show that matches keep the order of this list.
    text.GetCuewiseLists().Characters() = {SVCharacter("JOSÉ"), SVCharacter("MARY"), SVCharacter("JONAS")};
    view->setFocus();
    Settle();
    text.SetSelection(SVRangeSpec(text.GetTextSize()), true);

    // The letter is typed in lower case while the names are in capitals, so a match here has to
    // ignore case.
    QTest::keyClick(view, 'j');
    Settle();
    ASSERT_TRUE(ListWindow().IsVisible());
    std::vector<std::string> names;
    for (const SVCuewiseListItem& item : ListWindow().GetItems())
        names.push_back(item.GetName());
    // At the caret: the panel's top left lies just below the caret line, in the view's window.
    const SVGenericRect<int> caret = text.GetCaretRect(sv::textinterface::range::SELECTION_START_POSITION);
    // The caret rectangle is in the view's coordinates and the panel's geometry in the screen's,
    // so the point is mapped first. With the caret's bottom at 162 on the screen, the panel's top
    // may be anywhere from 163 to 172.
    const QPoint caretBottom = view->mapToGlobal(QPoint(caret.x, caret.y + caret.height));
    const QRect panel = ListWindow().GetPanel()->geometry();
    EXPECT_EQ(panel.left(), caretBottom.x());
    EXPECT_GT(panel.top(), caretBottom.y());
    EXPECT_LE(panel.top(), caretBottom.y() + 10);

    QTest::keyClick(view, 'o');
    Settle();
    ASSERT_TRUE(ListWindow().IsVisible());
    // The names are added to those of the first letter without clearing, so the vector holds two
    // names for "j" followed by two for "jo".
    for (const SVCuewiseListItem& item : ListWindow().GetItems())
        names.push_back(item.GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"JOSÉ", "JONAS", "JOSÉ", "JONAS"}));
    EXPECT_TRUE(view->hasFocus());
    // The arrows typed in the script move the list's selection.
    ASSERT_EQ(ListWindow().GetSelectedRow(), 0);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(ListWindow().GetSelectedRow(), 1);
    // With two rows, Down on the last one wraps round to the first: 0, 1, 0.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(ListWindow().GetSelectedRow(), 0);

    SCCuewiseTableView& table = *ListWindow().GetTable();
    // Row 1 is JONAS, while the arrows left row 0 selected, so the completion must come from the
    // row clicked. The rectangle is in viewport coordinates, which is why the click goes to the
    // viewport.
    const QRect second = table.visualRect(table.model()->index(1, SCCuewiseTableModel::kEntryColumn));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, second.center());
    Settle();
    EXPECT_FALSE(ListWindow().IsVisible());
    // Paragraphs are parted by '\r', so the text after the last one is the cue. Completion adds
    // only what is missing: "jo" gains "NAS" and becomes "joNAS".
    const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    // The typed letters stay as typed; the cue shows them in capitals.
    EXPECT_EQ(all.substr(all.rfind('\r') + 1), "joNAS");
    EXPECT_TRUE(view->hasFocus());
}

// The window's Cuewise settings command opens the dialog on the window, over its script's lists.
TEST_F(SCCuewiseScriptWindowTest, TheSettingsOpenOnTheScriptWindowForItsScript)
{
    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(Write("cues.svxt", CueScriptXML()), true);
    SCSPWindow* window = SPWindowOf(document);
    ASSERT_NE(window, nullptr);
    window->GetMainWindow()->show();
    Settle();
    // The two names are set before the dialog opens, and the count of 2 checked below shows that
    // its table was filled from this script's lists.
    window->GetSPText()->GetCuewiseLists().Characters() = {SVCharacter("JOSÉ"), SVCharacter("MARY")};
    sv::ui::OpenCuewiseSettings(*window);
    SCCuewiseSettingsDialog* settings = SCCuewiseSettingsDialog::GetOpenDialog();
    ASSERT_NE(settings, nullptr);
    QDialog& shown = *settings->GetController().GetDialog();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.parentWidget(), window->GetMainWindow());
    EXPECT_EQ(settings->GetController().GetTable()->count(), 2);
    shown.reject();
    Settle();
    EXPECT_EQ(SCCuewiseSettingsDialog::GetOpenDialog(), nullptr);
}

} // namespace
