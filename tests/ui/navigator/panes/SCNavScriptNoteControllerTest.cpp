#include "ui/navigator/panels/NavigatorContentFixture.h"
#include "support/SVQtTry.h"

#include "core/services/documents/SVWriter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/scripttext/SVSPText.h"
#include "ui/navigator/panes/SCNavScriptNoteController.h"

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
