// Script notes in the running program: New Script Note shows the new note in its popover with the
// focus in the body, whose editor checks spelling as the writer types; typing into the body and
// closing the popover saves the body into the note, and Edit → Undo takes the edit back.
#include "ui/launch/LaunchTestSupport.h"

#include "support/scoped/SVTempFolder.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogController.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/notes/SCScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteDialogViewController.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace note_popover_launch {

constexpr int kNewScriptNoteCommand = 2400;
constexpr int kUndoCommand = 11;

// The ofstream is a temporary, so the file is flushed and closed at the end of this statement,
// before the path goes back to the test and the launch reads the script.
std::string HallScript(const SVTempFolder& folder) {
    const std::string path = folder.File("Hall.svx");
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n  <Content>\n"
                           "    <Paragraph Type=\"Action\">\n      <Text>The hall is empty.</Text>\n    </Paragraph>\n"
                           "  </Content>\n</Scrivora>\n";
    return path;
}

// Reads the whole body as the range from 0 to its size, so an untouched body gives an empty
// string. The note must have a body, since the pointer is dereferenced unchecked.
std::string BodyText(const SVScriptNote& note) {
    const SVGalleyText& body = *note.GetBody();
    return body.GetText(SVRangeSpec(0, body.GetTextSize()), 0, 0, 0, 0);
}

TEST(NotePopoverLaunchTest, ANewNoteOpensInItsPopoverWithASpellCheckedBodyThatIsSavedAndUndone) {
    const SVTempFolder folder;
    const std::string script = HallScript(folder);
    // The launch callback sets these and the expectations read them after RunLaunch returns. They
    // start false, so a callback that leaves early fails the checks it never reached.
    bool shown = false, bodyFocused = false, checked = false, saved = false, undone = false;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        SCNSDocument* document = launch.GetApp().GetDocumentController().FindDocumentForPath(script);
        auto* core = document ? dynamic_cast<SVSPDocument*>(document->GetSCDocument()->GetDocument()) : nullptr;
        if (!view || !core)
            return QCoreApplication::exit(2);
        // Qt gives a widget the keyboard focus only in the active window, so activation is awaited
        // before setFocus.
        view->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(view->window());
        view->setFocus();
        SVScriptNoteMgr& notes = *core->GetScript()->GetText()->GetScriptNoteMgr();
        SCCommandRoad& road = launch.GetApplication().GetCommandRoad();

        road.PerformCommandWithID(kNewScriptNoteCommand);
        SCScriptNoteDialogViewController* popover = nullptr;
        // Each poll looks the current dialog up anew, as the popover may appear some events after
        // the command. The pointer is set through the reference capture and is used below only
        // when the wait succeeded.
        shown = Await([&] {
            auto* dialog = dynamic_cast<SCScriptNoteDialogController*>(
                SVScriptNoteDialogsMgr::For(notes).GetCurrentDialog().get());
            popover = dialog ? dialog->GetViewController() : nullptr;
            return popover && popover->IsShowingPopover();
        });
        if (!shown)
            return launch.RequestQuit();
        SCGalleyTextView* body = popover->GetBodyView();
        // The focus is compared before any key is sent: keyClicks below goes straight to the body
        // view and would succeed with the focus elsewhere.
        bodyFocused = QApplication::focusWidget() == body;
        checked = body->GetDisplayPane()->GetAutoSpellChecker() != nullptr;
        // The shared pointer keeps the note readable after the dialog has closed and the edit has
        // been undone.
        const std::shared_ptr<SVScriptNote> note = SVScriptNoteDialogsMgr::For(notes).GetCurrentDialog()->GetNote();

        QTest::keyClicks(body, "Check the lamp");
        SVScriptNoteDialogsMgr::For(notes).GetCurrentDialog()->Close(true, false);
        saved = note && BodyText(*note) == "Check the lamp";

        // One command has to take back all 14 typed characters; an undo step for each key would
        // leave "Check the lam".
        road.PerformCommandWithID(kUndoCommand);
        // An empty body proves the undo only together with saved, which shows that the text was
        // there before.
        undone = note && BodyText(*note).empty();

        document->UpdateChangeCount(2);
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(bodyFocused);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(undone);
}

} // namespace note_popover_launch
