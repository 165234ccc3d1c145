#include "ui/documents/DocumentWindowsTest.h"

#include "core/services/documents/SVDocument.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteDialogsHooks.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogFactory.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/scripttext/SVSPText.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/notes/SCScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteDialogFactory.h"
#include "ui/notes/SCScriptNoteDialogViewController.h"
#include "ui/windows/SCSPWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>
#include <string>

namespace {

constexpr int kUndoItem = 11;

// A script opened into the program's script window with its menus, a note anchored over its
// first word, and the desktop note dialogs installed as the launch installs them.
class NotePopoverWindowTest : public DocumentWindowsTest {
protected:
    NotePopoverWindowTest() { sv::ui::InstallScriptNoteDialogFactory(); }
    ~NotePopoverWindowTest() override { SVScriptNoteDialogFactory::Reset(); }

    static std::string BodyText(const SVScriptNote& note)
    {
        return note.GetBody()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    }
    // A press and release at a point of the view, through its window as the system delivers it.
    static void ClickInView(SCGalleyTextView& view, const QPoint& point)
    {
        QTest::mouseClick(view.window()->windowHandle(), Qt::LeftButton, {}, view.mapTo(view.window(), point));
        Settle();
    }
};

} // namespace

TEST_F(NotePopoverWindowTest, ANoteIsOpenedFromItsFlagEditedClosedAndUndoneFromTheEditMenuByItsName)
{
    SCNSDocument* document = OpenScript("noted.svx", "Bob enters the hall.");
    auto* window = dynamic_cast<SCSPWindow*>(WindowObjectOf(document));
    ASSERT_NE(window, nullptr);
    SVSPText* text = window->GetSPText();
    ASSERT_NE(text, nullptr);
    auto* view = QtWindowOf(document)->findChild<SCGalleyTextView*>();
    ASSERT_NE(view, nullptr);
    SVScriptNoteMgr& notes = *text->GetScriptNoteMgr();
    // The script document gave its notes their dialogs.
    auto* installed = dynamic_cast<SVScriptNoteDialogsMgr*>(notes.GetDialogsHooks().get());
    ASSERT_NE(installed, nullptr);
    SVScriptNoteDialogsMgr& dialogs = *installed;
    auto made = std::make_shared<SVScriptNote>(-1);
    const SVScriptNote::Time when = SVScriptNote::Now();
    const int id = notes.RegisterScriptNote(made, {0, 3}, made->GetRefID(), "Entrance", SVColor(), "", SVWriter(),
                                            when, when, false, SVUUID::Nil());
    const std::shared_ptr<SVScriptNote> note = notes.GetScriptNote(id);
    ASSERT_NE(note, nullptr);
    text->InvalidateView();
    Settle();
    const std::string before = BodyText(*note);

    // Clicking the note's flag in the script opens its popover.
    const SVGenericRect<int> flag = notes.GetAnchorRect(note.get());
    ASSERT_GT(flag.width, 0);
    ClickInView(*view, QPoint(flag.x + flag.width / 2, flag.y + flag.height / 2));
    ASSERT_EQ(dialogs.GetShownNoteID(), id);
    const std::shared_ptr<SVScriptNoteDialogController> shown = dialogs.GetCurrentDialog();
    auto* dialog = dynamic_cast<SCScriptNoteDialogController*>(shown.get());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsShowing());
    SCScriptNoteDialogViewController& popover = *dialog->GetViewController();
    EXPECT_EQ(popover.GetScriptView(), view);
    EXPECT_EQ(popover.GetTitleField()->text(), "Entrance");

    // Edited, then closed by a click back in the script.
    dialog->FocusEditor(true);
    QTest::keyClicks(popover.GetBodyView(), "Slowly");
    ClickInView(*view, QPoint(view->width() / 2, view->height() - 20));
    EXPECT_FALSE(dialog->IsShowing());
    EXPECT_EQ(dialogs.GetCurrentDialog(), nullptr);
    EXPECT_NE(BodyText(*note).find("Slowly"), std::string::npos);
    EXPECT_TRUE(CoreOf(document)->IsModified());

    // Edit ▸ Undo carries the step's name and puts the body back.
    QMenu* edit = sv::ui::menus::FindMenu(QtWindowOf(document)->menuBar(), sv::ui::menus::kEditMenu);
    ASSERT_NE(edit, nullptr);
    Q_EMIT edit->aboutToShow();
    QAction* undo = road.GetRegistry().Find(kUndoItem);
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->isEnabled());
    const std::string title = undo->text().toStdString();
    EXPECT_EQ(title, CoreOf(document)->GetUndoTitle());
    EXPECT_NE(title.find("Note"), std::string::npos) << title;
    undo->trigger();
    Settle();
    EXPECT_EQ(BodyText(*note), before);
    // The undo reopened the note's popover, showing the body put back.
    ASSERT_EQ(dialogs.GetShownNoteID(), id);
    auto* reopened = dynamic_cast<SCScriptNoteDialogController*>(dialogs.GetCurrentDialog().get());
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(reopened->IsShowing());
    EXPECT_EQ(reopened->GetViewController()->GetBodyCopy()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0),
              before);
    reopened->Close(true, false);
    EXPECT_EQ(BodyText(*note), before) << "closing the reopened popover saves nothing back";
}
