/*
 * Drives a script note's popover with simulated keys, clicks and notifications, then checks what
 * reaches the note, the undo stack and the screen. Tests get a popover by asking the dialogs
 * manager to show a registered note, and what is typed goes into a copy of the note's body that is
 * saved when the popover closes. The second fixture builds on the first and adds a real spelling
 * engine and a decorator for the body editor. Dialog, collaboration, colour menu and spelling
 * factories are shared by the whole process, so a test or its TearDown resets what it installed.
 */
#include "model/notes/dialogs/NoteDialogFakes.h"
#include "model/spelling/SpellTestSupport.h"
#include "support/scoped/SVScopedTypingState.h"
#include "ui/textview/TextViewFixture.h"

#include "core/services/app/SVCollabFactory.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/SVScriptNoteRunsMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/notes/undo/CreateScriptNoteUndoObject.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/display/SCColorMenuMgr.h"
#include "ui/notes/SCScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteDialogFactory.h"
#include "ui/notes/SCScriptNoteDialogViewController.h"
#include "ui/notes/SCScriptNoteImages.h"
#include "ui/spelling/SCSpellingDecoration.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A script shown in its view with two notes (one anchored over "Bob", one at a point in the
// second action) and the desktop note dialogs installed.
class NotePopoverTest : public TextViewFixture {
protected:
    void SetUp() override
    {
        sv::ui::InstallScriptNoteDialogFactory();
        Show({{"SH", "INT. HOUSE - DAY"}, {"A", "Bob enters the hall."}, {"A", "Rain on the window."}});
        // As a script document does.
        InstallScriptNoteUndo(script->Script());
        // The range covers offsets 0 to 3 of the second paragraph, the word "Bob". The note below
        // has equal start and end, which makes it a point anchor: offset 5 of "Rain on the
        // window." lies just before "on".
        rangeNote = Register({script->ParagraphStart(1), script->ParagraphStart(1) + 3}, "Bob's entrance");
        pointNote = Register({script->ParagraphStart(2) + 5, script->ParagraphStart(2) + 5}, "Rain");
        Settle();
    }
    // The order matters: the dialog is closed through its manager first, then leftover popups,
    // then the widgets queued for deletion are destroyed, and the factory goes last. The popup
    // loop gives up after eight rounds, so a popup that refuses to close cannot hang the run.
    void TearDown() override
    {
        if (const auto dialog = Dialogs().GetCurrentDialog())
            dialog->Close(true, false);
        // No popup of this test stays up to take the next test's clicks.
        for (int left = 8; left > 0 && QApplication::activePopupWidget(); --left)
            QApplication::activePopupWidget()->close();
        // Objects released with deleteLater() wait for an event loop that a test does not return
        // to. Sending the deferred deletes here destroys them now and keeps them out of the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SVScriptNoteDialogFactory::Reset();
    }

    SVScriptNoteMgr& Notes() const { return *Text().GetScriptNoteMgr(); }
    SVScriptNoteDialogsMgr& Dialogs() const { return SVScriptNoteDialogsMgr::For(Notes()); }
    std::shared_ptr<SVScriptNote> Note(int id) const { return Notes().GetScriptNote(id); }
    // Adds a note to the manager and returns the id under which it was registered; the -1 given to
    // the constructor is just a placeholder. Both times are set 48 hours back, so a save made
    // during a test gets a strictly later modified time.
    int Register(const SVGenericRange<int>& anchor, const std::string& title)
    {
        auto note = std::make_shared<SVScriptNote>(-1);
        const SVScriptNote::Time when = SVScriptNote::Now() - boost::posix_time::hours(48);
        return Notes().RegisterScriptNote(note, anchor, note->GetRefID(), title, SVColor(), "", SVWriter(), when, when,
                                          false, SVUUID::Nil());
    }
    // The note's popover, shown through the dialogs manager.
    SCScriptNoteDialogViewController* Open(int id, bool isNew = false)
    {
        // The dialog is shown by the manager and not built directly, so the tests take the same
        // path through the installed factory as the program. Settle() then lets the pending events
        // of showing it run before a test looks at focus or geometry.
        Dialogs().ShowDialog(Note(id), false, isNew);
        Settle();
        // The shared pointer is a temporary here, so the raw pointer returned depends on the
        // manager still holding the dialog. Fetch it again after moving to another note. The
        // result is null when no dialog is current or it is of another type, hence the ASSERT_NE
        // after the calls.
        auto* dialog = dynamic_cast<SCScriptNoteDialogController*>(Dialogs().GetCurrentDialog().get());
        return dialog ? dialog->GetViewController() : nullptr;
    }
    static std::string BodyText(const SVGalleyText& body)
    {
        return body.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    }

    int rangeNote = -1;
    int pointNote = -1;
};

TEST_F(NotePopoverTest, ANewNoteFocusesTheBodyAndAnExistingOneNoField)
{
    Note(rangeNote)->GetBody()->SetText("He stops at the door.", sv::textinterface::range::DOCUMENT, false, false);
    // The same note is opened twice, so the flag passed to ShowDialog is the one thing that
    // differs and must account for the change in focus.
    for (const bool isNew : {true, false}) {
        SCScriptNoteDialogViewController* popover = Open(rangeNote, isNew);
        ASSERT_NE(popover, nullptr);
        ASSERT_TRUE(popover->IsShowingPopover());
        EXPECT_EQ(popover->GetPopover()->size(), QSize(280, 168));
        EXPECT_EQ(popover->GetPopover()->windowType(), Qt::Popup);
        EXPECT_EQ(popover->GetTitleField()->text(), "Bob's entrance");
        // The body's lines are as wide as its editor: the sentence takes one line.
        SCGalleyTextView* body = popover->GetBodyView();
        // The copy's page is laid out 4 units narrower than the editor. If the page kept another
        // width, lines would wrap at a place that does not match the visible editor.
        EXPECT_EQ(popover->GetBodyCopy()->GetPageRect().width, body->width() - 4);
        const QRect sentence = body->TextRectInView(0, popover->GetBodyCopy()->GetTextSize());
        // The first character's rectangle gives the height of one line. A sentence wrapped onto a
        // second line would be about twice as high, so staying below double proves that it fits on
        // one.
        EXPECT_LT(sentence.height(), 2 * body->TextRectInView(0, 1).height());
        QWidget* focus = QApplication::focusWidget();
        if (isNew) {
            EXPECT_EQ(focus, popover->GetBodyView());
        } else {
            EXPECT_NE(focus, popover->GetBodyView());
            EXPECT_NE(focus, popover->GetTitleField());
        }
        EXPECT_TRUE(popover->GetTitleField()->isEnabled() && !popover->GetTitleField()->isReadOnly());
        EXPECT_TRUE(popover->GetMenuButton()->isEnabled());
        // No Settle() follows, so the manager must have let go of the dialog by the time Close()
        // returns. This also leaves the way free for the second round to open the note again.
        Dialogs().GetCurrentDialog()->Close(true, false);
        EXPECT_FALSE(popover == nullptr);
        EXPECT_EQ(Dialogs().GetCurrentDialog(), nullptr) << "closing is synchronous";
    }
}

TEST_F(NotePopoverTest, ReturnOrTabInTheTitleMovesTheFocusToTheBodyAndTypesNothing)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCScriptNoteDialogViewController* popover = Open(rangeNote);
        ASSERT_NE(popover, nullptr);
        // Index 0 puts the focus in the title field, as the next assertion confirms. Opening an
        // existing note leaves the title without focus, so the key would otherwise not start from
        // there.
        popover->SetEditorToFirstResponder(0);
        ASSERT_EQ(QApplication::focusWidget(), popover->GetTitleField());
        QTest::keyClick(popover->GetTitleField(), key);
        EXPECT_EQ(QApplication::focusWidget(), popover->GetBodyView()) << key;
        // An unchanged title shows that the key was taken as a move and neither inserted a
        // character nor replaced selected text.
        EXPECT_EQ(popover->GetTitleField()->text(), "Bob's entrance");
        EXPECT_TRUE(popover->IsShowingPopover());
        Dialogs().GetCurrentDialog()->Close(true, false);
    }
}

TEST_F(NotePopoverTest, EscapeClosesAndPutsBackThePointAnchorsSelectionOnly)
{
    struct Case {
        const char* anchor;
        bool point;
    };
    for (const Case& shown : {Case{"point", true}, Case{"range", false}}) {
        const SVGenericRange<int> before{3, 3};
        // This must come before Open(), because it is the selection the point note has to bring
        // back. With the point note the caret returns to 3..3 on Escape; with the range note the
        // later selection, the four letters of "Rain", stays.
        Text().SetSelection(SVRangeSpec(before.start, before.end), false);
        SCScriptNoteDialogViewController* popover = Open(shown.point ? pointNote : rangeNote);
        ASSERT_NE(popover, nullptr);
        // What showing a note from the navigation does: its anchor selected.
        const SVGenericRange<int> moved{script->ParagraphStart(2), script->ParagraphStart(2) + 4};
        Text().SetSelection(SVRangeSpec(moved.start, moved.end), false);
        QTest::keyClick(popover->GetPopover(), Qt::Key_Escape);
        EXPECT_EQ(Dialogs().GetCurrentDialog(), nullptr) << shown.anchor;
        const SVGenericRange<int> now = Text().GetRange(sv::textinterface::range::SELECTION);
        const SVGenericRange<int> expected = shown.point ? before : moved;
        EXPECT_EQ(now.start, expected.start) << shown.anchor;
        EXPECT_EQ(now.end, expected.end) << shown.anchor;
    }
}

TEST_F(NotePopoverTest, EscapeInTheBodyClosesToo)
{
    SCScriptNoteDialogViewController* popover = Open(rangeNote, true);
    ASSERT_NE(popover, nullptr);
    // The key goes to the body editor, which has the focus in a new note, and not to the popup
    // itself as in the test above. The editor must therefore not swallow Escape.
    QTest::keyClick(popover->GetBodyView(), Qt::Key_Escape);
    EXPECT_EQ(Dialogs().GetCurrentDialog(), nullptr);
}

TEST_F(NotePopoverTest, EditsAreSavedWhenAClickElsewhereClosesThePopoverAndUndoPutsThemBack)
{
    // The note was registered with a default writer. Naming a current writer before the edit lets
    // the test see that saving stamps the note with whoever made the change.
    SVWriter::SetCurrentWriter("Ann", SVColor());
    const SVWriter ann = SVWriter::GetCurrentWriter();
    const std::shared_ptr<SVScriptNote> note = Note(rangeNote);
    const SVScriptNote::Time before = note->GetModified();
    const std::string bodyBefore = BodyText(*note->GetBody());
    SCScriptNoteDialogViewController* popover = Open(rangeNote, true);
    ASSERT_NE(popover, nullptr);
    ASSERT_NE(popover->GetBodyCopy(), note->GetBody()) << "the editor works on a copy";
    QTest::keyClicks(popover->GetBodyView(), "Slowly");
    Settle();
    // Compares the note's own body, not the editor's copy. Keystrokes must not reach the note one
    // by one, or the text would change before the popover closes.
    ASSERT_EQ(BodyText(*note->GetBody()), bodyBefore) << "nothing saved while typing";

    // A press outside the popup closes it.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    Settle();
    EXPECT_FALSE(popover != nullptr && Dialogs().GetCurrentDialog() != nullptr);
    // Closing has to do three things together: copy the text into the note, set its writer and
    // move its modified time forward. One undo must then be enough to bring the old body back.
    EXPECT_NE(BodyText(*note->GetBody()).find("Slowly"), std::string::npos);
    EXPECT_EQ(note->GetWriter().GetID(), ann.GetID());
    EXPECT_GT(note->GetModified(), before);
    ASSERT_TRUE(undo.manager.CanUndo());
    undo.manager.Undo();
    EXPECT_EQ(BodyText(*note->GetBody()), bodyBefore);
}

TEST_F(NotePopoverTest, WhatIsTypedInTheBodyOutlivesARefreshUntilTheNotesBodyItselfChanges)
{
    const std::shared_ptr<SVScriptNote> note = Note(rangeNote);
    SCScriptNoteDialogViewController* popover = Open(rangeNote, true);
    ASSERT_NE(popover, nullptr);
    QTest::keyClicks(popover->GetBodyView(), "Slowly");
    // Another change of the note refreshes the popover.
    note->SetColor(Text(), SVWriter::GetCurrentWriter(), SVColorMenuMgr::GetColorForID(1430));
    // The colour change refreshes the popover while unsaved text is in the editor. Replacing the
    // copy at each refresh would lose "Slowly", so the copy may be renewed when the note's body
    // differs, but not for other changes.
    EXPECT_NE(BodyText(*popover->GetBodyCopy()).find("Slowly"), std::string::npos);
    EXPECT_EQ(popover->GetColorPopup()->currentIndex(),
              SVColorMenuMgr::FindPaletteIndex(SVColorMenuMgr::GetColorForID(1430)));

    // The body changed under the popover (an undo, another writer): the editor shows it.
    auto other = std::make_unique<SVGalleyText>(*note->GetBody());
    // The new text is put into a separate copy and handed over through SetBody(), so the note sees
    // a real change of its body. Here the note's version wins and the unsaved typing is dropped.
    other->SetText("Quietly", sv::textinterface::range::DOCUMENT, false, false);
    note->SetBody(Text(), *other, SVWriter::GetCurrentWriter());
    EXPECT_EQ(BodyText(*popover->GetBodyCopy()), "Quietly");
}

TEST_F(NotePopoverTest, ATitleTypedIsSavedWhenTheScriptsWindowCloses)
{
    SCScriptNoteDialogViewController* popover = Open(rangeNote);
    ASSERT_NE(popover, nullptr);
    popover->SetEditorToFirstResponder(0);
    // Selecting the old title makes the typed text replace it; otherwise the two would be joined
    // and the comparison below would fail.
    popover->GetTitleField()->selectAll();
    QTest::keyClicks(popover->GetTitleField(), "Bob comes home");
    // The popover is not closed by the test. Closing the script's window has to end the dialog and
    // save the pending title while the note can still take it.
    window->close();
    Settle();
    EXPECT_EQ(Note(rangeNote)->GetName(), "Bob comes home");
    EXPECT_EQ(Dialogs().GetCurrentDialog(), nullptr);
}

TEST_F(NotePopoverTest, AnUnchangedCloseRecordsNothing)
{
    SCScriptNoteDialogViewController* popover = Open(rangeNote);
    ASSERT_NE(popover, nullptr);
    const SVScriptNote::Time before = Note(rangeNote)->GetModified();
    Dialogs().GetCurrentDialog()->Close(true, false);
    // This depends on the undo stack being empty at the start: registering the notes in SetUp must
    // leave no step on it, or CanUndo() would be true without any edit.
    EXPECT_FALSE(undo.manager.CanUndo());
    EXPECT_EQ(Note(rangeNote)->GetModified(), before);
}

TEST_F(NotePopoverTest, ThePlaceBesideTheAnchorStaysInsideTheAvailableArea)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize size(280, 168);
    struct Case {
        const char* where;
        QRect anchor;
        QPoint expected;
    };
    // The frame is 4 away from the flag and 1 inside the area. A flag at 400 with width 10 gives x
    // = 414, and its centre 404 less half of 168 gives y = 320. At x = 900 the right side would
    // start at 914 and end past 1000, so the frame goes left to 616. At y = 790 the centred top of
    // 710 would run past the bottom and is lifted to 631; at y = 0 it would be -80 and becomes 1.
    const Case cases[] = {
        {"middle: right of the flag, centred on it", {400, 400, 10, 10}, {400 + 10 + 4, 404 - 84}},
        {"right edge: left of the flag", {900, 400, 10, 10}, {900 - 4 - 280, 404 - 84}},
        {"bottom edge: lifted", {400, 790, 10, 10}, {414, 800 - 1 - 168}},
        {"top edge: lowered", {400, 0, 10, 10}, {414, 1}},
        {"left of the screen: pushed in", {-50, 400, 10, 10}, {1, 404 - 84}},
    };
    for (const Case& placed : cases) {
        const QRect frame = SCScriptNoteDialogViewController::PlaceBeside(placed.anchor, size, screen);
        EXPECT_EQ(frame.size(), size) << placed.where;
        EXPECT_EQ(frame.topLeft(), placed.expected) << placed.where;
        // The shrunken area runs from 1 to 998 across and from 1 to 798 down. The lifted frame
        // covers 631 to 798, so it just fits.
        EXPECT_TRUE(screen.adjusted(1, 1, -1, -1).contains(frame)) << placed.where;
    }
}

TEST_F(NotePopoverTest, APopoverNearTheScreensEdgeStaysOnTheScreen)
{
    const QRect available = window->screen()->availableGeometry();
    // The window's right part off the screen: the note's flag lies near the right edge.
    window->move(available.right() - 700, available.bottom() - 300);
    // The move has to take effect before the popover opens, since its place is worked out from
    // where the flag is on the screen.
    Settle();
    SCScriptNoteDialogViewController* popover = Open(pointNote);
    ASSERT_NE(popover, nullptr);
    ASSERT_TRUE(popover->IsShowingPopover());
    EXPECT_TRUE(available.contains(popover->GetPopover()->frameGeometry())) << popover->GetPopover()->frameGeometry().x();
}

TEST_F(NotePopoverTest, ANoteAnotherWriterHoldsOpensReadOnlyWithItsActionMenuOff)
{
    auto owned = std::make_unique<NoteLockSession>();
    owned->controller.users["ann-id"] = "Ann";
    // The factory takes ownership of the session, so the user table must be filled in before this
    // call. The id "ann-id" is turned into the name "Ann" shown in the popover's text.
    SVCollabFactory::GetInstance(std::move(owned));
    {
        NoteLockDelegate locks(Text());
        // The holder is set before the popover opens, so the read-only state must be there from
        // the start. The delegate lives in the inner block and is gone before the factory is
        // reset.
        locks.holders[rangeNote] = "ann-id";
        SCScriptNoteDialogViewController* popover = Open(rangeNote);
        ASSERT_NE(popover, nullptr);
        EXPECT_TRUE(popover->GetTitleField()->isReadOnly());
        EXPECT_FALSE(popover->GetBodyView()->isEnabled());
        for (QWidget* control : std::vector<QWidget*>{popover->GetTypePopup(), popover->GetColorPopup(),
                                                      popover->GetDeleteButton(), popover->GetMenuButton()})
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        // Moving to another note changes nothing in the held one, so this button stays usable
        // while the editing controls are off.
        EXPECT_TRUE(popover->GetNextButton()->isEnabled());
        EXPECT_FALSE(popover->GetCollabWriterField()->isHidden());
        EXPECT_EQ(popover->GetCollabWriterField()->text(), "Being edited by Ann");
        EXPECT_TRUE(popover->GetWriterField()->isHidden());
        EXPECT_TRUE(popover->GetTimeStampField()->isHidden());
        // Clicking delete anyway leaves the note.
        popover->GetDeleteButton()->click();
        // QAbstractButton::click() does nothing on a disabled button, so the note must still be
        // registered.
        EXPECT_NE(Note(rangeNote), nullptr);

        // A lock held by the current writer does not block editing. Changing the table alone does
        // not tell the popover, so the refresh below makes it read the holder again.
        locks.holders[rangeNote] = SVWriter::GetCurrentWriter().GetID();
        Dialogs().RefreshDialogForNote(rangeNote);
        EXPECT_FALSE(popover->GetTitleField()->isReadOnly());
        EXPECT_TRUE(popover->GetMenuButton()->isEnabled());
        Dialogs().GetCurrentDialog()->Close(true, false);
    }
    SVCollabFactory::Reset();
}

TEST_F(NotePopoverTest, DeleteAndNextGoThroughTheDialogsManager)
{
    SCScriptNoteDialogViewController* popover = Open(rangeNote);
    ASSERT_NE(popover, nullptr);
    popover->GetNextButton()->click();
    Settle();
    EXPECT_EQ(Dialogs().GetShownNoteID(), pointNote);
    // The shared pointer keeps the controller alive after the note is deleted and the manager
    // drops the dialog. Without it the IsShowing() check near the end would use a destroyed
    // object.
    const std::shared_ptr<SVScriptNoteDialogController> held = Dialogs().GetCurrentDialog();
    auto* shown = dynamic_cast<SCScriptNoteDialogController*>(held.get());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->IsShowing());
    EXPECT_EQ(shown->GetViewController()->GetTitleField()->text(), "Rain");

    shown->GetViewController()->GetDeleteButton()->click();
    Settle();
    EXPECT_EQ(Note(pointNote), nullptr);
    // The id -1 means that no note is shown: deleting the shown note closes its popover and does
    // not move on to the remaining one.
    EXPECT_EQ(Dialogs().GetShownNoteID(), -1);
    EXPECT_FALSE(shown->IsShowing());
    ASSERT_TRUE(undo.manager.CanUndo());
    undo.manager.Undo();
    EXPECT_NE(Note(pointNote), nullptr);
}

TEST_F(NotePopoverTest, ColourAndTypeMenusChangeTheNoteAndACancelledCustomColourKeepsIt)
{
    SCScriptNoteDialogViewController* popover = Open(rangeNote);
    ASSERT_NE(popover, nullptr);
    QComboBox* colors = popover->GetColorPopup();
    // The extra entry is the custom colour, which comes last, so its index is count() - 1.
    ASSERT_EQ(colors->count(), SVColorMenuMgr::GetPaletteCount() + 1);
    const int red = SVColorMenuMgr::FindPaletteIndex(SVColorMenuMgr::GetColorForID(1426));
    ASSERT_GE(red, 0);
    // Setting an index in code does not emit activated(), so the test emits the signal itself to
    // act as a user's choice. The popover then has to bring the current index into line, which the
    // check below confirms.
    colors->activated(red);
    EXPECT_EQ(Note(rangeNote)->GetColor(), SVColorMenuMgr::GetColorForID(1426));
    EXPECT_EQ(colors->currentIndex(), red);

    // The custom entry with the colour dialog cancelled.
    // (the presenter of the tests rejects the dialog)
    SVColorMenuMgrFactory::GetInstance(std::make_unique<SCColorMenuMgrFactory>());
    // A real choice moves the current index before activated() arrives, so the test does both.
    // After the cancelled dialog the popover must put the box back on the note's colour, or it
    // would go on showing the custom entry.
    colors->setCurrentIndex(colors->count() - 1);
    colors->activated(colors->count() - 1);
    EXPECT_EQ(Note(rangeNote)->GetColor(), SVColorMenuMgr::GetColorForID(1426));
    EXPECT_EQ(colors->currentIndex(), red);
    EXPECT_TRUE(popover->IsShowingPopover());
    SVColorMenuMgrFactory::Reset();

    Notes().AddTypeName("Plot");
    // The open popover filled its type list before "Plot" was added, so the list has to be rebuilt
    // before the new name can be found.
    popover->RefreshType();
    QComboBox* types = popover->GetTypePopup();
    ASSERT_GE(types->count(), 4);
    const int last = types->count() - 1;
    EXPECT_EQ(types->itemText(last).toStdString(), SVScriptNoteMgr::kNewType);
    const int plot = types->findText("Plot");
    ASSERT_GE(plot, 0);
    const std::string other = "Plot";
    types->setCurrentIndex(plot);
    types->activated(plot);
    EXPECT_EQ(SVScriptNoteMgr::GetTypeNameOrDefault(Note(rangeNote)->GetType()), other);
    EXPECT_EQ(types->currentText().toStdString(), other);

    // "New Type..." with its name dialog cancelled (the presenter of the tests rejects it).
    const int added = types->count() - 1;
    // The last entry is a command and not a type. Cancelling its dialog must leave the note's type
    // alone and return the box to "Plot".
    types->setCurrentIndex(added);
    types->activated(added);
    EXPECT_EQ(Note(rangeNote)->GetType(), other);
    EXPECT_EQ(types->currentText().toStdString(), other);
    EXPECT_TRUE(popover->IsShowingPopover());
}

TEST_F(NotePopoverTest, ScrollingWhenTheFlagHasGoneClosesThePopover)
{
    SCScriptNoteDialogViewController* popover = Open(pointNote);
    ASSERT_NE(popover, nullptr);
    SVNotificationCenter::GetInstance().PostNotification("Scroll Position Changed", nullptr);
    EXPECT_TRUE(popover->IsShowingPopover()) << "the popover follows its flag";
    // Takes away the note's run in the text but not the note, so the popover has no flag left to
    // follow. The first notification, sent with the flag in place, shows that scrolling alone does
    // not close it.
    Text().GetScriptNoteRunsMgr()->RemoveRun(pointNote);
    SVNotificationCenter::GetInstance().PostNotification("Scroll Position Changed", nullptr);
    EXPECT_EQ(Dialogs().GetCurrentDialog(), nullptr);
    EXPECT_NE(Note(pointNote), nullptr);
}

TEST_F(NotePopoverTest, TheImagesAreDrawnWithTheirHoverForms)
{
    for (const char* name : {"icns_Trash", "icns_TrashHover", "icns_Popover_Menu", "icns_Popover_Prev",
                             "icns_Popover_Prev_Highlight", "icns_Popover_Next", "icns_Popover_Next_Highlight"}) {
        const QImage image = SCScriptNoteImages::Named(name, Qt::blue).toImage();
        ASSERT_FALSE(image.isNull()) << name;
        // A pixmap can be valid and still fully transparent. Counting pixels with some alpha, and
        // asking for more than ten, proves that something was drawn.
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        EXPECT_GT(drawn, 10) << name;
    }
    // The suffixes are not interchangeable: the trash image has a "Hover" form and the arrows a
    // "_Highlight" form. An unknown name gives a null image and not a default one.
    EXPECT_TRUE(SCScriptNoteImages::Named("icns_Trash_Highlight", Qt::blue).isNull());
    EXPECT_TRUE(SCScriptNoteImages::Named("icns_Other", Qt::blue).isNull());
    EXPECT_NE(SCScriptNoteImages::Named("icns_Trash", Qt::blue).toImage(),
              SCScriptNoteImages::Named("icns_TrashHover", Qt::blue).toImage());
}

} // namespace

namespace {

// The popover as the application's launch installs it: the body editor checks its spelling as
// the writer types, with the real engine.
class NoteBodySpellingTest : public NotePopoverTest {
protected:
    // The base SetUp installs the factory without a decorator, so the second install must come
    // after it to take effect. The engine is set up first, before the script and its view are
    // made.
    void SetUp() override
    {
        spelltest::UseHunspell();
        NotePopoverTest::SetUp();
        sv::ui::InstallScriptNoteDialogFactory(&SCSpellingDecoration::DecorateNoteBody);
    }
    void TearDown() override
    {
        // The base closes the popover, and with it the checker of its body, before the engine that
        // the checker works with is reset.
        NotePopoverTest::TearDown();
        SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
    }
    static std::shared_ptr<SVAutoSpellChecker> BodyChecker(const SCScriptNoteDialogViewController& popover)
    {
        return popover.GetBodyView()->GetDisplayPane()->GetAutoSpellChecker();
    }
    // The body's marks once the writer has stopped typing and its checker has nothing left to do.
    std::string SettledBodyMarks(const SCScriptNoteDialogViewController& popover)
    {
        // Fires the checker's timer by hand until no work is left, so no test waits for real time.
        // Twenty rounds is the limit for a checker that does not finish. The texts "no checker"
        // and "no timer" match no expected marks, so a failed comparison shows the cause.
        const std::shared_ptr<SVAutoSpellChecker> checker = BodyChecker(popover);
        if (!checker)
            return "no checker";
        typing->NoteEvent(SVTypingState::kPlainEvent);
        for (int i = 0; i < 20 && checker->HasPendingWork(); ++i)
            if (!spelltest::FireTimerOf(*timers, checker.get()))
                return "no timer";
        const SVGalleyText& body = *popover.GetBodyCopy();
        return spelltest::Marks(body, 0, body.GetTextSize());
    }

    SVScopedTypingState typing;
};

} // namespace

TEST_F(NoteBodySpellingTest, TypedMisspellingsAreMarkedExactlyWhileCheckingAsYouTypeIsOn)
{
    struct Case {
        bool checkAsYouType;
        const char* marks;
    };
    // The marks have one character for each position in the text. "He wrod on." has 11: "wrod"
    // takes positions 3 to 6, which gives three dots, four tildes and four dots. With checking off
    // all 11 are dots.
    for (const Case& option : {Case{true, "...~~~~...."}, Case{false, "..........."}}) {
        GetSpellCheckEngine()->SetCheckAsYouType(option.checkAsYouType);
        SCScriptNoteDialogViewController* popover = Open(rangeNote, true);
        ASSERT_NE(popover, nullptr);
        QTest::keyClicks(popover->GetBodyView(), "He wrod on");
        QTest::keyClick(popover->GetBodyView(), Qt::Key_Period);
        Settle();
        ASSERT_EQ(BodyText(*popover->GetBodyCopy()), "He wrod on.");
        EXPECT_EQ(SettledBodyMarks(*popover), option.marks) << option.checkAsYouType;
        // The note's own body never carries the marks of the editor's copy.
        Dialogs().GetCurrentDialog()->Close(true, false);
        const SVGalleyText& saved = *Note(rangeNote)->GetBody();
        EXPECT_EQ(spelltest::Marks(saved, 0, saved.GetTextSize()), "...........");
        // The first round saved its sentence in the note. Emptying the body lets the second round
        // type into an empty editor and end with the same 11 characters.
        Note(rangeNote)->GetBody()->SetText("", sv::textinterface::range::DOCUMENT, false, false);
    }
    GetSpellCheckEngine()->SetCheckAsYouType(true);
}

TEST_F(NoteBodySpellingTest, AWordTheScriptIgnoresIsNotMarkedInTheBody)
{
    const std::shared_ptr<SVScriptNote> note = Note(rangeNote);
    note->GetBody()->SetText("Zorbly and Quandle wait.", sv::textinterface::range::DOCUMENT, false, false);
    const SVScriptNote::Time before = note->GetModified();
    // The writer chose "Ignore All" for the word in the script.
    SVGalleyTextSpellMgr scriptSpelling(script->Script().GetSharedText(), nullptr);
    // The word is ignored through the script's text and not through the note, so the body's
    // checker must consult the script's ignored words.
    scriptSpelling.IgnoreAll("Zorbly");
    SCScriptNoteDialogViewController* popover = Open(rangeNote);
    ASSERT_NE(popover, nullptr);
    // "Zorbly" at 0 to 5 stays unmarked, while "Quandle" at 11 to 17 is marked: 11 dots, 7 tildes
    // and 6 dots make the 24 characters. Nothing was typed, so text already in the note is checked
    // on opening.
    EXPECT_EQ(SettledBodyMarks(*popover), "...........~~~~~~~......");
    // Marks are no edit: closing changes nothing in the note.
    Dialogs().GetCurrentDialog()->Close(true, false);
    EXPECT_EQ(note->GetModified(), before);
    EXPECT_EQ(spelltest::Marks(*note->GetBody(), 0, note->GetBody()->GetTextSize()), std::string(24, '.'));
}

TEST_F(NoteBodySpellingTest, TheBodysCheckerFollowsTheCopyShownAndGoesWithThePopover)
{
    Note(pointNote)->GetBody()->SetText("The wrod.", sv::textinterface::range::DOCUMENT, false, false);
    SCScriptNoteDialogViewController* popover = Open(rangeNote);
    ASSERT_NE(popover, nullptr);
    // A weak pointer watches the checker without keeping it alive; a shared one would make the
    // expired() checks below fail.
    const std::weak_ptr<SVAutoSpellChecker> first = BodyChecker(*popover);
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(first.lock()->GetText(), popover->GetBodyCopy());

    // The next note's body is a new copy: a new checker over it, the old one gone.
    popover->GetNextButton()->click();
    Settle();
    auto* dialog = dynamic_cast<SCScriptNoteDialogController*>(Dialogs().GetCurrentDialog().get());
    ASSERT_NE(dialog, nullptr);
    // Moving on may bring another controller, so the popover is fetched again before its body and
    // checker are examined.
    popover = dialog->GetViewController();
    ASSERT_NE(popover, nullptr);
    ASSERT_EQ(BodyText(*popover->GetBodyCopy()), "The wrod.");
    EXPECT_TRUE(first.expired());
    // In "The wrod." the misspelling takes positions 4 to 7 of 9. The marks come from the checker
    // of the second copy, as the first one has already expired.
    EXPECT_EQ(SettledBodyMarks(*popover), "....~~~~.");
    const std::weak_ptr<SVAutoSpellChecker> second = BodyChecker(*popover);
    Dialogs().GetCurrentDialog()->Close(true, false);
    Settle();
    EXPECT_TRUE(second.expired());
}
