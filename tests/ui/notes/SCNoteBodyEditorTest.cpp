/*
 * Types, clicks and pastes in the body editor of a note's popover and checks the stored text, the
 * style bits, the clipboard and the undo steps. The fixture shows a two-paragraph script and
 * registers one note on it; Open() then opens the popover and keeps a pointer to it. The helpers
 * that read or select the body go through that pointer, so a test has to call Open() first and
 * check its result. The clipboard, the dialog factory and the link opener are shared by the whole
 * process, so what a test installs there has to be taken back before the next one runs.
 */
#include "model/notes/dialogs/NoteDialogFakes.h"
#include "support/fakes/SVPickingContextMenus.h"
#include "ui/textview/TextViewFixture.h"

#include "core/services/documents/SVWriter.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/notes/undo/CreateScriptNoteUndoObject.h"
#include "core/kernel/SVFourCharCode.h"
#include "model/exchange/export/SVExchangeExports.h"
#include "model/exchange/import/SVRichTextClipboard.h"
#include "model/exchange/rtf/SVRTFReader.h"
#include "platform/display/SCClipboard.h"
#include "ui/fields/SCNoteBodyEditor.h"
#include "ui/notes/SCScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteDialogFactory.h"
#include "ui/notes/SCScriptNoteDialogViewController.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace range = sv::textinterface::range;

// Bits of the style word that StyleAt() returns. The tests also use 2 for italics and 4 for
// underline.
constexpr std::uint64_t kBold = 1;
// Changes how the text is shown, not the stored characters.
constexpr std::uint64_t kAllCaps = 0x8000;

// A script with one note, whose popover is opened as a new note (its body focused).
class NoteBodyEditorTest : public TextViewFixture {
protected:
    // The clipboard and the dialog factory are in place before the script is shown and before a
    // popover can be opened.
    void SetUp() override {
        // The desktop's clipboard, as the launch installs it.
        sv::platform::InstallClipboard();
        SVClipboardImp::GetInstance(std::make_unique<SCClipboard>());
        sv::ui::InstallScriptNoteDialogFactory();
        Show({{"SH", "INT. HOUSE - DAY"}, {"A", "Bob enters the hall."}});
        InstallScriptNoteUndo(script->Script());
        // The note is made with -1; the id that counts is the one registering returns, kept in
        // noteID and used to find the note again.
        auto made = std::make_shared<SVScriptNote>(-1);
        const SVScriptNote::Time when = SVScriptNote::Now() - boost::posix_time::hours(2);
        // The note is attached to the first three characters of the second paragraph, the word
        // "Bob".
        noteID = Notes().RegisterScriptNote(made, {script->ParagraphStart(1), script->ParagraphStart(1) + 3},
                                            made->GetRefID(), "Entrance", SVColor(), "", SVWriter(), when, when, false,
                                            SVUUID::Nil());
        Settle();
    }
    // Takes things down from the outside in: the dialog, leftover popups, widgets waiting to be
    // deleted, and last the shared factory and clipboard. The popup loop gives up after eight
    // rounds, so a popup that refuses to close can't hang the run.
    void TearDown() override {
        if (const auto dialog = Dialogs().GetCurrentDialog())
            dialog->Close(true, false);
        // No popup of this test stays up to take the next test's clicks.
        for (int left = 8; left > 0 && QApplication::activePopupWidget(); --left)
            QApplication::activePopupWidget()->close();
        // Closed widgets may still be waiting in deleteLater(). They are deleted here, while the
        // factory and the clipboard still stand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SVScriptNoteDialogFactory::Reset();
        SVClipboardImp::SetCreator(nullptr);
        SVClipboardImp::Reset();
    }
    SVScriptNoteMgr& Notes() const { return *Text().GetScriptNoteMgr(); }
    SVScriptNoteDialogsMgr& Dialogs() const { return SVScriptNoteDialogsMgr::For(Notes()); }
    std::shared_ptr<SVScriptNote> Note() const { return Notes().GetScriptNote(noteID); }
    // The popover's body editor, focused.
    SCNoteBodyEditor* Open() {
        Dialogs().ShowDialog(Note(), false, true);
        Settle();
        // Each step that fails leaves null for the next, so a missing dialog or a body of another
        // type comes back as nullptr and ends in the test's ASSERT_NE, not in a crash here.
        auto* dialog = dynamic_cast<SCScriptNoteDialogController*>(Dialogs().GetCurrentDialog().get());
        popover = dialog ? dialog->GetViewController() : nullptr;
        auto* editor = popover ? dynamic_cast<SCNoteBodyEditor*>(popover->GetBodyView()) : nullptr;
        if (editor)
            editor->setFocus();
        return editor;
    }
    // Dereferences the popover, so it may be called only after Open() has succeeded.
    SVGalleyText& Body() const { return *popover->GetBodyCopy(); }
    // Gives the characters as they were typed. With 1 as the second argument, GetText gives them
    // as shown, for example in capitals.
    std::string BodyText() const { return Body().GetText(range::DOCUMENT, 0, 0, 0, 0); }
    // Asks for the range of one character, so a mixed style around it can't blur the answer.
    std::uint64_t StyleAt(int offset) const { return Body().GetFontDesc(SVRangeSpec(offset, offset + 1)).GetStyle(); }
    void Select(int start, int end) const { Body().SetSelection(SVRangeSpec(start, end), true); }
    // Pixels darker than the half grey in the editor's grab.
    static int DarkPixels(const QImage& shot) {
        int dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    }

    // -1 until SetUp has registered the note.
    int noteID = -1;
    // Null until Open() sets it. The dialog controller provides it, and it isn't deleted here.
    SCScriptNoteDialogViewController* popover = nullptr;
};

// Covers both ways to set a style: over a selection, where existing characters change, and at a
// bare caret, where just the characters typed next take it.
TEST_F(NoteBodyEditorTest, StylesTurnOnByTheirKeysForTheSelectionAndAsTheTypingStyleAndReturnStartsPlain) {
    SCNoteBodyEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Plain words");
    Settle();
    // Kept as the measure for the bold text: the same words must give more dark pixels once they
    // are bold.
    const QImage plain = editor->grab().toImage();
    // The whole body turns bold.
    Select(0, Body().GetTextSize());
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    Settle();
    // Checked character by character, so a style that stops short of either end is noticed.
    for (int at = 0; at < Body().GetTextSize(); ++at)
        EXPECT_NE(StyleAt(at) & kBold, 0u) << at;
    // 402 is the number of the Bold command, the same one the context menu runs.
    EXPECT_TRUE(editor->IsStyleOn(402));
    EXPECT_GT(DarkPixels(editor->grab().toImage()), DarkPixels(plain)) << "bold strokes are heavier";
    // The same key again takes the style off.
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(StyleAt(0) & kBold, 0u);

    // At the caret: the typing style; Return starts a plain line.
    Select(Body().GetTextSize(), Body().GetTextSize());
    // Nothing is selected, so no existing character changes; the style waits for the next typing.
    QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClicks(editor, "ab");
    // Where the "a" of "ab" lies: after the 11 characters of "Plain words" the size is 13, and 13
    // - 2 = 11.
    const int typed = Body().GetTextSize() - 2;
    EXPECT_NE(StyleAt(typed) & 2, 0u) << "typed in italics";
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "c");
    Settle();
    // The last character is the "c" typed after Return, which must not have inherited the italics.
    EXPECT_EQ(StyleAt(Body().GetTextSize() - 1) & 2, 0u) << "the new line starts plain";
    EXPECT_NE(BodyText().find("ab"), std::string::npos);
    EXPECT_EQ(BodyText().substr(BodyText().size() - 1), "c");
}

TEST_F(NoteBodyEditorTest, AllCapsAndClearStylesKeepTheTypedCaseAndUndoBringsTheStyleBack) {
    SCNoteBodyEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Mixed Case");
    // "Mixed Case" is 5 + 1 + 4 = 10 characters, so the whole body is selected.
    Select(0, 10);
    QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
    // Underline goes on top of the capitals, so that Clear Styles has two styles to remove and
    // undo has two to bring back.
    QTest::keyClick(editor, Qt::Key_U, Qt::ControlModifier);
    Settle();
    EXPECT_NE(StyleAt(3) & kAllCaps, 0u);
    // 1906 stands for the capitals and 404 for underline; both must be on together.
    EXPECT_TRUE(editor->IsStyleOn(1906));
    EXPECT_TRUE(editor->IsStyleOn(404));
    EXPECT_EQ(BodyText(), "Mixed Case") << "the characters keep their case";
    EXPECT_EQ(Body().GetText(range::DOCUMENT, 1, 0, 0, 0), "MIXED CASE") << "shown in capitals";

    QTest::keyClick(editor, Qt::Key_T, Qt::ControlModifier); // Clear Styles
    Settle();
    // The mask 0x8000 | 4 tests both bits at once, so either one left over fails.
    EXPECT_EQ(StyleAt(3) & (kAllCaps | 4), 0u);
    EXPECT_EQ(BodyText(), "Mixed Case");
    // The undo belongs to the body. It is checked before the key is sent, so a missing manager is
    // told apart from a key that does nothing.
    ASSERT_NE(Body().GetUndoMgr(), nullptr);
    ASSERT_TRUE(Body().GetUndoMgr()->CanUndo());
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    // A single undo must bring back both styles, as Clear Styles took them in one step.
    EXPECT_NE(StyleAt(3) & kAllCaps, 0u) << "undo restores the capitals Clear Styles took";
    EXPECT_NE(StyleAt(3) & 4, 0u);
    EXPECT_EQ(BodyText(), "Mixed Case");
}

TEST_F(NoteBodyEditorTest, TabLeavesTheBodyAndTypesNothing) {
    SCNoteBodyEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Note");
    ASSERT_TRUE(editor->hasFocus());
    // Tab has to move the focus on and must not be typed into the body as a character.
    QTest::keyClick(editor, Qt::Key_Tab);
    Settle();
    EXPECT_FALSE(editor->hasFocus());
    EXPECT_EQ(BodyText(), "Note");
    // The Tab before moved the focus away, so it is given back before the other direction is
    // tried.
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
    // Backwards, the title field comes before the body.
    EXPECT_EQ(QApplication::focusWidget(), popover->GetTitleField());
    EXPECT_EQ(BodyText(), "Note");
}

TEST_F(NoteBodyEditorTest, AnEmptyBodyShowsThePlaceholderInGreyUntilSomethingIsTyped) {
    SCNoteBodyEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    // Counts neutral grey pixels near 0xA4 (164): a difference below 24 lets through 141 to 187,
    // so black text and a white background are left out.
    const auto greyPixels = [](const QImage& shot) {
        int grey = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                grey += std::abs(pixel.red() - 0xA4) < 24 && pixel.red() == pixel.green() && pixel.green() == pixel.blue();
            }
        return grey;
    };
    ASSERT_EQ(BodyText(), "");
    EXPECT_TRUE(editor->IsPlaceholderShown());
    EXPECT_GT(greyPixels(editor->grab().toImage()), 20);
    QTest::keyClicks(editor, "x");
    Settle();
    EXPECT_FALSE(editor->IsPlaceholderShown());
    // A few are allowed, since the smoothed edges of the typed "x" can be grey as well.
    EXPECT_LT(greyPixels(editor->grab().toImage()), 5);
}

TEST_F(NoteBodyEditorTest, TheContextMenuOffersTheEditingItemsAndTheStyleMenuAndRunsTheChosenStyle) {
    SCNoteBodyEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "first second");
    Settle();
    // Gives the Paste item something to paste when the menu is built.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    SVPickingContextMenus menus;
    // Set before the click, because the menu is answered while it is being shown.
    menus.choice = 402;
    // "second" starts at offset 6, so the character at 7 is its "e", well inside the word.
    const QRect second = editor->TextRectInView(7, 8);
    QTest::mouseClick(editor, Qt::RightButton, {}, second.center());
    Settle();
    ASSERT_EQ(menus.menusShown, 1);
    const std::vector<std::string> titles = menus.Titles();
    // Further items may follow, so just the first five are compared, and the size is checked
    // before they are taken.
    ASSERT_GE(titles.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(titles.begin(), titles.begin() + 5)),
              (std::vector<std::string>{"Cut", "Copy", "Paste", "-", "Style>"}));
    // 5002 is the number of the Style submenu, whose entries are then read from its children.
    const SVContextMenuItem::Ptr style = menus.Find(5002);
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(SVPickingContextMenus::Titles(style->GetChildren()),
              (std::vector<std::string>{"Bold", "Italic", "Underline", "Strikeout", "ALL CAPS", "-", "Clear Styles"}));
    // The word clicked was selected first, and the chosen style went over it.
    EXPECT_EQ(Body().GetRange(range::SELECTION), SVGenericRange<int>(6, 12));
    // Offset 8 lies in "second" and offset 2 in "first", so the style went over the clicked word
    // and not over the whole body.
    EXPECT_NE(StyleAt(8) & kBold, 0u);
    EXPECT_EQ(StyleAt(2) & kBold, 0u);
    // Checked as the selection's style the next time.
    menus.choice = 0;
    // With 0 nothing is chosen. The menu is opened again just to read its check marks for the word
    // that is now bold.
    QTest::mouseClick(editor, Qt::RightButton, {}, second.center());
    EXPECT_TRUE(menus.Find(402)->IsChecked());
    EXPECT_FALSE(menus.Find(403)->IsChecked());
}

TEST_F(NoteBodyEditorTest, CopyPutsTheSelectionOnTheClipboardAsScriptTextRtfAndPlainText) {
    // Comes before the copy, which needs the exports for its rich text form.
    sv::exchange::InstallExports();
    SCNoteBodyEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "copied words");
    // Offsets 0 to 6, end excluded, are "copied".
    Select(0, 6);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("copied"));
    EXPECT_TRUE(data->hasFormat(SCClipboard::ToMimeType(sv::pasteboard::kScrap))) << "the program's script text";
    const QByteArray rtf = data->data(SCClipboard::ToMimeType(sv::pasteboard::kRichText));
    ASSERT_FALSE(rtf.isEmpty());
    // The RTF is read back with the program's own reader, so the test compares its text and not
    // its exact codes.
    EXPECT_EQ(SVRTFReader::PlainText(rtf.toStdString()), "copied");
    // "words" lies at 7 to 12. The space before it isn't selected, so it stays behind after the
    // cut.
    Select(7, 12);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(BodyText(), "copied ");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("words"));
}

TEST_F(NoteBodyEditorTest, APasteOfSeveralLinesStartsOnANewLineAndALinkPastesAsItsAddress) {
    SCNoteBodyEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Start");
    // The clipboard text doesn't begin with a line break, so the break found after "Start" has to
    // come from the paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    Settle();
    const std::string text = BodyText();
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text.substr(0, 5), "Start");
    EXPECT_NE(text.find("one"), std::string::npos) << text;
    // "Start" takes up 0 to 4, so position 5 is the first character that was pasted; either kind
    // of line break will do. If nothing came after it, text[5] would be the null at the string's
    // end and the check would fail.
    EXPECT_TRUE(text[5] == '\r' || text[5] == '\n') << "the paste starts on a line of its own: " << text;

    // The clipboard takes ownership in setMimeData(), so the object isn't deleted here. The same
    // goes for the RTF below.
    auto* link = new QMimeData;
    link->setUrls({QUrl(QStringLiteral("https://example.org/page"))});
    QGuiApplication::clipboard()->setMimeData(link);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    Settle();
    EXPECT_NE(BodyText().find("https://example.org/page"), std::string::npos) << BodyText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://example.org/page"))
        << "the address stays on the clipboard as plain text";

    // RTF through the program's reader: a link shows its address, not its title.
    sv::exchange::InstallRichTextConversions();
    auto* rich = new QMimeData;
    // Just RTF is offered, without a plain text form, so the paste has to go through the reader.
    // The field's instruction holds the address and its result the title "Site", so the expected
    // text is the address followed by " end".
    rich->setData(QStringLiteral("text/rtf"),
                  QByteArray("{\\rtf1\\ansi {\\field{\\*\\fldinst{HYPERLINK \"https://example.org/rtf\"}}"
                             "{\\fldrslt{Site}}} end}"));
    QGuiApplication::clipboard()->setMimeData(rich);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    Settle();
    EXPECT_NE(BodyText().find("https://example.org/rtf end"), std::string::npos) << BodyText();
    EXPECT_EQ(BodyText().find("Site"), std::string::npos) << BodyText();
}

TEST_F(NoteBodyEditorTest, ACtrlClickOpensOnlyWebAndMailAddresses) {
    SCNoteBodyEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    std::vector<QUrl> opened;
    // The opener is shared by all editors and holds a reference to the local list, so it must be
    // removed before this test returns.
    SCNoteBodyEditor::SetLinkOpener([&opened](const QUrl& url) { opened.push_back(url); });
    struct Case {
        const char* address;
        bool opens;
    };
    for (const Case& c : {Case{"https://example.org/a", true}, Case{"http://example.org", true},
                          Case{"mailto:ann@example.org", true}, Case{"javascript:alert(1)", false},
                          Case{"file:///etc/passwd", false}, Case{"ftp://example.org", false},
                          Case{"httpx://example.org", false}, Case{"https://", false}})
        EXPECT_EQ(editor->OpenAddress(QString::fromLatin1(c.address)), c.opens) << c.address;
    // The accepted addresses above may have reached the opener, so the list starts empty for the
    // clicks.
    opened.clear();
    QTest::keyClicks(editor, "see https://example.org/x now");
    Settle();
    // The address begins at offset 4 and is 21 characters long, up to 25. Offset 10 is its first
    // slash, so the click lands inside it.
    const QRect address = editor->TextRectInView(10, 11);
    QTest::mouseClick(editor, Qt::LeftButton, {}, address.center());
    EXPECT_TRUE(opened.empty()) << "a plain click edits";
    QTest::mouseClick(editor, Qt::LeftButton, Qt::ControlModifier, address.center());
    // Removed before the ASSERT, which could leave the test early and let the opener outlive the
    // list it refers to.
    SCNoteBodyEditor::SetLinkOpener(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("https://example.org/x")));
}

TEST_F(NoteBodyEditorTest, EndingANoteEditKeepsTheScriptsOwnUndoSteps) {
    // A script edit before the note is opened.
    const std::string before = Text().GetText(range::DOCUMENT, 0, 0, 0, 0);
    // Puts the script's caret at the start of its second paragraph. The key below goes to the
    // script's view and not to a note, which gives the script an undo step of its own.
    Text().SetSelection(SVRangeSpec(script->ParagraphStart(1)), true);
    QTest::keyClicks(view, "X");
    Settle();
    ASSERT_TRUE(undo.manager.CanUndo());
    SCNoteBodyEditor* editor = Open();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Body");
    // Typing and a style change both happen in the body, so there is more than one edit to fold
    // into a single step of the script.
    QTest::keyClick(editor, Qt::Key_B, Qt::ControlModifier);
    // Closing the popover ends the note's edit; the script's undo steps are counted after that.
    Dialogs().GetCurrentDialog()->Close(true, false);
    Settle();
    // The note's edit is one step of the script; under it the script's own typing is still there.
    ASSERT_TRUE(undo.manager.CanUndo());
    // The first undo takes back the note's edit and the second the typed "X", after which the
    // script's text must equal the copy taken at the start.
    undo.manager.Undo();
    ASSERT_TRUE(undo.manager.CanUndo()) << "the script's own step survived the note's editing";
    undo.manager.Undo();
    EXPECT_EQ(Text().GetText(range::DOCUMENT, 0, 0, 0, 0), before);
}

} // namespace
