// The page layout window on real script and rich-text windows: its steppers, paper, colours and
// options, what OK and Cancel write, the margins that leave no line, one window per document
// window, and the Page Layout command that opens it.
#include "ui/printing/SCPageLayoutWindowController.h"

#include "core/files/SVFileSpec.h"
#include "core/services/print/SVPDFFactory.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "model/pagination/dialogs/SVWatermarkCommand.h"
#include "model/pagination/dialogs/SVWatermarkDialog.h"
#include "platform/print/SCPDFFactory.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/printing/SCWatermarkDialog.h"
#include "ui/printing/SCWatermarkDialogController.h"

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include "core/services/app/SVCollabFactory.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVDocumentCommandMakers.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/dialogs/SVPageLayoutCommand.h"
#include "model/pagination/dialogs/SVPageLayoutSheet.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "ui/app/SCSPDocument.h"
#include "ui/documents/DocumentWindowsTest.h"
#include "ui/documents/SCDocumentActions.h"
#include "ui/documents/SCDocumentCommandLink.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPageLayout = 1205;
constexpr int kWatermark = 1313;

// The program's watermark dialogs, counted.
class CountingWatermarkFactory : public SCWatermarkDialogFactory {
public:
    // Keeps a reference to the test's list, so the list must outlive the factory; the fixture's
    // destructor resets the factory before its members go.
    explicit CountingWatermarkFactory(std::vector<std::weak_ptr<SVWatermarkDialog>>& made) : mMade(made) {}
    std::shared_ptr<SVWatermarkDialog> CreateWatermarkDialog(SVGalleyDocument& document) override {
        // The base class makes the real dialog. The list holds it weakly, so counting doesn't
        // prolong its life, and an entry still counts after its dialog is gone.
        std::shared_ptr<SVWatermarkDialog> dialog = SCWatermarkDialogFactory::CreateWatermarkDialog(document);
        mMade.push_back(dialog);
        return dialog;
    }

private:
    std::vector<std::weak_ptr<SVWatermarkDialog>>& mMade;
};

// Keeps the event names in the order they come and drops the other two strings, so a test can
// compare the whole list at once.
class CountingUsage : public SVUsageEventCounter {
public:
    explicit CountingUsage(std::vector<std::string>& events) : mEvents(events) {}
    void Record(const std::string& event, const std::string&, const std::string&) override { mEvents.push_back(event); }

private:
    std::vector<std::string>& mEvents;
};

// Reports one document as the running collaboration session's.
class SessionOf : public SVCollabFactory {
public:
    explicit SessionOf(const SVDocument* document) : mDocument(document) {}
    // Compares addresses, not contents: a second document with the same text isn't the session's.
    // The session counts as running for other documents too, which lets a test tell "in a session"
    // from "this document is shared".
    bool IsSessionDocument(const SVDocument* document) const override { return document == mDocument; }
    bool IsInSession() const override { return true; }

private:
    const SVDocument* mDocument;
};

// Action paragraphs of about ten lines each, five to a page.
std::vector<ScriptRow> Pages(int pages) {
    std::vector<ScriptRow> rows{{"SH", "INT. HALL - NIGHT"}};
    // The number keeps the paragraphs distinct. "Paragraph 0." has 12 characters and the sentence
    // adds 25 a time, so the loop stops after 22 rounds at 562, the first length not under 540.
    // Pages(2) gives the heading and ten paragraphs, eleven rows.
    for (int i = 0; i < pages * 5; ++i) {
        std::string text = "Paragraph " + std::to_string(i) + ".";
        while (text.size() < 540)
            text += " The rain goes on and on.";
        rows.push_back({"A", text});
    }
    return rows;
}

// The file of a script document of the rows, written through the document format; with a dual
// dialogue made of the two speeches starting at paragraph `dualAt` when it is not negative.
std::string ScriptFileOf(const std::vector<ScriptRow>& rows, int dualAt = -1) {
    SVSPDocument document;
    ScriptBuilder builder(rows);
    // The offset has to be asked for before ReleaseScript hands the script over to the document.
    // -1 stands for "no dual dialogue".
    const int start = dualAt < 0 ? -1 : builder.ParagraphStart(dualAt);
    document.SetScript(builder.ReleaseScript());
    // Success is the insertion answering the very offset it was given. Any other answer gives an
    // empty string, which the caller must test before it opens the file.
    if (start >= 0 && document.GetScriptText()->InsertDualDialogue(SVPositionSpec(start), true, 0, false) != start)
        return std::string();
    return SVSPXMLDocument(document).SaveToString();
}

// Drives the window the way a user would: a test opens documents, runs a menu action through the
// window's command link, works the sheet's controls and then reads the document's text. Usage
// events, watermark dialogs and page size notifications are collected in the fixture's members,
// where the tests count them.
class SCPageLayoutWindowControllerTest : public DocumentWindowsTest {
protected:
    SCPageLayoutWindowControllerTest() {
        sv::ui::InstallPageLayoutSheet();
        SVUsageEventCounter::GetInstance(std::make_unique<CountingUsage>(usage));
        SVWatermarkDialogFactory::GetInstance(std::make_unique<CountingWatermarkFactory>(watermarks));
        // Observes from here until the destructor, so the log also holds posts from earlier steps
        // of the same test; tests take the count first and compare the difference.
        SVNotificationCenter::GetInstance().AddObserver(&pageSizes, SVSPDocument::kPageSizeChanged);
    }
    ~SCPageLayoutWindowControllerTest() override {
        // The observer is a member and is destroyed after this body runs, so it must leave the
        // notification centre here. The same holds for the two counting objects above, which refer
        // to members of the fixture.
        SVNotificationCenter::GetInstance().RemoveObserver(&pageSizes, std::string());
        SVUsageEventCounter::Reset();
        SVCollabFactory::Reset();
        SVPageLayoutSheetFactory::Reset();
        SVWatermarkDialogFactory::Reset();
        SVPDFFactory::Reset();
        SVDocumentCommandMakers::GetInstance(std::make_unique<SVDocumentCommandMakers>());
    }

    SCNSDocument* OpenRows(const std::string& name, const std::vector<ScriptRow>& rows) {
        return OpenActive(name, ScriptFileOf(rows));
    }
    // Expects a document whose core holds galley text, as the scripts and rich texts opened here
    // do.
    static SVGalleyDocument& CoreDocument(const SCNSDocument* document) {
        return *dynamic_cast<SVGalleyDocument*>(CoreOf(document));
    }
    static SVMultiPageText& TextOf(const SCNSDocument* document) { return CoreDocument(document).GetText(); }
    // Follows the responder chain from the window object to its controller and on to the
    // controller's next responder, which is the link that performs and validates menu actions. A
    // missing step gives null.
    static SCDocumentCommandLink* LinkOf(const SCNSDocument* document) {
        SCDocumentWindow* window = WindowObjectOf(document);
        auto* controller = window ? dynamic_cast<SCResponder*>(window->GetController()) : nullptr;
        return controller ? dynamic_cast<SCDocumentCommandLink*>(controller->GetNextResponder()) : nullptr;
    }
    // Runs the document action in the document's window as its menu item does.
    static bool RunAction(const SCNSDocument* document, const char* action, int id) {
        // Make fills the recorder, which notes what the command does to the menu item.
        std::shared_ptr<SVRecordingCommandUIObject> recorder;
        SVCommandUIObject item = SVRecordingCommandUIObject::Make(id, recorder);
        SCDocumentCommandLink* link = LinkOf(document);
        EXPECT_NE(link, nullptr);
        // The EXPECT above reports a missing link but lets the function go on, so the link is
        // tested again before it is used. Settle then lets the sheet come up before the caller
        // looks for it.
        const bool ran = link && link->PerformAction(action, item);
        Settle();
        return ran;
    }
    // Null means either that the action didn't run or that no sheet stands on this document's
    // window; callers assert on it at once.
    static SCPageLayoutWindowController* RunPageLayout(const SCNSDocument* document) {
        if (!RunAction(document, SCDocumentActions::kPageLayoutAction, kPageLayout))
            return nullptr;
        return SCPageLayoutWindowController::FindOn(QtWindowOf(document));
    }
    static SCWatermarkDialogController* RunWatermark(const SCNSDocument* document) {
        if (!RunAction(document, SCDocumentActions::kEditWatermarkAction, kWatermark))
            return nullptr;
        // Searches the window's children, so a cancelled dialog that is still waiting for its
        // deletion could be found in place of the new one. Tests that run the command repeatedly
        // flush deferred deletions in between.
        return QtWindowOf(document)->findChild<SCWatermarkDialogController*>();
    }
    // Asks through the window's link, as a menu does before it opens. CommandEnabled below skips
    // the window and asks the command the document makes.
    static bool PageLayoutEnabled(const SCNSDocument* document) {
        std::shared_ptr<SVRecordingCommandUIObject> recorder;
        SVCommandUIObject item = SVRecordingCommandUIObject::Make(kPageLayout, recorder);
        LinkOf(document)->ValidateUserInterfaceItem(item);
        // The recorder's answer is optional: an item whose state the validation didn't touch
        // counts as disabled.
        return recorder->enabled.value_or(false);
    }
    // The answer of the command the document makes for the id.
    static bool CommandEnabled(const SCNSDocument* document, int id) {
        std::shared_ptr<SVRecordingCommandUIObject> recorder;
        SVCommandUIObject item = SVRecordingCommandUIObject::Make(id, recorder);
        const SVCommand command = CoreDocument(document).CreateCommand(id);
        EXPECT_FALSE(command.IsEmpty()) << id;
        command.Update(item);
        return recorder->enabled.value_or(false);
    }
    // Returns nothing because ASSERT_NE needs a void function. The click goes through Qt's event
    // handling, so a disabled button ignores it; one test relies on that.
    static void Click(QPushButton* button) {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        Settle();
    }
    // The offset each page starts at.
    static std::vector<int> PageStartsOf(const SCNSDocument* document) {
        // The list stands for the whole pagination: two documents of the same text break alike
        // when their lists are equal, in length and in every offset.
        SVMultiPageText& text = TextOf(document);
        std::vector<int> starts;
        for (int page = 0; page < CoreDocument(document).GetPageCount(); ++page)
            starts.push_back(text.GetRange(SVPageRangeSpec(page)).start);
        return starts;
    }
    int PageSizePosts() const { return static_cast<int>(pageSizeLog.size()); }

    std::vector<std::string> usage;
    std::vector<std::weak_ptr<SVWatermarkDialog>> watermarks;
    SVRecordingObserver::Log pageSizeLog;
    SVRecordingObserver pageSizes{"page size", &pageSizeLog};
};

} // namespace

// The steppers show inches in eighths between 0 and 9, three decimals and the inch mark.
TEST_F(SCPageLayoutWindowControllerTest, TheSteppersMoveInEighthsBetweenNoneAndNineInches) {
    SCNSDocument* document = OpenRows("steps.svx", Pages(1));
    // Text margins are in points and the stepper shows inches, so 72 must read as 1.000.
    TextOf(document).SetTopMargin(72);
    SCPageLayoutWindowController* sheet = RunPageLayout(document);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->GetDialog().isVisible());
    EXPECT_EQ(sheet->GetDialog().windowModality(), Qt::WindowModal);
    QDoubleSpinBox* top = sheet->GetTopMarginsStepper();
    EXPECT_EQ(top->text(), QStringLiteral("1.000\u2033"));
    // A step is 0.125 and the ends hold: 1.0 and three steps give 1.375; 8.875 and three would be
    // 9.25 and stops at 9.0; 0.125 less four would be -0.375 and stops at 0.0; from 0.0 one step
    // gives 0.125.
    struct Case {
        double from;
        int steps;
        double to;
    };
    for (const Case c : {Case{1.0, 3, 1.375}, Case{8.875, 3, 9.0}, Case{0.125, -4, 0.0}, Case{0.0, 1, 0.125}}) {
        top->setValue(c.from);
        top->stepBy(c.steps);
        EXPECT_DOUBLE_EQ(top->value(), c.to) << c.from << " " << c.steps;
    }
    top->setValue(1.5);
    EXPECT_EQ(top->text(), QStringLiteral("1.500\u2033"));
    sheet->GetPaperTypePopUp()->setCurrentText(QStringLiteral("US Letter"));
    Click(sheet->GetOkButton());
    // 1.5 inches times 72 is 108 points.
    EXPECT_EQ(TextOf(document).GetTopMargin(), 108);
}

// OK lays the document out again and posts "Page Size has changed" whether or not anything
// changed, marks the document modified, and A4 gives A4 pages.
TEST_F(SCPageLayoutWindowControllerTest, OkAppliesThePaperAndPostsThePageSizeEvenWhenNothingChanged) {
    struct Case {
        const char* paper;
        double height;
    };
    // A new script is on US Letter, so the A4 case changes the paper and the second case changes
    // nothing; both must post once and mark the document modified.
    for (const Case c : {Case{"A4", 11.69}, Case{"US Letter", 11.0}}) {
        SCNSDocument* document = OpenRows(std::string(c.paper) + ".svx", Pages(2));
        ASSERT_FALSE(document->IsDocumentEdited());
        SVMultiPageText& text = TextOf(document);
        // Taken after the document is open, so that posts made while opening it don't count.
        const int posted = PageSizePosts();
        SCPageLayoutWindowController* sheet = RunPageLayout(document);
        ASSERT_NE(sheet, nullptr);
        sheet->GetPaperTypePopUp()->setCurrentText(QString::fromLatin1(c.paper));
        Click(sheet->GetOkButton());
        EXPECT_EQ(SCPageLayoutWindowController::FindOn(QtWindowOf(document)), nullptr);
        EXPECT_EQ(text.GetPaperName(), c.paper);
        EXPECT_FLOAT_EQ(text.GetPageHeight(), static_cast<float>(c.height));
        EXPECT_EQ(PageSizePosts(), posted + 1) << c.paper;
        // Observers are told of the text, not of the document, as the sender.
        EXPECT_EQ(pageSizeLog.back().sender, &text);
        EXPECT_TRUE(document->IsDocumentEdited()) << c.paper;
        // The layout's page is in whole points: 11.69 inches is 841.68 points, rounded to 842, and
        // 11 inches is 792.
        EXPECT_EQ(text.GetRootPageRect().height, static_cast<int>(c.height * 72.0 + 0.5)) << c.paper;
        controller->CloseWithoutSaving(*document);
        Settle();
    }
}

// A file's paper the list does not name shows as its own row, and OK without a change keeps it:
// the pages stay as many and as tall as the file's.
TEST_F(SCPageLayoutWindowControllerTest, OkKeepsAPaperTheListDoesNotName) {
    // The first case is 8.5 by 14 inches. The second is A4 in exact points, 595.28 by 841.89,
    // while the list's own A4 is 11.69 inches or 841.68 points high. That gap of 0.21 is beyond
    // the tolerance of 0.01 used below, so quietly swapping the file's paper for the list's A4
    // would fail.
    struct Case {
        const char* name;
        double width, height; // points
        const char* shown;
    };
    const Case cases[] = {{"legal.svx", 612, 1008, "US Legal (8.50 \u00d7 14.00 in)"},
                          {"a4.svx", 595.28, 841.89, "A4 (8.27 \u00d7 11.69 in)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SVSPDocument written;
        written.SetScript(ScriptBuilder(Pages(6)).ReleaseScript());
        // The size is set before the document is written, so the window meets it as something read
        // from a file, not as a choice made in the list.
        written.GetScriptText()->SetPageSize(c.width, c.height);
        SCNSDocument* document = OpenActive(c.name, SVSPXMLDocument(written).SaveToString());
        SVMultiPageText& text = TextOf(document);
        // Makes sure that the size survived the saving and reading before the window is judged by
        // it.
        ASSERT_NEAR(text.GetPageHeight() * 72.0, c.height, 0.01);
        const int pages = CoreDocument(document).GetPageCount();
        SCPageLayoutWindowController* sheet = RunPageLayout(document);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetPaperTypePopUp()->currentText(), QString::fromUtf8(c.shown));
        Click(sheet->GetOkButton());
        EXPECT_NEAR(text.GetPageHeight() * 72.0, c.height, 0.01);
        EXPECT_NEAR(text.GetPageWidth() * 72.0, c.width, 0.01);
        // Even a small change of page height can move a line over a page end, so the count is
        // compared as well as the size.
        EXPECT_EQ(CoreDocument(document).GetPageCount(), pages);
        controller->CloseWithoutSaving(*document);
        Settle();
    }
}

// Cancel writes nothing: margins, paper, colours and options stay, the document stays unmodified
// and the text goes back to the view it had.
TEST_F(SCPageLayoutWindowControllerTest, CancelWritesNothing) {
    SCNSDocument* document = OpenRows("cancel.svx", Pages(2));
    SVMultiPageText& text = TextOf(document);
    // Starts in the other view on purpose: opening the sheet turns the text to page view, and
    // Cancel has to bring the normal view back.
    text.SetNormalView();
    const int posted = PageSizePosts();
    SCPageLayoutWindowController* sheet = RunPageLayout(document);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(text.IsPageView());
    sheet->GetTopMarginsStepper()->setValue(2.0);
    sheet->GetPaperTypePopUp()->setCurrentText(QStringLiteral("A4"));
    sheet->GetLineSpacingPopup()->setCurrentIndex(3);
    sheet->GetSmartQuotesCheckBox()->setChecked(!text.UsesSmartQuotes());
    Click(sheet->GetColorButton(SCPageLayoutWindowController::kBackgroundColor));
    ASSERT_NE(sheet->GetColorPanel(), nullptr);
    // Accepting the colour dialog hands the colour to the sheet; the text must still not have it
    // after Cancel.
    sheet->GetColorPanel()->setCurrentColor(Qt::red);
    sheet->GetColorPanel()->accept();
    const bool smart = text.UsesSmartQuotes();
    const SVColor background = text.GetBackgroundColor();
    Click(sheet->GetCancelButton());
    // Qt holds back objects passed to deleteLater until control returns to an outer event loop,
    // which a test doesn't reach by itself. Sending these events by hand makes the checks below
    // run after such deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(text.GetTopMargin(), 72);
    EXPECT_EQ(text.GetPaperName(), "US Letter");
    // Leading 1 is the row at index 2; the row at index 3 picked above would have stored 2.
    EXPECT_EQ(text.GetDocumentLeading(), 1);
    EXPECT_EQ(text.UsesSmartQuotes(), smart);
    EXPECT_EQ(text.GetBackgroundColor(), background);
    EXPECT_EQ(PageSizePosts(), posted);
    EXPECT_FALSE(document->IsDocumentEdited());
    EXPECT_TRUE(text.IsNormalView());
}

// The colours and options tabs: a colour chosen in the colour dialog reaches the text and its
// header; the line spacing pop-up is the leading + 1; a script keeps its sentence-break box.
TEST_F(SCPageLayoutWindowControllerTest, TheColoursAndOptionsReachTheText) {
    SCNSDocument* document = OpenRows("colours.svx", Pages(1));
    // The file was written from a script, so its text is an SVSPText; the sentence-break rule is
    // reached through that type.
    auto& text = static_cast<SVSPText&>(TextOf(document));
    SCPageLayoutWindowController* sheet = RunPageLayout(document);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetTabView()->count(), 3);
    // The leading starts at -1, so the first row, "Very Tight", stands for -1 and index 2 for 1.
    EXPECT_EQ(sheet->GetLineSpacingPopup()->currentIndex(), text.GetDocumentLeading() + 1);
    EXPECT_EQ(sheet->GetLineSpacingPopup()->itemText(0), QStringLiteral("Very Tight"));
    EXPECT_TRUE(sheet->GetDialogueBreakCheckBox()->isEnabled());
    Click(sheet->GetColorButton(SCPageLayoutWindowController::kTextColor));
    ASSERT_NE(sheet->GetColorPanel(), nullptr);
    sheet->GetColorPanel()->setCurrentColor(QColor(0, 0, 255));
    sheet->GetColorPanel()->accept();
    Settle();
    sheet->GetLineSpacingPopup()->setCurrentIndex(0);
    // Set to the opposite of the present value, so that an OK which ignores the box can't pass by
    // chance.
    sheet->GetDialogueBreakCheckBox()->setChecked(!text.GetBreakDialogueAndActionAtSentences());
    // Read before OK, because the sheet isn't to be used once it has closed.
    const bool breaks = sheet->GetDialogueBreakCheckBox()->isChecked();
    Click(sheet->GetOkButton());
    // The colour dialog gives eight bits a channel and the text stores sixteen, so a full blue of
    // 255 arrives as 0xFFFF.
    EXPECT_EQ(text.GetTextColor(), SVColor(0, 0, 0xFFFF));
    // The header keeps a text of its own, so its colour has to be written separately from the
    // body's.
    EXPECT_EQ(text.GetHeaderMgr().GetHeaderTextRef().GetTextColor(), SVColor(0, 0, 0xFFFF));
    EXPECT_EQ(text.GetDocumentLeading(), -1);
    EXPECT_EQ(text.GetBreakDialogueAndActionAtSentences(), breaks);
}

// A rich text has no sentence-break rule: its box is disabled, and OK still works.
TEST_F(SCPageLayoutWindowControllerTest, ARichTextLeavesTheSentenceBreakBoxDisabled) {
    SCNSDocument* notes = OpenActive("notes.svx", RichTextXML("Plain notes."));
    SCPageLayoutWindowController* sheet = RunPageLayout(notes);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->GetDialogueBreakCheckBox()->isEnabled());
    EXPECT_FALSE(sheet->GetDialogueBreakCheckBox()->isChecked());
    // Code can check a disabled box although a click can't. OK is thus run with the box checked
    // for a text that has no such rule, and must still write the margin: 0.5 inch is 36 points.
    sheet->GetDialogueBreakCheckBox()->setChecked(true);
    sheet->GetTopMarginsStepper()->setValue(0.5);
    Click(sheet->GetOkButton());
    EXPECT_EQ(TextOf(notes).GetTopMargin(), 36);
    EXPECT_TRUE(notes->IsDocumentEdited());
}

// OK stays disabled, with the reason shown, while the margins leave no line on the chosen paper.
TEST_F(SCPageLayoutWindowControllerTest, OkStaysDisabledWhileTheMarginsLeaveNoLine) {
    SCNSDocument* document = OpenRows("room.svx", Pages(1));
    SCPageLayoutWindowController* sheet = RunPageLayout(document);
    ASSERT_NE(sheet, nullptr);
    // On US Letter, 5.5 and 5.25 inches take 774 of 792 points and leave 18, enough for a line of
    // 12; 5.5 twice takes all 792 and leaves none. The same margins on A4 leave 50. Twice 9.0 is
    // 1296 points, too much for either paper. The last case shows that OK comes back once there is
    // room again.
    struct Case {
        double top;
        double bottom;
        const char* paper;
        bool room;
    };
    // Letter is 792 points high, A4 842: a line takes 12.
    for (const Case c : {Case{5.5, 5.25, "US Letter", true}, Case{5.5, 5.5, "US Letter", false},
                         Case{5.5, 5.5, "A4", true}, Case{9.0, 9.0, "A4", false}, Case{1.0, 1.0, "US Letter", true}}) {
        sheet->GetTopMarginsStepper()->setValue(c.top);
        sheet->GetBottomMarginsStepper()->setValue(c.bottom);
        sheet->GetPaperTypePopUp()->setCurrentText(QString::fromLatin1(c.paper));
        // Checked after the three controls are set, since the states in between mix the old case
        // with the new. The label is empty exactly when OK is enabled.
        EXPECT_EQ(sheet->GetOkButton()->isEnabled(), c.room) << c.top << " " << c.bottom << " " << c.paper;
        EXPECT_EQ(sheet->GetRoomLabel()->text().isEmpty(), c.room) << c.top << " " << c.bottom << " " << c.paper;
    }
    // Twelve inches of margins on the US Letter left by the last case: OK is disabled, so the
    // click does nothing, the sheet stays up and the document keeps its 72 points.
    sheet->GetTopMarginsStepper()->setValue(6.0);
    sheet->GetBottomMarginsStepper()->setValue(6.0);
    Click(sheet->GetOkButton());
    EXPECT_NE(SCPageLayoutWindowController::FindOn(QtWindowOf(document)), nullptr);
    EXPECT_EQ(TextOf(document).GetTopMargin(), 72);
    EXPECT_FALSE(document->IsDocumentEdited());
    Click(sheet->GetCancelButton());
}

// Each document window has its own page layout window: two are up at once, each writes only its
// own document, and running the command again brings the one already up forward.
TEST_F(SCPageLayoutWindowControllerTest, TwoWindowsHaveTheirOwnPageLayoutWindows) {
    SCNSDocument* first = OpenRows("first.svx", Pages(1));
    SCNSDocument* second = OpenRows("second.svx", Pages(1));
    SCPageLayoutWindowController* firstSheet = RunPageLayout(first);
    SCPageLayoutWindowController* secondSheet = RunPageLayout(second);
    ASSERT_NE(firstSheet, nullptr);
    ASSERT_NE(secondSheet, nullptr);
    EXPECT_NE(firstSheet, secondSheet);
    // The same pointer proves that the second run found the sheet already up and made no new one.
    EXPECT_EQ(RunPageLayout(first), firstSheet);
    EXPECT_EQ(firstSheet->GetGalleyDocument(), &CoreDocument(first));
    EXPECT_TRUE(firstSheet->GetDialog().isVisible());
    EXPECT_TRUE(secondSheet->GetDialog().isVisible());

    firstSheet->GetPaperTypePopUp()->setCurrentText(QStringLiteral("A4"));
    // The other document's window is made active before OK is clicked on the first sheet, which
    // shows that a sheet writes to the document it was opened for, not to the active one.
    QtWindowOf(second)->activateWindow();
    (void)QTest::qWaitForWindowActive(QtWindowOf(second));
    Click(firstSheet->GetOkButton());
    EXPECT_EQ(TextOf(first).GetPaperName(), "A4");
    EXPECT_EQ(TextOf(second).GetPaperName(), "US Letter");
    EXPECT_FALSE(second->IsDocumentEdited());
    // Closing the first sheet must leave the second one up and usable.
    ASSERT_EQ(SCPageLayoutWindowController::FindOn(QtWindowOf(second)), secondSheet);
    secondSheet->GetTopMarginsStepper()->setValue(2.0);
    Click(secondSheet->GetOkButton());
    EXPECT_EQ(TextOf(second).GetTopMargin(), 144);
    EXPECT_EQ(TextOf(first).GetTopMargin(), 72);
}

// A page layout window whose document window closes while it is up ends as Cancel.
TEST_F(SCPageLayoutWindowControllerTest, ClosingTheDocumentWindowEndsItsPageLayoutWindow) {
    SCNSDocument* document = OpenRows("closing.svx", Pages(1));
    SCNSDocument* other = OpenRows("other.svx", Pages(1));
    // A QPointer turns null when its object is deleted, so the test can ask later whether the
    // sheet outlived its window.
    QPointer<SCPageLayoutWindowController> sheet = RunPageLayout(document);
    ASSERT_FALSE(sheet.isNull());
    sheet->GetPaperTypePopUp()->setCurrentText(QStringLiteral("A4"));
    const int posted = PageSizePosts();
    controller->CloseWithoutSaving(*document);
    Settle();
    // Runs the deletions that closing the window put off, so that the test below sees whether the
    // sheet is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settle();
    // If the sheet is still there, a late OK must do nothing; if it has been deleted, there is
    // nothing to click.
    if (!sheet.isNull())
        Click(sheet->GetOkButton());
    // The closed document can't be read any more, so the proof is indirect: no page size was
    // posted, and the document still open is as it was.
    EXPECT_EQ(PageSizePosts(), posted);
    EXPECT_EQ(TextOf(other).GetPaperName(), "US Letter");
    EXPECT_FALSE(other->IsDocumentEdited());
}

// Page Layout is disabled for a read-only document and for the script of the running
// collaboration session, enabled for another script; each run records "Page Layout".
TEST_F(SCPageLayoutWindowControllerTest, PageLayoutFollowsReadOnlyAndTheCollaborationSession) {
    SCNSDocument* shared = OpenRows("shared.svx", Pages(1));
    SCNSDocument* own = OpenRows("own.svx", Pages(1));
    SCNSDocument* notes = OpenActive("notes.svx", RichTextXML("Plain notes."));
    // Asked before a session is set, so that the disabled answer below can be put down to the
    // session.
    EXPECT_TRUE(PageLayoutEnabled(shared));
    SVCollabFactory::GetInstance(std::make_unique<SessionOf>(CoreOf(shared)));
    EXPECT_FALSE(PageLayoutEnabled(shared));
    EXPECT_TRUE(PageLayoutEnabled(own));
    // The session now moves to the rich text, which stays enabled: being shared disables the
    // command for a script alone. It also frees the scripts from the session, so the read-only
    // checks that follow have one cause each.
    SVCollabFactory::GetInstance(std::make_unique<SessionOf>(CoreOf(notes)));
    EXPECT_TRUE(PageLayoutEnabled(notes));
    CoreOf(own)->SetSecurity(true);
    CoreOf(notes)->SetSecurity(true);
    EXPECT_FALSE(PageLayoutEnabled(own));
    EXPECT_FALSE(PageLayoutEnabled(notes));

    // The two kinds of document make different commands for the same id: a script gets
    // SVScriptPageLayoutCommand and a rich text a command that isn't one.
    const SVCommand command = CoreDocument(own).CreateCommand(kPageLayout);
    ASSERT_FALSE(command.IsEmpty());
    EXPECT_NE(dynamic_cast<SVScriptPageLayoutCommand*>(command.GetImp().get()), nullptr);
    const SVCommand plain = CoreDocument(notes).CreateCommand(kPageLayout);
    ASSERT_FALSE(plain.IsEmpty());
    EXPECT_EQ(dynamic_cast<SVScriptPageLayoutCommand*>(plain.GetImp().get()), nullptr);

    // Forgets events recorded so far, so that the list holds this run's alone.
    usage.clear();
    // The rich text is read-only by now and its menu item disabled, yet performing the action
    // still opens the sheet: the enabled state is asked for separately and doesn't gate the run.
    ASSERT_NE(RunPageLayout(notes), nullptr);
    EXPECT_EQ(usage, std::vector<std::string>{"Page Layout"});
}

// Watermark opens a new dialog of the document on each run, for a script and a rich text alike,
// and records "Watermark"; a read-only document has it disabled.
TEST_F(SCPageLayoutWindowControllerTest, EachWatermarkRunMakesItsOwnDialog) {
    SCNSDocument* script = OpenRows("marked.svx", Pages(1));
    SCNSDocument* notes = OpenActive("notes.svx", RichTextXML("Plain notes."));
    usage.clear();
    // The script comes twice in a row to show that a second run makes another dialog, and the rich
    // text shows that the command isn't tied to scripts.
    for (const SCNSDocument* document : {script, script, notes}) {
        SCWatermarkDialogController* sheet = RunWatermark(document);
        ASSERT_NE(sheet, nullptr);
        Click(sheet->GetCancelButton());
        // Sends off the deletion of the cancelled dialog before the next run looks through the
        // window's children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Counts dialogs made, not alive: the entries are weak and stay in the list after their
    // dialogs have gone.
    ASSERT_EQ(watermarks.size(), 3U);
    EXPECT_EQ(usage, (std::vector<std::string>{"Watermark", "Watermark", "Watermark"}));
    for (const SCNSDocument* document : {script, notes}) {
        EXPECT_TRUE(CommandEnabled(document, kWatermark));
        // Comes after the runs above, since it makes the document read-only for the rest of the
        // test.
        CoreOf(document)->SetSecurity(true);
        EXPECT_FALSE(CommandEnabled(document, kWatermark));
        EXPECT_FALSE(CommandEnabled(document, kPageLayout));
    }
    EXPECT_FALSE(script->IsDocumentEdited());
}

// A4 chosen in the page layout window and a watermark set in its dialog show in the next PDF
// export: every page A4, the watermark on each.
TEST_F(SCPageLayoutWindowControllerTest, TheNextPDFHasThePaperAndWatermarkChosenInTheDialogs) {
    SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
    SCNSDocument* document = OpenRows("export.svx", Pages(3));
    SCPageLayoutWindowController* sheet = RunPageLayout(document);
    ASSERT_NE(sheet, nullptr);
    sheet->GetPaperTypePopUp()->setCurrentText(QStringLiteral("A4"));
    Click(sheet->GetOkButton());
    SCWatermarkDialogController* watermark = RunWatermark(document);
    ASSERT_NE(watermark, nullptr);
    QTest::keyClicks(watermark->GetEditField(), QStringLiteral("DRAFT"));
    Click(watermark->GetOkButton());

    SVTempFolder folder;
    const std::string path = folder.File("a4.pdf");
    auto& core = static_cast<SVSPDocument&>(CoreDocument(document));
    // Taken after both sheets have been confirmed, so that the PDF is held against the pagination
    // on A4.
    const int pages = core.GetPageCount();
    ASSERT_TRUE(SVSPToPDFExportObject(false, false, false).WritePDF(core, SVFileSpec(path)));
    const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    ASSERT_NE(pdf, nullptr);
    ASSERT_EQ(pdf->pages(), pages);
    for (int page = 0; page < pdf->pages(); ++page) {
        const std::unique_ptr<poppler::page> exported(pdf->create_page(page));
        const poppler::rectf box = exported->page_rect();
        // The list's A4 is 8.26 by 11.69 inches, or 594.72 by 841.68 points; PDF pages are
        // measured in points, and a difference of up to one is allowed.
        EXPECT_NEAR(box.width(), 8.26 * 72, 1.0) << page;
        EXPECT_NEAR(box.height(), 11.69 * 72, 1.0) << page;
        // The watermark is drawn turned and large: its letters come out in pieces, far above the
        // script's 12 points.
        std::string letters;
        // Without this option poppler's boxes carry no font size, and the filter below would have
        // nothing to go by.
        for (const poppler::text_box& box : exported->text_list(poppler::page::text_list_include_font)) {
            if (box.get_font_size() < 18.0)
                continue;
            const poppler::byte_array utf8 = box.text().to_utf8();
            letters.append(utf8.begin(), utf8.end());
        }
        // The pieces come in no dependable order, so the letters are sorted and compared with
        // those of DRAFT in order: A, D, F, R, T. A letter lost or drawn twice still shows.
        std::sort(letters.begin(), letters.end());
        EXPECT_EQ(letters, "ADFRT") << page;
    }
}

// The watermark typed in its dialog is centred on every page of the PDF and lies wholly on it: the
// pages drawn back from the file at 72 dots an inch hold its grey, and nothing of it touches an
// edge.
TEST_F(SCPageLayoutWindowControllerTest, TheWatermarkIsCentredOnThePage) {
    SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
    // A short text and a long one, so that both must be centred and must fit within the page.
    for (const char* mark : {"SHORT", "FOR YOUR EYES ONLY"}) {
        SCOPED_TRACE(mark);
        // The first three letters name the file, "SHO.svx" and "FOR.svx", which avoids the spaces
        // of the longer text.
        SCNSDocument* document = OpenRows(std::string(mark).substr(0, 3) + ".svx", Pages(2));
        SCWatermarkDialogController* watermark = RunWatermark(document);
        ASSERT_NE(watermark, nullptr);
        QTest::keyClicks(watermark->GetEditField(), QString::fromLatin1(mark));
        Click(watermark->GetOkButton());
        SVTempFolder folder;
        const std::string path = folder.File("mark.pdf");
        auto& core = static_cast<SVSPDocument&>(CoreDocument(document));
        ASSERT_TRUE(SVSPToPDFExportObject(false, false, false).WritePDF(core, SVFileSpec(path)));
        const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
        ASSERT_NE(pdf, nullptr);
        // Draws at 72 dots an inch unless told otherwise, so a pixel is a point and page sizes can
        // be used as pixel counts.
        poppler::page_renderer renderer;
        for (int page = 0; page < pdf->pages(); ++page) {
            const std::unique_ptr<poppler::page> exported(pdf->create_page(page));
            // QImage only wraps the pixels it is given, and the image poppler returns dies at the
            // end of this statement, so copy() is needed to own them. The size given must be the
            // rendered one, with four bytes a pixel, or the rows would slip.
            const QImage drawn = QImage(reinterpret_cast<const uchar*>(renderer.render_page(exported.get()).const_data()),
                                        static_cast<int>(exported->page_rect().width()),
                                        static_cast<int>(exported->page_rect().height()), QImage::Format_ARGB32)
                                     .copy();
            // The watermark's light grey, antialiased edges aside.
            int left = drawn.width(), right = -1, top = drawn.height(), bottom = -1;
            // Grows the smallest box around the grey pixels. It starts inside out, with left at
            // the width and right at -1, so that the first hit sets all four sides.
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const int grey = qGray(drawn.pixel(x, y));
                    // Black letters at 0 and white paper at 255 both fall outside this band.
                    if (grey < 230 || grey > 245)
                        continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            // A page without the grey still has its starting values, say left 612 and right -1,
            // and fails here instead of giving a meaningless centre below.
            ASSERT_LT(left, right) << page;
            // A mark cut off by the page would have grey in the outermost row or column, so those
            // must be free of it.
            EXPECT_GT(left, 0) << page;
            EXPECT_LT(right, drawn.width() - 1) << page;
            EXPECT_GT(top, 0) << page;
            EXPECT_LT(bottom, drawn.height() - 1) << page;
            // The middle of the box is held against the middle of the page: on a page 612 wide, a
            // mark from 100 to 511 has its middle at 305.5 against 306. Ten points either way are
            // allowed, as letter shapes don't fill their box evenly.
            EXPECT_NEAR((left + right) / 2.0, drawn.width() / 2.0, 10.0) << page;
            EXPECT_NEAR((top + bottom) / 2.0, drawn.height() / 2.0, 10.0) << page;
        }
        controller->CloseWithoutSaving(*document);
        Settle();
    }
}

// A line spacing changed in the window folds the dual dialogues again: the script breaks into
// pages as a cold read of the same document does.
TEST_F(SCPageLayoutWindowControllerTest, ALineSpacingChangeFoldsTheDualDialoguesAgain) {
    std::vector<ScriptRow> rows = Pages(2);
    std::string speech = "Words";
    for (int i = 0; i < 40; ++i)
        speech += " and more words";
    // Must be taken before the speeches are added: Pages(2) has eleven rows, so 11 is the index of
    // the JOHN row, where the dual dialogue starts.
    const int dual = static_cast<int>(rows.size());
    // Both speeches are some 600 characters long, so that the dual dialogue takes many lines and
    // its height depends visibly on the line spacing.
    rows.insert(rows.end(), {{"C", "JOHN"}, {"D", speech + "."}, {"C", "MARY"}, {"D", speech + "!"}, {"A", "Out."}});
    const std::vector<ScriptRow> after = Pages(2);
    // Skips the heading of the second batch so that the scene runs on. The paragraphs after the
    // dual dialogue matter: a wrong height there shifts the page starts that follow.
    rows.insert(rows.end(), after.begin() + 1, after.end());
    const std::string file = ScriptFileOf(rows, dual);
    // An empty string means that the dual dialogue couldn't be made, and the rest would then test
    // nothing.
    ASSERT_FALSE(file.empty());
    SCNSDocument* document = OpenActive("dual.svx", file);
    const std::vector<int> normal = PageStartsOf(document);

    SCPageLayoutWindowController* sheet = RunPageLayout(document);
    ASSERT_NE(sheet, nullptr);
    // Index 3 is leading 2, one row looser than the 1 a new document has.
    sheet->GetLineSpacingPopup()->setCurrentIndex(3);
    Click(sheet->GetOkButton());
    ASSERT_EQ(TextOf(document).GetDocumentLeading(), 2);
    const std::vector<int> loose = PageStartsOf(document);
    // Shows that the new spacing really moved the page breaks, so the comparison below isn't made
    // on an unchanged layout.
    EXPECT_NE(loose, normal);

    // The open document is saved and opened as a new one, which has to be laid out from nothing. A
    // dual dialogue still folded for the old spacing would make the two lists of page starts
    // differ.
    SCNSDocument* cold =
        OpenActive("cold.svx", SVSPXMLDocument(static_cast<SVSPDocument&>(CoreDocument(document))).SaveToString());
    // The spacing must have come through the file, or the two documents wouldn't be comparable.
    ASSERT_EQ(TextOf(cold).GetDocumentLeading(), 2);
    EXPECT_EQ(PageStartsOf(cold), loose);
}
