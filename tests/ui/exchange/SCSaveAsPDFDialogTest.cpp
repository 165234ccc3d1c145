/*
 * Drives the save panels with SCScriptedSavePanel objects, which answer a panel and record its
 * boxes, name filters and proposed name. For a script, the choices go from the stored print
 * options into the boxes and, when the PDF is written, from the boxes back into the options; the
 * tests write both ends as strings with one character per box. A scripted panel has to exist
 * before the call that opens the panel. The factories and the print options record are shared by
 * the process, so the fixture sets them up for each test and puts the record back afterwards.
 */
#include "ui/exchange/SCSaveAsPDFDialogImpFactory.h"

#include "core/services/prefs/SVPreferences.h"
#include "core/services/print/SVPDFFactory.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVRTDocument.h"
#include "model/galleytext/pages/SVRTText.h"
#include "platform/SCScriptedSavePanel.h"
#include "platform/print/SCPDFFactory.h"
#include "platform/print/SCPrintOptions.h"
#include "platform/print/SCScriptPrintOptionsSource.h"
#include "support/SVPdfPageTexts.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVScopedTypingState.h"
#include "ui/app/UIDocumentsTestSupport.h"
#include "ui/exchange/SCDocumentSavePanel.h"
#include "ui/exchange/SCIncludeTitlePageViewController.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Controller = SCIncludeTitlePageViewController;

// The panel's boxes by object name, in the order of the accessory.
const std::vector<std::string> kBoxes = {Controller::kIncludeTitlePage,           Controller::kPreserveColors,
                                         Controller::kPreserveTextColors,         Controller::kPreserveBGColors,
                                         Controller::kPreserveRevisionTextColors, Controller::kPreserveRevisionPageColors};

// The print option each box is stored in.
const std::map<std::string, const char*> kStoredAs = {
    {Controller::kIncludeTitlePage, "Print Title Page"},
    {Controller::kPreserveColors, "Print Preserve Colors"},
    {Controller::kPreserveTextColors, "Print Colored Text"},
    {Controller::kPreserveBGColors, "Print Colored Background"},
    {Controller::kPreserveRevisionTextColors, "Print Colored Text Revisions"},
    {Controller::kPreserveRevisionPageColors, "Print Colored Revisions"},
};

// "T" for a checked box, "-" for an unchecked one, "~" for a mixed one, in the order of kBoxes.
std::string States(const std::map<std::string, Qt::CheckState>& boxes) {
    std::string states;
    for (const std::string& name : kBoxes) {
        const auto found = boxes.find(name);
        states += found == boxes.end() ? "?" : found->second == Qt::Checked ? "T" : found->second == Qt::Unchecked ? "-" : "~";
    }
    return states;
}

bool Stored(const char* key) {
    // Starts as false, so a key for which GetBool writes nothing reads like an unchecked box.
    bool value = false;
    SVPreferences().GetBool(key, value);
    return value;
}

// Stores the options as "T" and "-" in the order of kBoxes.
void Store(const std::string& states) {
    // The string needs a character for each of the six boxes. Whatever is not 'T' is stored as
    // false, so a mixed box cannot be stored: "--TT--" sets the text and background options and
    // clears the other four.
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        SVPreferences().SetBool(kStoredAs.at(kBoxes[i]), states[i] == 'T');
}

// Preserve colours is the master of the text and background boxes.
TEST(SCIncludeTitlePageViewControllerTest, PreserveColoursRulesTheTextAndBackgroundBoxes) {
    struct Case {
        const char* what;
        const char* before; // preserve, text, background: "T", "-" or "~"
        // Clicked one after another on the same controller, so a later click works on what the
        // earlier ones left.
        std::vector<const char*> clicks;
        const char* after;
    };
    // Preserve colours remembers the pair it overrides: from "-T-" the first click checks both,
    // and the second gives back "-T-", not "---". In the other direction, unchecking either of the
    // pair unchecks preserve colours, and it is checked once both of them are.
    const std::vector<Case> cases = {
        {"preserve on checks both", "---", {Controller::kPreserveColors}, "TTT"},
        {"preserve off gives both back", "---", {Controller::kPreserveColors, Controller::kPreserveColors}, "---"},
        {"preserve off gives back a mixed pair", "-T-", {Controller::kPreserveColors, Controller::kPreserveColors}, "-T-"},
        {"background off while preserving", "TTT", {Controller::kPreserveBGColors}, "-T-"},
        {"text off while preserving", "TTT", {Controller::kPreserveTextColors}, "--T"},
        {"the second of the pair on", "-T-", {Controller::kPreserveBGColors}, "TTT"},
        {"one of the pair on", "---", {Controller::kPreserveTextColors}, "-T-"},
        {"the revision boxes rule nothing", "-TT", {Controller::kPreserveRevisionTextColors}, "-TT"},
    };
    // Setting a state this way does not apply the rules between the boxes, as a click does. That
    // is why the last case can start from "-TT", a combination that clicking the second of the
    // pair would turn into "TTT".
    const auto set = [](QCheckBox* box, char state) {
        box->setCheckState(state == 'T' ? Qt::Checked : state == '~' ? Qt::PartiallyChecked : Qt::Unchecked);
    };
    // Reads the three boxes from the widgets in the order used by before and after; the title page
    // and revision boxes are left out.
    const auto get = [](const Controller& c) {
        std::string states;
        for (const QCheckBox* box : {c.GetPreserveColorsCheckBox(), c.GetPreserveTextColorsCheckBox(),
                                     c.GetPreserveBGColorsCheckBox()})
            states += box->checkState() == Qt::Checked ? "T" : box->checkState() == Qt::Unchecked ? "-" : "~";
        return states;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new controller for each case, so the pair remembered by earlier clicks cannot carry
        // over.
        Controller controller;
        controller.show();
        set(controller.GetPreserveColorsCheckBox(), c.before[0]);
        set(controller.GetPreserveTextColorsCheckBox(), c.before[1]);
        set(controller.GetPreserveBGColorsCheckBox(), c.before[2]);
        // findChild looks the box up by its object name and gives null for an unknown one, so
        // clicks may hold only names of boxes the controller has.
        for (const char* name : c.clicks)
            SCScriptedSavePanel::Click(*controller.findChild<QCheckBox*>(QString::fromUtf8(name)));
        EXPECT_EQ(get(controller), c.after);
    }

    // A mixed box with no unchecked one leaves preserve colours as it is.
    for (const char preserve : {'T', '-'}) {
        Controller controller;
        set(controller.GetPreserveColorsCheckBox(), preserve);
        set(controller.GetPreserveTextColorsCheckBox(), 'T');
        set(controller.GetPreserveBGColorsCheckBox(), '~');
        // The handler is called directly, because a click would first change the mixed box and
        // lose the state being tested.
        controller.CheckBoxStateChange(controller.GetPreserveBGColorsCheckBox());
        // The one-character string makes this a string concatenation: 'T' expects "TT~" and '-'
        // expects "-T~".
        EXPECT_EQ(get(controller), std::string(1, preserve) + "T~");
        // Asked again from the checked box of the pair, since the outcome must not depend on which
        // of the two reports a change.
        controller.CheckBoxStateChange(controller.GetPreserveTextColorsCheckBox());
        EXPECT_EQ(get(controller), std::string(1, preserve) + "T~");
    }
}

// A script and a text document with the panels of the program, the PDF factory and the print
// options record.
class SCSaveAsPDFDialogTest : public UIDocumentsTest {
protected:
    // The record is copied in the initialiser list, before Load() in the body fills the shared
    // one.
    SCSaveAsPDFDialogTest() : mRecordBefore(SCPrintOptions::GetInstance()) {
        sv::ui::RegisterSaveAsPDFDialogs();
        SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
        SVScriptPrintOptionsSource::GetInstance(std::make_unique<SCScriptPrintOptionsSource>());
        SCPrintOptions::GetInstance().Load();
    }
    ~SCSaveAsPDFDialogTest() override {
        // Null when the test opened no script, as in the test of the text document. Closing comes
        // first, while the factories are still in place.
        if (document)
            controller->CloseDocument(*document);
        SVSaveAsPDFDialogImpFactory::Reset();
        SVScriptPrintOptionsSource::Reset();
        // Unlike the two reset above, the PDF factory is replaced by a new one, so one stays
        // available after the test.
        SVPDFFactory::GetInstance(std::make_unique<SCPDFFactory>());
        // Assigned into the shared record, which undoes changes such as the page choice one of the
        // tests makes.
        SCPrintOptions::GetInstance() = mRecordBefore;
    }

    // The script "Pilot.svx": a scene heading and an action line.
    SVSPDocument& OpenScript() {
        const std::string xml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Template=\"No\" "
            "Version=\"6\">\n  <Content>\n    <Paragraph Type=\"Scene Heading\">\n      <Text>INT. HOUSE - "
            "DAY</Text>\n    </Paragraph>\n    <Paragraph Type=\"Action\">\n      <Text>Ann waits.</Text>\n    "
            "</Paragraph>\n  </Content>\n</Scrivora>\n";
        document = controller->OpenDocumentWithContentsOfURL(Write("Pilot.svx", xml), false);
        EXPECT_NE(document, nullptr);
        const auto* platform = document ? dynamic_cast<const SCSPDocument*>(document->GetSCDocument()) : nullptr;
        EXPECT_NE(platform, nullptr);
        return *platform->GetSPDocument();
    }

    SVScopedProgramStrings strings;
    SVScopedTypingState typing;
    // Set by OpenScript and closed through the controller in the destructor; it is not deleted
    // here.
    SCNSDocument* document = nullptr;

private:
    SCPrintOptions mRecordBefore;
};

// The boxes open as the print options were stored.
TEST_F(SCSaveAsPDFDialogTest, TheScriptPanelOpensWithTheStoredChoices) {
    struct Case {
        const char* stored; // in the order of kBoxes
        // Differs from stored where the rule between preserve colours and its pair adds a check
        // mark.
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"------", "------"},
        {"T-----", "T-----"},
        {"--TT--", "-TTT--"}, // text and background colours preserve colours
        {"--T---", "--T---"},
        {"-T----", "-TTT--"}, // preserving colours checks both
        {"----TT", "----TT"},
    };
    SVSPDocument& script = OpenScript();
    // One open script serves all the cases, so each new panel has to take its boxes from the
    // options stored just before it, not from the panel before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(c.stored);
        // An empty path makes the scripted writer cancel. SaveAsPDF then returns false, but the
        // boxes have been recorded all the same.
        SCScriptedSavePanel writer{std::string()};
        EXPECT_FALSE(script.SaveAsPDF());
        // Asserted first, because the recorded boxes mean something only if a panel was really
        // opened and answered.
        ASSERT_TRUE(writer.answered);
        EXPECT_EQ(States(writer.boxesAtOpen), c.shown);
    }
}

// Through the program's panel: the title page left out is stored and the next panel opens
// without it; the colour choices are stored; the PDF holds every page although the writer last
// printed even pages only, and the script keeps its unchanged mark.
TEST_F(SCSaveAsPDFDialogTest, TheScriptIsWrittenWithThePanelsChoicesWhichAreKeptForTheNextPanel) {
    SVSPDocument& script = OpenScript();
    Store("T-----");
    // The script has a single page, page 1. If the even pages choice were applied to the PDF, that
    // page would be left out and the page count below would not be 1.
    SCPrintOptions::GetInstance().whichPages = 2;
    const std::string path = home.Path("Pilot.pdf");
    {
        // The names are the boxes to click. From "T-----" the first click unchecks the title page,
        // and the second checks preserve colours and with it the text and background boxes, which
        // gives "-TTT--". The block ends the life of this panel before the next one is made.
        SCScriptedSavePanel writer(path, {Controller::kIncludeTitlePage, Controller::kPreserveColors});
        ASSERT_TRUE(script.SaveAsPDF());
        EXPECT_EQ(writer.nameFilters.size(), 1);
        EXPECT_TRUE(writer.nameFilters.front().endsWith(QStringLiteral("(*.pdf)"))) << writer.nameFilters.front().toStdString();
        EXPECT_EQ(writer.proposedName, QStringLiteral("Pilot.pdf"));
        EXPECT_EQ(States(writer.boxesAtSave), "-TTT--");
    }
    EXPECT_FALSE(Stored("Print Title Page"));
    EXPECT_TRUE(Stored("Print Preserve Colors"));
    EXPECT_TRUE(Stored("Print Colored Text"));
    EXPECT_TRUE(Stored("Print Colored Background"));
    // Preserving colours is also stored under a key of its own, apart from the print options in
    // kStoredAs.
    EXPECT_TRUE(Stored(Controller::kPreserveColorsInPDFKey));
    EXPECT_EQ(SCPrintOptions::GetInstance().whichPages, 2) << "the last print choice is back";
    // The edited mark is asked of the platform document as well as of the script, as either could
    // change without the other.
    EXPECT_FALSE(document->IsDocumentEdited());
    EXPECT_FALSE(script.IsModified());

    const std::vector<std::string> pages = PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("INT. HOUSE - DAY"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Ann waits."), std::string::npos) << pages[0];

    // The test stores nothing between the two panels, so these boxes can only come from what the
    // first panel kept.
    SCScriptedSavePanel next{std::string()};
    EXPECT_FALSE(script.SaveAsPDF());
    EXPECT_EQ(States(next.boxesAtOpen), "-TTT--") << "the title page stays out";
}

// A script with unsaved changes keeps them marked after its PDF is written.
TEST_F(SCSaveAsPDFDialogTest, AChangedScriptStaysChangedAfterItsPDF) {
    SVSPDocument& script = OpenScript();
    script.GetScriptText()->InsertText("Later. ", SVRangeSpec(0, 0), false, false);
    // Makes sure the mark is set before the PDF is written; otherwise the checks below could not
    // tell a mark that was kept from one that the saving had set.
    ASSERT_TRUE(script.IsModified());
    SCScriptedSavePanel writer(home.Path("Changed.pdf"));
    ASSERT_TRUE(script.SaveAsPDF());
    EXPECT_TRUE(script.IsModified());
    EXPECT_TRUE(document->IsDocumentEdited());
    ASSERT_EQ(PdfPageTexts(home.Path("Changed.pdf")).size(), 1u);
}

// The text's panel proposes its name without the extension and has no accessory.
TEST_F(SCSaveAsPDFDialogTest, TheTextIsWrittenThroughAPanelWithoutChoices) {
    // The text document sits in a fake platform document and is not opened through the controller,
    // so the fixture's document stays null.
    SVFakePlatformDocument platform(std::make_unique<SVRTDocument>());
    // The proposal is built from this name: "Notes.txt" loses its extension and becomes
    // "Notes.pdf".
    platform.name = "Notes.txt";
    // The cast holds because the platform document was given an SVRTDocument two statements above.
    auto& text = static_cast<SVRTDocument&>(*platform.GetDocument());
    text.GetRichText().SetPageView();
    text.GetRichText().SetText("Call the harbour.\r", SVRangeSpec(0, 0), false, false);
    const std::string path = home.Path("Notes.pdf");
    SCScriptedSavePanel writer(path);
    ASSERT_TRUE(text.SaveAsPDF());
    EXPECT_EQ(writer.proposedName, QStringLiteral("Notes.pdf"));
    // With no accessory there are no boxes to record, so the map is empty rather than full of
    // unchecked boxes.
    EXPECT_TRUE(writer.boxesAtOpen.empty());
    const std::vector<std::string> pages = PdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Call the harbour."), std::string::npos) << pages[0];
}

// The controller's panel offers each writable type with its extension, proposes the name and
// adds the chosen type's extension.
TEST_F(SCSaveAsPDFDialogTest, TheDocumentSavePanelOffersTheWritableTypes) {
    OpenScript();
    {
        // The path has no extension on purpose: the native type is chosen, so ".svx" is added and
        // the result is "Draft.svx".
        SCScriptedSavePanel writer(home.Path("Draft"));
        // Three types are asked for but only two filters are expected: a type the document cannot
        // write is left out, and the others keep the order of the list.
        const std::optional<SCSavePanelChoice> chosen = sv::ui::RunDocumentSavePanel(
            *document, "Pilot.svx", {SCNSDocument::kNativeType, SCNSDocument::kHTMLType, "no.such.type"});
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->path, home.Path("Draft.svx"));
        EXPECT_EQ(chosen->type, SCNSDocument::kNativeType);
        EXPECT_EQ(writer.proposedName, QStringLiteral("Pilot.svx"));
        EXPECT_EQ(writer.nameFilters, (QStringList{QStringLiteral("Scrivora Document (*.svx)"),
                                                   QStringLiteral("HTML Document (*.html)")}));
    }
    SCScriptedSavePanel cancelled{std::string()};
    // A cancelled panel gives no choice at all, not a choice with an empty path.
    EXPECT_EQ(sv::ui::RunDocumentSavePanel(*document, "Pilot.svx", SCNSDocument::WritableTypes()), std::nullopt);
    // One filter per writable type. The cast is needed because Qt counts with a signed type and
    // the standard containers with an unsigned one.
    EXPECT_EQ(cancelled.nameFilters.size(), static_cast<qsizetype>(SCNSDocument::WritableTypes().size()));
}

} // namespace
