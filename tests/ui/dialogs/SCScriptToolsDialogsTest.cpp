// The writer's script tools as a writer meets them: the reformat palette, the names database
// window and the macros window, real windows under the offscreen platform driven by keys and
// clicks and checked on their pixels.
#include "ui/dialogs/tools/SCMacrosDialogController.h"
#include "ui/dialogs/tools/SCNamesDatabaseDialog.h"
#include "ui/dialogs/tools/SCNamesDatabaseDialogController.h"
#include "ui/dialogs/tools/SCReformatDialog.h"
#include "ui/dialogs/tools/SCReformatDialogController.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textpanes/TestTextPane.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVTempFolder.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "model/dialogs/SVNameDatabase.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagMode.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>
#include "support/SVQtTry.h"

namespace {

namespace range = sv::textinterface::range;
using Range = SVGenericRange<int>;

// Dark pixels of the widget as the screen shows it, inside its rectangle.
int InkOf(QWidget& widget)
{
    // Grabbing renders the widget with its children into an image, so text that is set but not
    // painted adds nothing. Gray runs from 0 to 255, and below 110 counts as dark. Fonts differ
    // between machines, so the tests compare with zero, with a low bound or with an earlier count,
    // not with an exact number.
    const QImage image = widget.grab().toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 110)
                ++ink;
    return ink;
}

// A popup another test left open would take the clicks meant for the window.
void ClosePopups()
{
    // Popups can be stacked, and closing one brings up the next, hence the loop until none is
    // active.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// ---- reformat ----

// The palette over a script pane of the test's own.
class PaneReformat : public SCReformatDialog {
public:
    // The pane is borrowed and has to outlive its use here. Null stands for no script in front,
    // and tests change mPane to bring another script forward.
    explicit PaneReformat(SVTextDisplay* pane) : mPane(pane) {}
    SVTextDisplay* GetScriptDisplay() const override { return mPane; }
    SVTextDisplay* mPane;
};

// Members are built from top to bottom: the pane needs the script's text, and the dialog needs the
// pane. They are destroyed in the opposite order, so nothing loses what it refers to.
class SCReformatPaletteTest : public GalleyEngineFixture {
protected:
    SCReformatPaletteTest()
    {
        ClosePopups();
        // Gives the text an undo manager of the test's own, through which the test later takes
        // back a deletion.
        script.Text().SetOwnerUndoMgr(&undo);
        // The character element answers the "3" key in the palette.
        script.Element("C")->SetShortcut("3");
    }
    // Unhooks the text from the undo manager while both still exist.
    ~SCReformatPaletteTest() override { script.Text().SetOwnerUndoMgr(nullptr); }
    Range Selection() const { return script.Text().GetRange(range::SELECTION); }
    // The palette lists the elements in the order of the script's element list, so the index there
    // is also the row. The name has to be one of the script's elements, because the found element
    // is dereferenced.
    int Row(const std::string& name) const
    {
        const SVElementList& elements = script.Script().GetElementList();
        return elements.IndexOf(*elements.FindElement(ScriptBuilder::ElementName(name)));
    }
    SCReformatDialogController& Open()
    {
        SCReformatDialogController& window = dialog.GetController();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Called outright so that rows, label and selection are current, whether or not the window
        // has become the active one by now.
        window.UpdateWindow();
        return window;
    }

    SVUndoMgr undo;
    // Each paragraph takes its length plus one for its end mark, which gives the ranges the tests
    // expect: INT. HALL 0 to 9, Rain. 10 to 15, the empty one at 16, JOHN 17 to 21, Wet. 22 to 26.
    ScriptBuilder script{{{"A", "INT. HALL"}, {"A", "Rain."}, {"A", ""}, {"A", "JOHN"}, {"A", "Wet."}}};
    TestTextPane pane{script.Text()};
    // Collects alerts so that a test can count them instead of having to close them.
    SVScopedDialogFactory<> alerts;
    PaneReformat dialog{&pane};
};

TEST_F(SCReformatPaletteTest, ClicksKeysAndArrowsReformatTheScriptParagraphByParagraph)
{
    SCReformatDialogController& window = Open();
    QListWidget& rows = *window.GetElementsTable();
    ASSERT_EQ(rows.count(), script.Script().GetElementList().GetCount());
    // Opening the palette has already selected the first paragraph, without its end mark.
    EXPECT_EQ(Selection(), Range(0, 9));
    EXPECT_EQ(window.GetSelectedElementLabel()->text().toStdString(), script.Element("A")->GetDisplayName());

    // A click on the scene heading's row applies it and moves on, leaving no row selected.
    QListWidgetItem* heading = rows.item(Row("SH"));
    // The row may lie outside the visible part of the list, and a click at its rectangle would
    // then miss it.
    rows.scrollToItem(heading);
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualItemRect(heading).center());
    EXPECT_EQ(script.Dump(), "SH|INT. HALL / A|Rain. / A| / A|JOHN / A|Wet.");
    EXPECT_EQ(Selection(), Range(10, 15));
    EXPECT_TRUE(rows.selectedItems().isEmpty());

    // Down and Right press Next; the empty paragraph is selected through its end mark.
    QTest::keyClick(&rows, Qt::Key_Down);
    // QTRY keeps checking while the event loop runs, because the step may not be finished when
    // keyClick returns. The empty paragraph has no characters, so 16 to 16 would select nothing;
    // its end mark is taken in to make 16 to 17.
    QTRY_COMPARE(Selection(), Range(16, 17));
    QTest::keyClick(&window, Qt::Key_Right);
    QTRY_COMPARE(Selection(), Range(17, 21));
    QTest::keyClick(&window, Qt::Key_Up);
    QTRY_COMPARE(Selection(), Range(16, 17));
    QTest::keyClick(&window, Qt::Key_Left);
    QTRY_COMPARE(Selection(), Range(10, 15));

    // The character's shortcut key applies it.
    QTest::mouseClick(window.GetNextButton(), Qt::LeftButton);
    QTest::mouseClick(window.GetNextButton(), Qt::LeftButton);
    // Two presses of Next led from Rain. over the empty paragraph to JOHN, so the key applies to
    // 17 to 21. Like a click on a row, it then moves on, to Wet. at 22.
    QTest::keyClick(&window, Qt::Key_3);
    EXPECT_EQ(script.Dump(), "SH|INT. HALL / A|Rain. / A| / C|JOHN / A|Wet.");
    EXPECT_EQ(Selection(), Range(22, 26));

    // Next on the last paragraph alerts and wraps.
    QTest::mouseClick(window.GetNextButton(), Qt::LeftButton);
    // Exactly one alert so far, so none of the steps before raised one.
    EXPECT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(Selection(), Range(0, 9));

    // Delete removes the paragraph as one step; undo brings it back.
    QTest::mouseClick(window.GetNextButton(), Qt::LeftButton);
    // Next has gone from the first paragraph to Rain., which is the one deleted.
    QTest::mouseClick(window.GetDeleteButton(), Qt::LeftButton);
    EXPECT_EQ(script.Dump(), "SH|INT. HALL / A| / C|JOHN / A|Wet.");
    // Rain. and its end mark took up six places, so the empty paragraph that was 16 to 17 is now
    // 10 to 11, and it is selected in place of the deleted one.
    EXPECT_EQ(Selection(), Range(10, 11));
    // A single undo must restore both the text and the paragraph's element; two separate steps
    // would fail the next check.
    undo.Undo();
    EXPECT_EQ(script.Dump(), "SH|INT. HALL / A|Rain. / A| / C|JOHN / A|Wet.");
    window.close();
}

TEST_F(SCReformatPaletteTest, ThePaletteShowsTheElementsAndHoldsTagModeOffWhileItShows)
{
    // Tag mode is global, so this test sets what it needs itself instead of relying on what ran
    // before.
    SetTaggingEnabled(true);
    SetTagMode(true);
    SCReformatDialogController& window = Open();
    EXPECT_FALSE(IsTagModeOn());
    EXPECT_TRUE(window.testAttribute(Qt::WA_WState_Visible));
    EXPECT_TRUE(window.windowFlags() & Qt::Tool);
    // The rows and the label are drawn.
    EXPECT_GT(InkOf(*window.GetElementsTable()), 200);
    EXPECT_GT(InkOf(*window.GetSelectedElementLabel()), 20);
    window.close();
    // Closing brings back the mode that was on before the palette opened.
    EXPECT_TRUE(IsTagModeOn());
    // Switched off again so that the mode does not reach into later tests.
    SetTagMode(false);
}

TEST_F(SCReformatPaletteTest, WithoutAScriptInFrontTheControlsAreOff)
{
    // Set before Open(), which updates the window and so asks for the pane.
    dialog.mPane = nullptr;
    SCReformatDialogController& window = Open();
    EXPECT_FALSE(window.GetNextButton()->isEnabled());
    EXPECT_FALSE(window.GetElementsTable()->isEnabled());
    EXPECT_EQ(window.GetElementsTable()->count(), 0);
    EXPECT_TRUE(window.GetSelectedElementLabel()->text().isEmpty());
    window.close();
}

TEST_F(SCReformatPaletteTest, ThePaletteFollowsTheWindowAndPanelNoticesWhileItShows)
{
    SCReformatDialogController& window = Open();
    QLabel& label = *window.GetSelectedElementLabel();
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    // Makes sure there is ink to begin with; without this the zero after the next notice would
    // prove nothing.
    ASSERT_GT(InkOf(label), 20);

    // The script's panel loses the focus to another panel: the label goes blank; back again, it
    // shows the paragraph's element.
    center.PostNotification("SplitView Panel Deactivated");
    // The result is checked right after the post, with no event loop in between, so the palette
    // has to act within the notice. Pixels are counted because what matters is that the label
    // looks blank.
    EXPECT_EQ(InkOf(label), 0);
    center.PostNotification("SplitView Panel Activated");
    EXPECT_EQ(label.text().toStdString(), script.Element("A")->GetDisplayName());
    EXPECT_GT(InkOf(label), 20);

    // Another script window comes to the front: the rows are those of its elements, the label
    // waits for the palette to become active.
    ScriptBuilder other(std::vector<ScriptRow>{{"A", "Snow."}});
    // A name the fixture's own script does not use, so finding it in the rows shows that they were
    // filled from the other script.
    other.Element("A")->SetName("Stage Business");
    TestTextPane otherPane(other.Text());
    // The pane changes before the notice is posted, because the palette looks for the script in
    // front when it hears the notice.
    dialog.mPane = &otherPane;
    center.PostNotification("document window activated");
    QListWidget& rows = *window.GetElementsTable();
    EXPECT_TRUE(rows.findItems("Stage Business", Qt::MatchContains).size() == 1);
    EXPECT_EQ(InkOf(label), 0);

    // That window's document closes with no script left in front: the controls go off.
    dialog.mPane = nullptr;
    center.PostNotification("document closed");
    EXPECT_FALSE(window.GetNextButton()->isEnabled());
    EXPECT_FALSE(rows.isEnabled());
    EXPECT_EQ(rows.count(), 0);

    // Hidden, the palette hears nothing more.
    dialog.mPane = &pane;
    window.close();
    center.PostNotification("document window activated");
    // A pane is in front again, so a palette still listening would have filled its rows at this
    // notice. They stay empty because closing ended its listening.
    EXPECT_EQ(rows.count(), 0);
}

// ---- names database ----

class ScriptNames : public SCNamesDatabaseDialog {
public:
    // A null text plays the part of no script in front. The text is borrowed, and the file is the
    // names database to search.
    ScriptNames(std::string file, SVSPText* text) : SCNamesDatabaseDialog(std::move(file)), mText(text) {}
    SVSPText* GetCurrentScriptText() const override { return mText; }
    SVSPText* mText;
};

// Each test gets a small names database in a temporary folder and its own manager for the
// character lists, so neither installed data nor earlier tests affect the results.
class SCNamesDatabaseWindowTest : public GalleyEngineFixture {
protected:
    SCNamesDatabaseWindowTest()
    {
        ClosePopups();
        // The stream is a temporary and closes at the end of this statement, so the list is
        // completely on disk when the next line reads it. ANDREW is in capitals so that the stored
        // spelling can be told from the one shown.
        std::ofstream(folder.File("names.txt")) << "Ada\nANDREW\nAnna\nBen\n";
        SVNameDatabase::BuildFromList(folder.File("names.txt"), folder.File("names.svdat"));
        // A manager of its own, whatever a test before left installed.
        SVCuewiseMgr::GetInstance(std::make_unique<SVCuewiseMgrImp>());
    }
    // The manager is global; resetting it keeps this test's one from being found by the next.
    ~SCNamesDatabaseWindowTest() override { SVAbstractSingleton<SVCuewiseMgr>::Reset(); }
    std::vector<std::string> CharacterNames() const
    {
        std::vector<std::string> names;
        for (const SVCharacter& character : script.Text().GetCuewiseLists().GetCharacters())
            names.push_back(character.GetName());
        return names;
    }
    // Goes through ShowWindow() and not the controller's own show(), because what happens to the
    // prefix and names on showing again is part of what is tested. The reference returned is good
    // for as long as the names object lives.
    SCNamesDatabaseDialogController& Open(ScriptNames& names)
    {
        names.ShowWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&names.GetController()));
        return names.GetController();
    }

    SVTempFolder folder;
    ScriptBuilder script{{{"A", "Text"}}};
    SVScopedDialogFactory<> alerts;
};

TEST_F(SCNamesDatabaseWindowTest, TypingLettersFindsNamesAndAddsTheStoredOneToTheCharacters)
{
    ScriptNames names(folder.File("names.svdat"), &script.Text());
    SCNamesDatabaseDialogController& window = Open(names);
    // Ink of the empty table, such as its frame, measured first so that the later count shows what
    // the names add.
    const int emptyInk = InkOf(*window.GetLookUpTable());
    QTest::keyClicks(window.GetNameTextField(), "an");
    QTest::keyClick(window.GetNameTextField(), Qt::Key_Return);
    QListWidget& table = *window.GetLookUpTable();
    // The prefix is matched without regard to case: "an" finds ANDREW and Anna, but not Ada or
    // Ben.
    ASSERT_EQ(table.count(), 2);
    EXPECT_EQ(table.item(0)->text(), "Andrew") << "shown title-cased";
    EXPECT_EQ(table.item(1)->text(), "Anna");
    EXPECT_EQ(window.GetNumberOfItemsLabel()->text(), "2");
    EXPECT_GT(InkOf(table), emptyInk + 50) << "the names are drawn";
    ASSERT_TRUE(window.GetAddToCuewiseButton()->isEnabled());

    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(table.item(0)).center());
    QTest::mouseClick(window.GetAddToCuewiseButton(), Qt::LeftButton);
    // The table showed Andrew, yet the characters must receive ANDREW as the database has it, so
    // the shown text is not what gets added.
    const std::vector<std::string> characters = CharacterNames();
    EXPECT_NE(std::find(characters.begin(), characters.end(), "ANDREW"), characters.end()) << "the stored name";

    // Shown again while visible: the prefix and names stay. Escape hides; shown again: empty.
    names.ShowWindow();
    EXPECT_EQ(window.GetNameTextField()->text(), "an");
    EXPECT_EQ(table.count(), 2);
    QTest::keyClick(window.GetNameTextField(), Qt::Key_Escape);
    // Hiding may come after the key event returns. The window must really be hidden before it is
    // opened again, since showing it while visible keeps the old search.
    QTRY_VERIFY(!window.isVisible());
    Open(names);
    EXPECT_TRUE(window.GetNameTextField()->text().isEmpty());
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(window.GetNumberOfItemsLabel()->text(), "0");
    window.close();
}

TEST_F(SCNamesDatabaseWindowTest, NoMatchesOrNoScriptLeaveAddOffAndADamagedFileIsAnAlert)
{
    ScriptNames names(folder.File("names.svdat"), nullptr);
    SCNamesDatabaseDialogController& window = Open(names);
    QTest::keyClicks(window.GetNameTextField(), "a");
    QTest::mouseClick(window.GetLookUpButton(), Qt::LeftButton);
    // Ada, ANDREW and Anna begin with "a". Looking up works without a script; adding is what needs
    // one.
    EXPECT_EQ(window.GetLookUpTable()->count(), 3);
    EXPECT_FALSE(window.GetAddToCuewiseButton()->isEnabled()) << "no script in front";
    window.close();

    // No file of this name was written, so the search has nothing to read.
    ScriptNames missing(folder.File("gone.svdat"), &script.Text());
    SCNamesDatabaseDialogController& broken = Open(missing);
    QTest::keyClicks(broken.GetNameTextField(), "a");
    QTest::keyClick(broken.GetNameTextField(), Qt::Key_Return);
    // One alert in all, and the window is left as after a search that found nothing: no rows, a
    // count of 0 and Add switched off.
    EXPECT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(broken.GetLookUpTable()->count(), 0);
    EXPECT_EQ(broken.GetNumberOfItemsLabel()->text(), "0");
    EXPECT_FALSE(broken.GetAddToCuewiseButton()->isEnabled());
    broken.close();
}

// ---- macros ----

class SCMacrosWindowTest : public GalleyEngineFixture {
protected:
    SCMacrosWindowTest()
    {
        // Twenty macros fill both sets of ten keys, with Alt and with Alt+Shift. The second is
        // given an element the script does not have, to see how the window deals with it.
        std::vector<SVMacroObject> macros(20);
        macros[0].SetName("Fade");
        macros[0].SetText("FADE OUT.");
        macros[0].SetElement("Transition");
        macros[1].SetElement("Gone Element");
        script.Text().SetMacros(macros);
        ClosePopups();
        parent.resize(700, 500);
        // The macros window is modal to this one, so the parent is shown first.
        parent.show();
    }
    std::vector<std::string> Labels(QListWidget& table) const
    {
        std::vector<std::string> labels;
        for (int row = 0; row < table.count(); ++row)
            labels.push_back(table.item(row)->text().toStdString());
        return labels;
    }

    ScriptBuilder script{{{"A", "Text"}}};
    // Declared after the script and so destroyed before it, while the text still exists.
    QWidget parent;
};

TEST_F(SCMacrosWindowTest, EditsOfSeveralMacrosAreKeptAndOkWritesThemWithTheirCodes)
{
    SCMacrosDialogController* window = SCMacrosDialogController::Show(script.Text(), &parent);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    QListWidget& table = *window->GetMacroTable();
    ASSERT_EQ(table.count(), 20);
    EXPECT_EQ(Labels(table)[0], "Alt+1: Fade");
    // The tenth row takes the digit 0, since the digits run 1 to 9 and then 0. Rows 10 to 19
    // repeat them with Shift, so row 19 ends at 0 again. A macro without a name leaves nothing
    // after the colon.
    EXPECT_EQ(Labels(table)[9], "Alt+0:");
    EXPECT_EQ(Labels(table)[19], "Alt+Shift+0:");
    EXPECT_EQ(window->GetMacroText()->text(), "FADE OUT.");
    // The macro stores the element's name, while the pop-up lists display names, so the two are
    // matched through the script's element.
    EXPECT_EQ(window->GetMacroElementPopUp()->currentText().toStdString(),
              script.Element("T")->GetDisplayName());

    // Macro A's name typed: the row label follows at once.
    window->GetMacroTitle()->selectAll();
    // The text was selected first, so typing replaces "Fade" instead of adding to it.
    QTest::keyClicks(window->GetMacroTitle(), "Out");
    EXPECT_EQ(table.item(0)->text(), "Alt+1: Out");
    // Macro B: an unknown element shows the no-element item.
    QTest::keyClick(&table, Qt::Key_Down);
    EXPECT_EQ(table.currentRow(), 1);
    // Item 0 is the one for no element. OK later writes it as "None", so the unknown name is not
    // kept.
    EXPECT_EQ(window->GetMacroElementPopUp()->currentIndex(), 0);
    QTest::keyClicks(window->GetMacroText(), "CUT TO:");
    // Up twice wraps from the first row to the last.
    QTest::keyClick(&table, Qt::Key_Up);
    QTest::keyClick(&table, Qt::Key_Up);
    // From row 1 the first press reaches row 0 and the second goes round to row 19. Down from
    // there comes back to row 0.
    EXPECT_EQ(table.currentRow(), 19);
    QTest::keyClick(&table, Qt::Key_Down);
    EXPECT_EQ(table.currentRow(), 0);
    // The window has moved over other macros since the edit, so the title must have been read back
    // from its working copy.
    EXPECT_EQ(window->GetMacroTitle()->text(), "Out") << "macro A kept its edit";
    EXPECT_GT(InkOf(table), 300);

    QTest::mouseClick(window->GetOkButton(), Qt::LeftButton);
    const std::vector<SVMacroObject>& macros = script.Text().GetMacros();
    ASSERT_EQ(macros.size(), 20u);
    EXPECT_EQ(macros[0].GetName(), "Out");
    EXPECT_EQ(macros[0].GetElement(), "Transition");
    EXPECT_EQ(macros[1].GetText(), "CUT TO:");
    EXPECT_EQ(macros[1].GetElement(), "None");
    // The fixture set no codes; OK gives them out by position. The first row, Alt+1, gets 0111 and
    // the last, Alt+Shift+0, gets 1110.
    EXPECT_EQ(macros[0].GetShortcutCode(), "0111");
    EXPECT_EQ(macros[19].GetShortcutCode(), "1110");
}

TEST_F(SCMacrosWindowTest, CancelLeavesTheMacrosAndOtherCountsKeepTheirCodes)
{
    SCMacrosDialogController* window = SCMacrosDialogController::Show(script.Text(), &parent);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::keyClicks(window->GetMacroTitle(), "X");
    QTest::mouseClick(window->GetCancelButton(), Qt::LeftButton);
    // The typed letter reached the window's copy alone, so the text still has the old name.
    EXPECT_EQ(script.Text().GetMacros()[0].GetName(), "Fade");

    std::vector<SVMacroObject> three(3);
    // A code unlike those given out for twenty macros, so it would be noticed if OK wrote new
    // codes for a list of three.
    three[2].SetShortcutCode("100q");
    script.Text().SetMacros(three);
    // Shown anew because the macros were replaced after the first window had been cancelled; the
    // pointer to that window is not used again.
    window = SCMacrosDialogController::Show(script.Text(), &parent);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->GetMacroTable()->count(), 3);
    QTest::mouseClick(window->GetOkButton(), Qt::LeftButton);
    // With three macros OK leaves the codes as they were, whereas the list of twenty gets them by
    // position.
    EXPECT_EQ(script.Text().GetMacros()[2].GetShortcutCode(), "100q");
}

} // namespace
