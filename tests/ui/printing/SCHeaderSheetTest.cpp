/*
 * Drives the sheet that edits a header, a footer and their page options with key presses and mouse
 * clicks, then checks what reached the header manager, the saved file or an exported PDF. A test
 * opens a script in a window, opens the sheet on it, edits the sheet's own copies of the texts and
 * ends with OK, which writes them back, or with Cancel, which does not. The fixture holds raw
 * pointers to the current document that OpenScript sets again for each script. The sheet is
 * deleted through a posted event, so tests that expect it gone first have deferred deletes
 * delivered.
 */
#include "ui/printing/SCHeaderSheet.h"

#include "core/files/SVFileSpec.h"
#include "core/services/print/SVPDFFactory.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/GalleyTestFonts.h"
#include "core/kernel/SVFourCharCode.h"
#include "model/ScriptBuilder.h"
#include "model/commands/SVPasteCommand.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/scripttext/SVSPText.h"
#include "platform/print/SCPDFFactory.h"
#include "platform/undo/SCUndoManager.h"
#include "support/SVShortcutClick.h"
#include "support/SVPdfPageTexts.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "ui/app/SCSPDocument.h"
#include "ui/documents/DocumentWindowsTest.h"
#include "ui/printing/SCHeaderFooterViewController.h"
#include "ui/printing/SCHeaderSheetDialogController.h"
#include "ui/windows/titlepage/SCTitlePageDlg.h"
#include "ui/windows/titlepage/SCTitlePageWindowController.h"

#include <QAction>
#include <QImage>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kHeaderAndFooter = 1301;
constexpr int kTitlePage = 1304;

std::string TextOf(const SVGalleyText& text) { return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0); }

// A script of a heading and the pages of one-line Action paragraphs, in the document format as
// the builder's script saves it.
std::string ScriptOfPages(int pages) {
    std::vector<ScriptRow> rows{{"SH", "INT. STATION - NIGHT"}};
    // Fifty paragraphs stand for a page, so 3 gives 150 of them; the real page count depends on
    // the layout, and tests check for a minimum.
    for (int i = 0; i < pages * 50; ++i)
        rows.push_back({"A", "Line " + std::to_string(i) + " of the waiting."});
    SVFakePlatformDocument built(std::make_unique<SVSPDocument>());
    auto& document = static_cast<SVSPDocument&>(*built.GetDocument());
    document.SetScript(ScriptBuilder(rows).ReleaseScript());
    // The builder document ends with this function; the saved text is what the tests open.
    return SVSPXMLDocument(document).SaveToString();
}

// What a sheet's OK or Cancel may change, read from the script.
struct Stored {
    std::string header;
    std::string footer;
    SVHeaderDialog::Options options;
    bool modified = false;
    // Compares the texts, the options and the modified flag together, so one comparison covers all
    // that a Cancel must leave alone.
    bool operator==(const Stored&) const = default;
};

// A script in its window, the header and footer sheet opened on it as the menu item opens it.
class SCHeaderSheetTest : public DocumentWindowsTest {
protected:
    // Runs once, before the first fixture of the suite is constructed, so the fonts are there
    // before any text is laid out.
    static void SetUpTestSuite() { ASSERT_TRUE(GalleyTestFonts::Load()); }
    SCHeaderSheetTest() {
        SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
        SVPrintAreaInfo().ForgetPaperRect();
    }
    ~SCHeaderSheetTest() override {
        // The opener is set program-wide; an empty one keeps a test's opener from outlasting its
        // fixture.
        SCTitlePageWindowController::SetHeaderSheetOpener({});
        SVPDFFactory::Reset();
    }

    // A failed assertion only leaves this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test before the pointers are used.
    void OpenScript(int pages = 1) {
        document = OpenActive("script.svx", ScriptOfPages(pages));
        platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        ASSERT_NE(platform, nullptr);
        script = platform->GetSPDocument();
        // Cleared last, so that a modified flag seen later comes from what the test did.
        script->SetModified(false);
    }
    SVSPText& Text() const { return *script->GetScriptText(); }
    SVHeaderMgr& Headers() const { return Text().GetHeaderMgr(); }
    // The sheet on the script's window, shown.
    QPointer<SCHeaderSheetDialogController> Open(bool titlePage = false) {
        // The guarded pointer turns null when the sheet is deleted, which is how tests see that it
        // has ended.
        QPointer<SCHeaderSheetDialogController> sheet =
            SCHeaderSheet::Open(QtWindowOf(document), script, Text(), titlePage);
        // The result of the wait is dropped on purpose: the test goes on even if the exposure is
        // not reported in time.
        if (sheet)
            (void)QTest::qWaitForWindowExposed(sheet);
        Settle();
        return sheet;
    }
    Stored Read() const {
        SVHeaderDialog::Options options;
        options.drawHeader = Headers().IsHeaderVisible();
        options.headerOnFirstPage = Headers().GetHeaderFirstPage();
        options.drawFooter = Headers().IsFooterVisible();
        options.footerOnFirstPage = Headers().GetFooterFirstPage();
        // The manager stores one less than the number shown: a stored 4 is read here as first page
        // 5.
        options.firstPage = Headers().GetStartingPage() + 1;
        return {TextOf(Headers().GetHeaderTextRef()), TextOf(Headers().GetFooterTextRef()), options,
                script->IsModified()};
    }
    // Index 0 is the header, 1 the footer and 2 the options.
    static void ShowTab(SCHeaderSheetDialogController& sheet, int index) {
        sheet.GetMultiPanelView()->setCurrentIndex(index);
        Settle();
    }
    // Types into the editor's text at its end.
    static void TypeInto(SCHeaderFooterViewController& editor, const QString& keys) {
        SCGalleyTextView* view = editor.GetTextView();
        SVGalleyText* text = editor.GetGalleyText();
        // The caret is set through the text while the keys go to the view, so the typing lands at
        // the end wherever the caret was.
        text->SetSelection(SVRangeSpec(text->GetTextSize()), false);
        QTest::keyClicks(view, keys);
        Settle();
    }
    // Empties the editor's text as the writer does: all selected, then Delete.
    static void Empty(SCHeaderFooterViewController& editor) {
        SVGalleyText* text = editor.GetGalleyText();
        text->SetSelection(SVRangeSpec(0, text->GetTextSize()), false);
        // With everything selected, one Backspace removes the whole text, fields included.
        QTest::keyClick(editor.GetTextView(), Qt::Key_Backspace);
        Settle();
    }
    template <class Widget>
    static Widget* Control(SCHeaderSheetDialogController& sheet, const char* name) {
        // Gives null for an unknown name or another widget type; callers use the result unchecked,
        // so the names must match the sheet's.
        return sheet.findChild<Widget*>(QString::fromUtf8(name));
    }
    static void Click(SCHeaderSheetDialogController& sheet, const char* button) {
        QTest::mouseClick(Control<QPushButton>(sheet, button), Qt::LeftButton);
        Settle();
    }

    // Not owned here, and stale once the document's window has closed.
    SCNSDocument* document = nullptr;
    SCSPDocument* platform = nullptr;
    SVSPDocument* script = nullptr;
};

} // namespace

TEST_F(SCHeaderSheetTest, AnEmptiedHeaderIsStoredAsOneSpace) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    QPointer<SCHeaderSheetDialogController> sheet = Open();
    ASSERT_NE(sheet, nullptr);
    Empty(*sheet->GetHeaderEditor());
    // The sheet's own text really is empty; the single space appears when OK writes it to the
    // script.
    ASSERT_EQ(sheet->GetDialog()->GetHeaderText()->GetTextSize(), 0);
    Click(*sheet, "okButton");
    // Delivers the sheet's deferred delete now; without it the guarded pointer could still be set
    // at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(TextOf(Headers().GetHeaderTextRef()), " ");
    EXPECT_TRUE(script->IsModified());
}

// Cancel and Escape leave the texts, the options and the modified state as they were.
TEST_F(SCHeaderSheetTest, CancelLeavesTheScriptAsItWas) {
    for (const bool escape : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(OpenScript());
        // Read before the sheet opens, so a change made by merely opening it would be caught too.
        const Stored before = Read();
        QPointer<SCHeaderSheetDialogController> sheet = Open();
        ASSERT_NE(sheet, nullptr);
        TypeInto(*sheet->GetHeaderEditor(), QStringLiteral("NEW"));
        ShowTab(*sheet, 1);
        Empty(*sheet->GetFooterEditor());
        ShowTab(*sheet, 2);
        // With the header and footer already edited, changing the boxes and the number leaves
        // every tab with something that Cancel must drop.
        Control<QCheckBox>(*sheet, "showFooter")->click();
        Control<QCheckBox>(*sheet, "showHeader")->click();
        QLineEdit* start = Control<QLineEdit>(*sheet, "startPage");
        start->selectAll();
        QTest::keyClicks(start, QStringLiteral("7"));
        // The key goes to the number field, which has no use for Escape, so it has to travel up to
        // the sheet to end it.
        if (escape)
            QTest::keyClick(start, Qt::Key_Escape);
        else
            Click(*sheet, "cancelButton");
        Settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(sheet, nullptr) << escape;
        EXPECT_TRUE(Read() == before) << escape;
        // Closes this round's document, so the second way of cancelling starts from a fresh
        // script.
        controller->CloseWithoutSaving(*document);
        Settle();
    }
}

// The document window closing while the sheet is up (its document going with it) or merely
// hiding ends the sheet as a Cancel: nothing is written, and nothing is left that would write.
TEST_F(SCHeaderSheetTest, ASheetWhoseWindowClosesEndsAsCancel) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    QPointer<SCHeaderSheetDialogController> sheet = Open();
    ASSERT_NE(sheet, nullptr);
    TypeInto(*sheet->GetHeaderEditor(), QStringLiteral("GONE"));
    // The fixture's document pointers are not used after this, since the document goes with its
    // window.
    QtWindowOf(document)->close();
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet, nullptr);

    // A window that closes without going: the sheet ends when the close has run.
    QWidget window;
    // A plain widget without delete-on-close is only hidden by close(), so this document outlives
    // the sheet and can be read afterwards.
    window.show();
    SVFakePlatformDocument held(std::make_unique<SVSPDocument>());
    auto& other = static_cast<SVSPDocument&>(*held.GetDocument());
    other.SetScript(ScriptBuilder(std::vector<ScriptRow>{{"A", "Alone."}}).ReleaseScript());
    other.SetModified(false);
    // Kept to show below that the typed "GONE" did not reach the document.
    const std::string header = TextOf(other.GetScriptText()->GetHeaderMgr().GetHeaderTextRef());
    sheet = SCHeaderSheet::Open(&window, &other, *other.GetScriptText(), false);
    ASSERT_NE(sheet, nullptr);
    TypeInto(*sheet->GetHeaderEditor(), QStringLiteral("GONE"));
    window.close();
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet, nullptr);
    EXPECT_EQ(TextOf(other.GetScriptText()->GetHeaderMgr().GetHeaderTextRef()), header);
    EXPECT_FALSE(other.IsModified());
}

TEST_F(SCHeaderSheetTest, UndoActsOnTheShownTabAndASwitchEmptiesTheHistory) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    QPointer<SCHeaderSheetDialogController> sheet = Open();
    ASSERT_NE(sheet, nullptr);
    SCHeaderSheet& dialog = *sheet->GetDialog();
    SCUndoManager& undo = *sheet->WindowWillReturnUndoManager();
    const std::string header = TextOf(*dialog.GetHeaderText());
    const std::string footer = TextOf(*dialog.GetFooterText());

    TypeInto(*sheet->GetHeaderEditor(), QStringLiteral("ABC"));
    ASSERT_EQ(TextOf(*dialog.GetHeaderText()), header + "ABC");
    ASSERT_TRUE(undo.CanUndo());
    // The window's Undo action, with its shortcut, is there for the typing.
    QAction* undoAction = nullptr;
    // Found by its shortcut, so the test does not depend on the action's title or position.
    for (QAction* action : sheet->actions())
        if (action->shortcut() == QKeySequence(QKeySequence::Undo))
            undoAction = action;
    ASSERT_NE(undoAction, nullptr);
    EXPECT_TRUE(undoAction->isEnabled());
    // Typing may be recorded as one step or several, so undo runs until nothing is left.
    while (undo.CanUndo())
        undo.Undo();
    EXPECT_EQ(TextOf(*dialog.GetHeaderText()), header);
    EXPECT_TRUE(undo.CanRedo());
    undo.Redo();
    // One redo may bring back just part of the typing, so this asks for a difference from the
    // start and not for the full "ABC".
    EXPECT_NE(TextOf(*dialog.GetHeaderText()), header);

    // The footer tab starts with nothing to undo; its undo leaves the header's typing alone.
    ShowTab(*sheet, 1);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_FALSE(undo.CanRedo());
    // Taken after the redo, as the state that undoing in the footer must not touch.
    const std::string typedHeader = TextOf(*dialog.GetHeaderText());
    TypeInto(*sheet->GetFooterEditor(), QStringLiteral("XYZ"));
    ASSERT_EQ(TextOf(*dialog.GetFooterText()), footer + "XYZ");
    while (undo.CanUndo())
        undo.Undo();
    EXPECT_EQ(TextOf(*dialog.GetFooterText()), footer);
    EXPECT_EQ(TextOf(*dialog.GetHeaderText()), typedHeader);

    // Leaves a step in the history, so that the switch back to the header has something to drop.
    TypeInto(*sheet->GetFooterEditor(), QStringLiteral("Q"));
    ShowTab(*sheet, 0);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(dialog.GetSelectedTabText(), dialog.GetHeaderText().get());
    ShowTab(*sheet, 2);
    // The options tab has no text of its own, so there is none to act on.
    EXPECT_EQ(dialog.GetSelectedTabText(), nullptr);
    sheet->Cancel();
}

// Each button inserts its field with the placeholder into the tab's text, one undo step each.
TEST_F(SCHeaderSheetTest, AFieldButtonInsertsItsFieldAsOneUndoStep) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    QPointer<SCHeaderSheetDialogController> sheet = Open();
    ASSERT_NE(sheet, nullptr);
    SCHeaderSheet& dialog = *sheet->GetDialog();
    ShowTab(*sheet, 1);
    SCHeaderFooterViewController& editor = *sheet->GetFooterEditor();
    SVGalleyText& footer = *dialog.GetFooterText();
    // In the order of the field kinds, which count from 1: kind 3 is looked up at index 2, "Scene
    // #".
    const std::vector<std::string> placeholders{"Page #", "Date", "Scene #", "Label", "Active Revision",
                                                "Collated Revisions", "File Name"};
    for (int kind = 1; kind <= 7; ++kind) {
        const std::string before = TextOf(footer);
        // With the caret at the start, the new field lands at offset 0, where the checks below
        // look for it.
        footer.SetSelection(SVRangeSpec(0), false);
        const std::size_t steps = dialog.GetUndoCount();
        QTest::mouseClick(editor.GetFieldButton(kind), Qt::LeftButton);
        Settle();
        EXPECT_EQ(dialog.GetUndoCount(), steps + 1) << kind;
        const SVEmbeddedRef field = footer.GetEmbeddedRef(0);
        ASSERT_NE(footer.GetEmbedRecordAt(0), nullptr) << kind;
        const SVEmbeddedHeaderObject object(footer.GetEmbedRecordAt(0));
        EXPECT_EQ(object.GetFieldType(), kind);
        EXPECT_EQ(object.GetLabel(), placeholders[static_cast<std::size_t>(kind - 1)]);
        dialog.Undo();
        // One undo has to bring back the exact earlier text, so the field and its placeholder
        // belong to the same step.
        EXPECT_EQ(TextOf(footer), before) << kind;
        // Puts the field back, so the next kind is inserted in front of the fields already there.
        dialog.Redo();
    }
    sheet->Cancel();
}

// In title-page mode the scene, label and revision fields and the first page number are not
// offered.
TEST_F(SCHeaderSheetTest, TitlePageModeOffersThePageDateAndFileNameOnly) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    for (const bool titlePage : {false, true}) {
        QPointer<SCHeaderSheetDialogController> sheet = Open(titlePage);
        ASSERT_NE(sheet, nullptr);
        ShowTab(*sheet, 0);
        for (SCHeaderFooterViewController* editor : {sheet->GetHeaderEditor(), sheet->GetFooterEditor()}) {
            for (int kind = 1; kind <= 7; ++kind) {
                // Kinds 1, 2 and 7 are the page, date and file name fields; outside title-page
                // mode all seven are offered.
                const bool offered = !titlePage || kind == 1 || kind == 2 || kind == 7;
                // Asks isHidden and not isVisible, because the buttons on the tab that is not in
                // front are invisible even when they are offered.
                EXPECT_EQ(!editor->GetFieldButton(kind)->isHidden(), offered) << titlePage << kind;
            }
        }
        // The options tab must be in front here, as isVisible is false for controls on a tab that
        // is not shown.
        ShowTab(*sheet, 2);
        EXPECT_EQ(Control<QLineEdit>(*sheet, "startPage")->isVisible(), !titlePage);
        EXPECT_EQ(Control<QLabel>(*sheet, "startPageLabel")->isVisible(), !titlePage);
        sheet->Cancel();
        // Lets the cancelled sheet finish before the next one opens on the same window.
        Settle();
    }
}

TEST_F(SCHeaderSheetTest, TheFirstPageBoxesFollowTheirShowBoxes) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    // Set before the sheet opens, since the boxes take their first state from the manager; one is
    // on and one off, so both directions are tried.
    Headers().SetHeaderVisible(true);
    Headers().SetFooterVisible(false);
    QPointer<SCHeaderSheetDialogController> sheet = Open();
    ASSERT_NE(sheet, nullptr);
    ShowTab(*sheet, 2);
    struct Pair {
        const char* show;
        const char* firstPage;
        bool shown;
    };
    for (const Pair& pair : {Pair{"showHeader", "showHeaderFirstPage", true},
                             Pair{"showFooter", "showFooterFirstPage", false}}) {
        QCheckBox* show = Control<QCheckBox>(*sheet, pair.show);
        QCheckBox* firstPage = Control<QCheckBox>(*sheet, pair.firstPage);
        EXPECT_EQ(show->isChecked(), pair.shown) << pair.show;
        EXPECT_EQ(firstPage->isEnabled(), pair.shown) << pair.show;
        // Clicks near the left edge at mid-height, where the check mark is, because the middle of
        // a wide box may lie outside its clickable part.
        QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(4, show->height() / 2));
        EXPECT_EQ(firstPage->isEnabled(), !pair.shown) << pair.show;
        // The second click returns the box to its first state, so the confirmed part below starts
        // from known values.
        QTest::mouseClick(show, Qt::LeftButton, {}, QPoint(4, show->height() / 2));
        EXPECT_EQ(firstPage->isEnabled(), pair.shown) << pair.show;
    }
    // Confirmed, the boxes' states are the header manager's.
    Control<QCheckBox>(*sheet, "showFooter")->click();
    // The two first-page values differ, so a header and footer mixed up on the way to the manager
    // would fail.
    Control<QCheckBox>(*sheet, "showFooterFirstPage")->setChecked(false);
    Control<QCheckBox>(*sheet, "showHeaderFirstPage")->setChecked(true);
    Click(*sheet, "okButton");
    EXPECT_TRUE(Headers().IsHeaderVisible());
    EXPECT_TRUE(Headers().GetHeaderFirstPage());
    EXPECT_TRUE(Headers().IsFooterVisible());
    EXPECT_FALSE(Headers().GetFooterFirstPage());
}

// The first page's number as typed; a field left empty (or holding no number) keeps the number
// the script had instead of numbering it from 0.
TEST_F(SCHeaderSheetTest, AnEmptyFirstPageNumberKeepsTheNumberTheScriptHad) {
    struct Case {
        const char* typed;
        int firstPage;
    };
    // The script starts at 5. Nothing typed, or a lone minus sign, keeps that 5; "0" and "-3"
    // count as numbers; "x9" ends as 9, the letter having no effect.
    for (const Case& c : {Case{"", 5}, Case{"12", 12}, Case{"0", 0}, Case{"-", 5}, Case{"-3", -3}, Case{"x9", 9}}) {
        ASSERT_NO_FATAL_FAILURE(OpenScript());
        // Stored one lower than shown, so the field opens with "5".
        Headers().SetStartingPage(4);
        QPointer<SCHeaderSheetDialogController> sheet = Open();
        ASSERT_NE(sheet, nullptr);
        ShowTab(*sheet, 2);
        QLineEdit* start = Control<QLineEdit>(*sheet, "startPage");
        EXPECT_EQ(start->text().toStdString(), "5");
        start->selectAll();
        // Empties the field explicitly, because typing an empty string would leave the old number
        // in place for the first case.
        QTest::keyClick(start, Qt::Key_Backspace);
        QTest::keyClicks(start, QString::fromUtf8(c.typed));
        Click(*sheet, "okButton");
        EXPECT_EQ(Headers().GetStartingPage() + 1, c.firstPage) << c.typed;
        // The number worked out for the first page must agree: 12 typed is stored as 11 and comes
        // back as 12 for index 0.
        EXPECT_EQ(Headers().PageNumberForIndex(0), c.firstPage) << c.typed;
        controller->CloseWithoutSaving(*document);
        Settle();
    }
    EXPECT_EQ(SVHeaderDialog::FirstPageFromField("", 5), 5);
    // Eleven nines do not fit a 32-bit int, so the earlier number is kept here as well.
    EXPECT_EQ(SVHeaderDialog::FirstPageFromField("99999999999", 5), 5);
}

// The editing texts take what a text takes from the clipboard but rich text, which a plain text
// otherwise takes.
TEST_F(SCHeaderSheetTest, TheTextsTakeNoRichTextFromTheClipboard) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    QPointer<SCHeaderSheetDialogController> sheet = Open();
    ASSERT_NE(sheet, nullptr);
    using namespace sv::pasteboard;
    const SVGalleyText plain;
    // A text built on its own does accept rich text, so the refusal below comes from how the sheet
    // sets up its texts.
    ASSERT_TRUE(SVPasteCommand::Accepts(plain, kRichText));
    for (const std::shared_ptr<SVGalleyText>& text :
         {sheet->GetDialog()->GetHeaderText(), sheet->GetDialog()->GetFooterText()}) {
        EXPECT_FALSE(SVPasteCommand::Accepts(*text, kRichText));
        // The other types are still accepted, so the refusal is limited to rich text.
        for (const SVFourCharCode* type : {&kPlainText, &kScrap, &kScrapEmbedded, &kFileNames})
            EXPECT_TRUE(SVPasteCommand::Accepts(*text, *type)) << type->GetText();
    }
    sheet->Cancel();
}

// Every command that reaches the sheet is disabled; the editors disable the ruler (titled after
// it) and the zoom commands and leave the rest to the text view.
TEST_F(SCHeaderSheetTest, TheSheetsCommandsAreDisabled) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    QPointer<SCHeaderSheetDialogController> sheet = Open();
    ASSERT_NE(sheet, nullptr);
    // 1301 is the header and footer command itself, disabled like the others while the sheet is
    // up.
    for (const int id : {5, 9, 11, 1301}) {
        std::shared_ptr<SVRecordingCommandUIObject> item;
        // Make fills this pointer with the recorder behind the holder; what UpdateCommand sets is
        // read from it.
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(id, item);
        sheet->UpdateCommand(holder);
        EXPECT_EQ(item->enabled, false) << id;
    }
    SCHeaderFooterViewController& editor = *sheet->GetHeaderEditor();
    {
        std::shared_ptr<SVRecordingCommandUIObject> item;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(1300, item);
        editor.UpdateCommand(holder);
        EXPECT_EQ(item->enabled, false);
        // The title depends on whether the ruler is shown at the moment, so the expected text is
        // chosen from the editor's own state.
        EXPECT_EQ(item->title, std::string(editor.IsRulerShown() ? "Hide Ruler" : "Show Ruler"));
        EXPECT_EQ(item->state, 0);
    }
    for (int id = 13119; id <= 13129; ++id) {
        std::shared_ptr<SVRecordingCommandUIObject> item;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(id, item);
        editor.UpdateCommand(holder);
        EXPECT_EQ(item->enabled, false) << id;
    }
    std::shared_ptr<SVRecordingCommandUIObject> item;
    SVCommandUIObject holder = SVRecordingCommandUIObject::Make(SCGalleyTextViewController::kViewModeSegmentCommand, item);
    editor.UpdateCommand(holder);
    // The counterpart to the disabled ones: a command the editor does not claim comes back
    // enabled.
    EXPECT_EQ(item->enabled, true);
    // Saving does nothing while the sheet is up.
    SVCommandUIObject save = SVRecordingCommandUIObject::Make(5, item);
    EXPECT_TRUE(sheet->PerformAction("saveDocument", save));
    EXPECT_TRUE(sheet->isVisible());
    sheet->Cancel();
}

// The menu item opens the sheet on the script's window; the title page's window opens it in
// title-page mode for the title page, marking the script modified on OK.
TEST_F(SCHeaderSheetTest, TheScriptAndTheTitlePageOpenTheirSheets) {
    // Has to come before the commands below, which reach the sheet through what is installed here.
    sv::ui::InstallHeaderSheet();
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    ASSERT_TRUE(road.PerformCommandWithID(kHeaderAndFooter));
    Settle();
    // The command hands back no sheet, so it is looked up among the children of the window it
    // should belong to.
    auto* sheet = QtWindowOf(document)->findChild<SCHeaderSheetDialogController*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->GetDialog()->GetOwnerText(), &Text());
    EXPECT_FALSE(sheet->GetDialog()->IsTitlePageMode());
    sheet->Cancel();
    Settle();

    QWidget* scriptWindow = QtWindowOf(document);
    scriptWindow->activateWindow();
    (void)QTest::qWaitForWindowActive(scriptWindow);
    // Focus goes back to the script's text, so the title page command is carried out for the
    // script's window.
    scriptWindow->findChild<SCGalleyTextView*>()->setFocus();
    Settle();
    ASSERT_TRUE(road.PerformCommandWithID(kTitlePage));
    Settle();
    SCTitlePageDlg* titlePage = platform->GetTitlePageDlg();
    ASSERT_NE(titlePage, nullptr);
    QWidget* window = titlePage->GetMainWindow();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    Settle();
    // Cleared after the title page has opened, so the flag checked at the end is due to the
    // sheet's OK.
    script->SetModified(false);
    // The same command as before; the active window is now the title page's, which is what leads
    // to the other sheet.
    ASSERT_TRUE(road.PerformCommandWithID(kHeaderAndFooter));
    Settle();
    sheet = window->findChild<SCHeaderSheetDialogController*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->GetDialog()->IsTitlePageMode());
    EXPECT_EQ(sheet->GetDialog()->GetOwnerText(), &script->GetTitlePage());
    TypeInto(*sheet->GetHeaderEditor(), QStringLiteral("DRAFT"));
    Click(*sheet, "okButton");
    EXPECT_NE(TextOf(script->GetTitlePage().GetHeaderMgr().GetHeaderTextRef()).find("DRAFT"), std::string::npos);
    // The title page and the script have separate header managers, so the word must not turn up in
    // the script's header.
    EXPECT_EQ(TextOf(Headers().GetHeaderTextRef()).find("DRAFT"), std::string::npos);
    EXPECT_TRUE(script->IsModified());
}

// The header typed in the sheet prints on A4 from the second page on, as the default leaves the
// first page without one; the export reads back through poppler.
TEST_F(SCHeaderSheetTest, TheEditedHeaderPrintsFromPageTwo) {
    ASSERT_NO_FATAL_FAILURE(OpenScript(3));
    Text().SetPaperSize(8.26, 11.69);
    // The new paper size changes where pages break, so the pages are counted again before the
    // sheet opens.
    Text().CountPages(0);
    ASSERT_FALSE(Headers().GetHeaderFirstPage());
    QPointer<SCHeaderSheetDialogController> sheet = Open();
    ASSERT_NE(sheet, nullptr);
    // Empties the header first, so the printed line consists of the typed words alone.
    Empty(*sheet->GetHeaderEditor());
    TypeInto(*sheet->GetHeaderEditor(), QStringLiteral("EDITED HEADER"));
    Click(*sheet, "okButton");

    const std::string path = home.Path("script.pdf");
    ASSERT_TRUE(SVSPToPDFExportObject(false, false, false).WritePDF(*script, SVFileSpec(path)));
    const std::vector<std::string> pages = PdfPageTexts(path);
    // Three pages are needed, as the checks read indexes 0 to 2.
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages[0].find("EDITED HEADER"), std::string::npos);
    EXPECT_NE(pages[1].find("EDITED HEADER"), std::string::npos);
    EXPECT_NE(pages[2].find("EDITED HEADER"), std::string::npos);
}

namespace {

// How many page fields the file's header holds.
int PageFieldsIn(const std::string& file) {
    // Without a header element this is npos, the search from there finds nothing and the count is
    // 0.
    const std::size_t header = file.find("<Header>");
    const std::size_t end = file.find("</Header>", header);
    int count = 0;
    // Counts the DynamicLabel openings before the header's end; the step of one character moves
    // the search past the match just counted.
    for (std::size_t at = file.find("<DynamicLabel", header); at != std::string::npos && at < end;
         at = file.find("<DynamicLabel", at + 1))
        ++count;
    return count;
}

} // namespace

// The header emptied with Backspace, "DRAFT " typed, the page field inserted, OK: the letters stay
// letters before the one field, in the editor, in the file and on the printed page after a reopen.
TEST_F(SCHeaderSheetTest, WordsTypedWhereAFieldWasDeletedStayWords) {
    ASSERT_NO_FATAL_FAILURE(OpenScript(3));
    QPointer<SCHeaderSheetDialogController> sheet = Open();
    ASSERT_NE(sheet, nullptr);
    SCHeaderFooterViewController& editor = *sheet->GetHeaderEditor();
    SVGalleyText& header = *editor.GetGalleyText();
    // The header must start with something in it, or the deleting below would test nothing.
    ASSERT_GT(header.GetTextSize(), 0);
    header.SetSelection(SVRangeSpec(header.GetTextSize()), false);
    SCGalleyTextView* view = editor.GetTextView();
    view->setFocus();
    // Deletes piece by piece, so the field is removed by a Backspace of its own; the limit of 100
    // ends the loop if a key press removes nothing.
    for (int i = 0; i < 100 && header.GetTextSize() > 0; ++i)
        QTest::keyClick(view, Qt::Key_Backspace);
    ASSERT_EQ(header.GetTextSize(), 0);
    QTest::keyClicks(view, QStringLiteral("DRAFT "));
    QTest::mouseClick(editor.GetFieldButton(SVEmbeddedHeaderObject::kPageNumber), Qt::LeftButton);
    Settle();
    // "DRAFT " is six characters long with its space, and the field follows it.
    EXPECT_EQ(TextOf(header).substr(0, 6), "DRAFT ");
    EXPECT_EQ(header.GetEmbedRecordAt(0), nullptr) << "the letters are no field";
    Click(*sheet, "okButton");

    const std::string file = SVSPXMLDocument(*script).SaveToString();
    EXPECT_EQ(PageFieldsIn(file), 1);
    // The angle brackets on both sides require the words to be the whole content of an element,
    // space included.
    EXPECT_NE(file.find(">DRAFT <"), std::string::npos) << file.substr(file.find("<Header>"), 400);
    // The file's text was taken before this, as closing ends the document it came from.
    controller->CloseWithoutSaving(*document);
    Settle();
    SCNSDocument* reopened = OpenActive("reopened.svx", file);
    ASSERT_NE(reopened, nullptr);
    auto* again = dynamic_cast<SCSPDocument*>(reopened->GetSCDocument());
    ASSERT_NE(again, nullptr);
    const std::string path = home.Path("draft.pdf");
    ASSERT_TRUE(SVSPToPDFExportObject(false, false, false).WritePDF(*again->GetSPDocument(), SVFileSpec(path)));
    const std::vector<std::string> pages = PdfPageTexts(path);
    ASSERT_GE(pages.size(), 2u);
    // Looks at the second page, where the header is printed by default: the typed word is followed
    // by that page's number, so "DRAFT 2".
    EXPECT_NE(pages[1].find("DRAFT 2"), std::string::npos) << pages[1].substr(0, 200);
}

// Ctrl+A in the header's editor selects the whole header.
TEST_F(SCHeaderSheetTest, SelectAllSelectsTheWholeHeader) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    QPointer<SCHeaderSheetDialogController> sheet = Open();
    ASSERT_NE(sheet, nullptr);
    SCHeaderFooterViewController& editor = *sheet->GetHeaderEditor();
    TypeInto(editor, QStringLiteral("More words"));
    SVGalleyText& header = *editor.GetGalleyText();
    // Puts the caret inside the text, so the full selection checked below has to come from the
    // shortcut.
    header.SetSelection(SVRangeSpec(2), false);
    editor.GetTextView()->setFocus();
    ClickShortcut(editor.GetTextView(), Qt::Key_A, Qt::ControlModifier);
    Settle();
    // The selection must run from 0 to the text's size, which takes in the field as well as the
    // typed words.
    const SVGenericRange<int> selected = header.GetRange(SVSelectionRangeSpec());
    EXPECT_EQ(selected.start, 0);
    EXPECT_EQ(selected.end, header.GetTextSize());
    sheet->Cancel();
}

// The script's header, its page field aligned to the right, shows whole in the editor: its
// letters end clear of the view's right edge.
TEST_F(SCHeaderSheetTest, TheRightAlignedPageFieldShowsWhole) {
    ASSERT_NO_FATAL_FAILURE(OpenScript());
    QPointer<SCHeaderSheetDialogController> sheet = Open();
    ASSERT_NE(sheet, nullptr);
    SCGalleyTextView* view = sheet->GetHeaderEditor()->GetTextView();
    ASSERT_NE(sheet->GetHeaderEditor()->GetGalleyText()->GetEmbedRecordAt(0), nullptr) << "the field leads the header";
    const QImage image = view->grab().toImage();
    // Stays at -1 if no dark pixel is found, and then the first check below fails instead of a
    // blank picture passing the second.
    int rightmost = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                rightmost = std::max(rightmost, x);
    // In a view 400 pixels wide, the last dark pixel must lie from 200 to 391: far enough right to
    // be the aligned field, with a few clear pixels before the edge.
    ASSERT_GE(rightmost, image.width() / 2) << "the field stands at the right";
    EXPECT_LT(rightmost, image.width() - 8) << "the field is cut at the edge";
    sheet->Cancel();
}
