#include "ui/navigator/panels/NavigatorContentFixture.h"
#include "support/SVQtTry.h"

#include "core/services/documents/SVWriter.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/scripttext/SVSPText.h"
#include "ui/navigator/panels/SCNavDynamicPanel.h"
#include "ui/navigator/panes/SCNavScriptNoteController.h"
#include "ui/tables/SCDynamicTableView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The notes pane as the navigator makes it for a script-notes tab.
class SCNavScriptNoteControllerTest : public NavigatorContentFixture {
protected:
    SCNavScriptNoteControllerTest()
        : notes(SCNavAuxPaneRegistry::kScriptNotes, [this] {
              auto pane = std::make_shared<SCNavScriptNoteController>();
              made = pane;
              return pane;
          })
    {
    }

    int AddNote(navigatortest::ScriptWindow& window, int at, std::string title)
    {
        SVSPText& text = *window.Script().GetText();
        text.SetSelection(SVRangeSpec(at, at + 2), false);
        SVScriptNoteMgr& manager = *window.Script().GetScriptNoteMgr();
        const int id = manager.InsertScriptNote(false, -1);
        EXPECT_NE(id, -1);
        manager.GetScriptNote(id)->SetTitle(text, title, SVWriter::GetCurrentWriter());
        return id;
    }

    SCNavAuxPaneRegistry::Scoped notes;
    std::weak_ptr<SCNavScriptNoteController> made;
};

} // namespace

// The script-notes tab makes the pane over the script's first note. The writer renames the note
// in the name field (saved at Return, one step that undo takes back), and Delete removes the note
// on screen, after which the pane shows the other one.
TEST_F(SCNavScriptNoteControllerTest, ANoteIsRenamedAndDeletedFromThePane)
{
    navigatortest::ScriptWindow window(navigatortest::ThreeScenes());
    const int first = AddNote(window, 5, "Kitchen note");
    const int second = AddNote(window, 40, "Garden note");
    SVScriptNoteMgr& manager = *window.Script().GetScriptNoteMgr();
    Open(window);
    AddFromMenu(2);
    TypeTitle("Notes");
    const std::shared_ptr<SCNavScriptNoteController> pane = made.lock();
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(content->GetAuxiliaryView(), static_cast<SVNavBottomPaneController*>(pane.get()));
    QWidget* view = pane->GetView();
    view->resize(420, 200);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));

    EXPECT_EQ(pane->NameField()->text().toStdString(), "Kitchen note");
    EXPECT_EQ(pane->TypePopup()->currentText().toStdString(), "None");
    EXPECT_EQ(pane->TypePopup()->itemText(pane->TypePopup()->count() - 1).toStdString(), "New Type...");
    EXPECT_TRUE(pane->NameField()->isEnabled());
    const QImage before = pane->NameField()->grab().toImage();

    pane->NameField()->setFocus();
    pane->NameField()->selectAll();
    QTest::keyClicks(pane->NameField(), "Soup on the stove");
    QTest::keyClick(pane->NameField(), Qt::Key_Return);
    EXPECT_EQ(manager.GetScriptNote(first)->GetName(), "Soup on the stove");
    EXPECT_NE(pane->NameField()->grab().toImage(), before);
    window.document.Document().GetUndoMgr()->Undo();
    EXPECT_EQ(manager.GetScriptNote(first)->GetName(), "Kitchen note");

    pane->RefreshData();
    pane->UpdateButtons();
    ASSERT_TRUE(pane->DeleteButton()->isEnabled());
    QTest::mouseClick(pane->DeleteButton(), Qt::LeftButton);
    EXPECT_EQ(manager.GetScriptNote(first), nullptr);
    ASSERT_NE(manager.GetScriptNote(second), nullptr);
    QTRY_COMPARE(pane->NameField()->text().toStdString(), std::string("Garden note"));
}

// On a script-notes tab the note button opens the pane under the table, where the window shows it;
// the choice is stored with the tab. The pane follows the note the script selects, and a second
// click closes it again.
TEST_F(SCNavScriptNoteControllerTest, TheNoteButtonShowsThePaneUnderTheNotesTable)
{
    navigatortest::ScriptWindow window(navigatortest::ThreeScenes());
    AddNote(window, 5, "Kitchen note");
    const int second = AddNote(window, 40, "Garden note");
    Open(window);
    controller->resize(640, 560);
    ASSERT_FALSE(Tool(SCNavigatorViewController::kScriptNotePaneTag)->isVisible()) << "not on a scenes tab";
    AddFromMenu(2);
    TypeTitle("Notes");
    ASSERT_FALSE(content->HasAuxiliaryView());
    QToolButton* button = Tool(SCNavigatorViewController::kScriptNotePaneTag);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->toolTip().toStdString(), "Script Note Panel");
    const auto storedKind = [&] {
        for (const SVTableSettings& record : Records(window.Script()))
            if (record.mSelected)
                return static_cast<int>(record.mAuxView);
        return -1;
    };
    const QImage closed = controller->grab().toImage();

    ClickTool(SCNavigatorViewController::kScriptNotePaneTag);
    const std::shared_ptr<SCNavScriptNoteController> pane = made.lock();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(content->HasAuxiliaryView());
    EXPECT_EQ(content->GetAuxiliaryView(), static_cast<SVNavBottomPaneController*>(pane.get()));
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(storedKind(), 4);
    QLineEdit* name = pane->NameField();
    QTRY_VERIFY(name->isVisible());
    EXPECT_TRUE(controller->isAncestorOf(name));
    EXPECT_GT(name->mapTo(controller, QPoint()).y(), content->CurrentPanel()->GetTableView().mapTo(controller, QPoint()).y());
    EXPECT_EQ(name->text().toStdString(), "Kitchen note");
    // Where the name field sits the window draws the pane, no longer what it showed before.
    const QRect field(name->mapTo(controller, QPoint()), name->size());
    const auto shownField = [&] { return controller->grab().toImage().copy(field); };
    QTRY_VERIFY(shownField() != closed.copy(field));
    const QImage kitchen = shownField();

    // The caret moves into the other note: the pane shows it.
    const SVSelectScriptNoteMessage select(second);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&select, nullptr));
    QTRY_COMPARE(name->text().toStdString(), std::string("Garden note"));
    QTRY_VERIFY(shownField() != kitchen);

    // The scenes tab shows no notes pane; back on the notes tab the pane opens again.
    ClickTab(0);
    EXPECT_FALSE(button->isVisible());
    ClickTab(1);
    const std::shared_ptr<SCNavScriptNoteController> again = made.lock();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(content->GetAuxiliaryView(), static_cast<SVNavBottomPaneController*>(again.get()));
    EXPECT_TRUE(button->isChecked());
    QTRY_VERIFY(again->NameField()->isVisible());
    const QImage shown = controller->grab().toImage().copy(field);

    ClickTool(SCNavigatorViewController::kScriptNotePaneTag);
    EXPECT_FALSE(content->HasAuxiliaryView());
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(storedKind(), 0);
    QTRY_VERIFY(controller->grab().toImage().copy(field) != shown);
}
