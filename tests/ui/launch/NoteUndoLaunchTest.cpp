// Undo and redo through a script note in the running program, as a writer presses the keys: a new
// note gets a body, a title and a colour in its popover, the writer goes on in the script, then
// Ctrl+Z all the way back to the opened script and Ctrl+Shift+Z all the way forward again, the
// note coming back whole. The Undo item names what it takes back.
#include "ui/launch/LaunchTestSupport.h"

#include "support/SVShortcutClick.h"
#include "support/scoped/SVTempFolder.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogController.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/notes/SCScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteDialogViewController.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace note_undo_launch {

constexpr int kNewScriptNoteCommand = 2400;
constexpr int kUndoCommand = 11;

std::string HallScript(const SVTempFolder& folder) {
    return WriteScript(folder.File("Hall.svx"), {{"Action", "The hall is empty."}});
}

std::string TextOf(const SVGalleyText& text) { return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0); }

// What a person sees of the script and its notes: the text, then each note's title, colour and body.
std::string Look(SVSPText& text) {
    std::string look = TextOf(text);
    for (const std::shared_ptr<SVScriptNote>& note : text.GetScriptNoteMgr()->GetScriptNotes()) {
        const SVColor& color = note->GetColor();
        look += " | " + note->GetName() + " #" + std::to_string(color.GetRed()) + "." +
                std::to_string(color.GetGreen()) + "." + std::to_string(color.GetBlue()) + " " +
                (note->GetBody() ? TextOf(*note->GetBody()) : std::string());
    }
    return look;
}

// Presses the shortcut where the focus is for as long as the document has a step to take back
// (to do again); answers the presses and the step titles before each.
struct Presses {
    int count = 0;
    std::vector<std::string> titles;
};
Presses PressAll(SVUndoMgr& steps, bool redo) {
    Presses presses;
    for (int guard = 0; guard < 30 && (redo ? steps.CanRedo() : steps.CanUndo()); ++guard) {
        presses.titles.push_back(redo ? steps.GetRedoTitle() : steps.GetUndoTitle());
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        ClickShortcut(focus, Qt::Key_Z, redo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        // The popover hands its keys on after the current event.
        QApplication::processEvents();
        QApplication::processEvents();
        ++presses.count;
    }
    return presses;
}

TEST(NoteUndoLaunchTest, CtrlZTakesEverythingBackThroughANoteAndRedoBringsTheNoteBackWhole) {
    const SVTempFolder folder;
    const std::string script = HallScript(folder);
    std::string start, edited, undone, redone, typedTitle, menuTitle;
    Presses undo, redo;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        SCNSDocument* document = launch.GetApp().GetDocumentController().FindDocumentForPath(script);
        auto* core = document ? dynamic_cast<SVSPDocument*>(document->GetSCDocument()->GetDocument()) : nullptr;
        if (!view || !core)
            return QCoreApplication::exit(2);
        FocusScriptView(*view);
        SVSPText& text = *core->GetScript()->GetText();
        SVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
        SCCommandRoad& road = launch.GetApplication().GetCommandRoad();
        text.SetSelection(SVRangeSpec(4, 4), true);
        start = Look(text);

        road.PerformCommandWithID(kNewScriptNoteCommand);
        SCScriptNoteDialogViewController* popover = nullptr;
        if (!Await([&] {
                auto* dialog = dynamic_cast<SCScriptNoteDialogController*>(
                    SVScriptNoteDialogsMgr::For(notes).GetCurrentDialog().get());
                popover = dialog ? dialog->GetViewController() : nullptr;
                return popover && popover->IsShowingPopover();
            }))
            return launch.RequestQuit();
        QTest::keyClicks(popover->GetBodyView(), "Check the wiring.");
        popover->GetTitleField()->setFocus();
        QTest::keyClicks(popover->GetTitleField(), "Lamp must work");
        QTest::keyClick(popover->GetTitleField(), Qt::Key_Tab);
        QComboBox* colors = popover->GetColorPopup();
        colors->setCurrentIndex(2);
        Q_EMIT colors->activated(2);
        typedTitle = notes.GetScriptNotes().empty() ? "" : notes.GetScriptNotes().front()->GetName();
        SVScriptNoteDialogsMgr::For(notes).GetCurrentDialog()->Close(true, false);

        view->window()->activateWindow();
        view->setFocus();
        text.SetSelection(SVRangeSpec(text.GetTextSize(), text.GetTextSize()), true);
        QTest::keyClicks(view, " Lights out.");
        edited = Look(text);
        QAction* undoItem = road.GetRegistry().Find(kUndoCommand);
        if (road.ValidateAction(undoItem))
            menuTitle = undoItem->text().toStdString();

        undo = PressAll(*core, false);
        undone = Look(text);
        redo = PressAll(*core, true);
        redone = Look(text);

        if (const auto dialog = SVScriptNoteDialogsMgr::For(notes).GetCurrentDialog())
            dialog->Close(false, false);
        document->UpdateChangeCount(2);
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(typedTitle, "Lamp must work");
    EXPECT_NE(edited.find("Lights out. | Lamp must work #"), std::string::npos) << edited;
    EXPECT_NE(edited.find(" Check the wiring."), std::string::npos) << edited;
    // One press a step, both ways.
    EXPECT_EQ(undone, start) << undo.count << " presses";
    EXPECT_EQ(redone, edited) << redo.count << " presses";
    EXPECT_EQ(redo.count, undo.count);
    EXPECT_EQ(menuTitle, "Undo Typing");
    ASSERT_FALSE(undo.titles.empty());
    EXPECT_EQ(undo.titles.front(), "Undo Typing");
    EXPECT_EQ(undo.titles.back(), "Undo Insert Note");
    ASSERT_FALSE(redo.titles.empty());
    EXPECT_EQ(redo.titles.front(), "Redo Insert Note");
    EXPECT_EQ(redo.titles.back(), "Redo Typing");
}

} // namespace note_undo_launch
