/*
 * Runs a document's export, template and backup commands against files in a temporary home, with
 * panels and dialogs answered by script. A test opens a script marked as edited, sets the answers,
 * runs the command, and then reads back the files, the recorded questions and the document's
 * state. Answers have to be in place before the command, which asks while it runs. Records pile up
 * over the calls of a test, so an expected count includes earlier calls unless the test clears
 * them. Comparing the state before and after shows that writing an export or a template does not
 * count as saving the document.
 */
#include "ui/app/UIDocumentsTestSupport.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVRTDocument.h"
#include "model/exchange/export/SVExchangeExports.h"
#include "model/galleytext/pages/SVRTText.h"
#include "platform/SCScriptedSavePanel.h"
#include "platform/commands/SCResponder.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCExportRegistry.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/textcommands/SVScriptedInputDialogFactory.h"
#include "ui/app/SCScrivoraDocument.h"
#include "ui/app/support/SCExchangeExports.h"
#include "ui/documents/SCDocumentFileCommands.h"
#include "ui/documents/SCSaveScriptAsTemplateDialog.h"
#include "ui/exchange/SCDocumentSavePanel.h"


#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Answers the three-button question with the scripted button and the other alerts in order
// (0, the first button, once the script runs out), recording all of them.
class TemplateDialogs : public SVScriptedInputDialogFactory {
public:
    // The second title arrives before the first; the record puts them in button order, first,
    // second, third, after the two texts. The expected list in SaveToGoesByTheSendersTag depends
    // on that order. The choice goes back as the return value, and the completion is not called.
    int RunSheetAlert(const std::string&, const std::string& message, const std::string& informative,
                      const std::string& secondTitle, const std::string& firstTitle, const std::string& thirdTitle,
                      bool, bool, bool, SVWindow*, SheetCompletion) override {
        sheets.push_back({message, informative, firstTitle, secondTitle, thirdTitle});
        return sheetAnswer;
    }
    int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                  const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent, const std::string& firstTitle,
                  const std::string& secondTitle, const std::string& key) override {
        // Called for its recording only. Its result is dropped, and the answer comes from the
        // queue below.
        SVRecordingDialogFactory::ShowAlert(message, informative, buttonSet, dialogType, parent, firstTitle,
                                            secondTitle, key);
        if (alertAnswers.empty())
            return 0;
        // Each answer is used once. With one answer queued and two alerts shown, the first gets
        // the queued value and the second gets 0.
        const int next = alertAnswers.front();
        alertAnswers.pop_front();
        return next;
    }

    std::vector<std::vector<std::string>> sheets;
    // Stands for adding to My Templates, so a test that sets nothing takes that way through
    // SaveToMyTemplate.
    int sheetAnswer = kSheetFirstButton;
    std::deque<int> alertAnswers;
};

// Binary mode keeps line ends as they are on disk, so the result can be compared byte for byte. A
// file that can't be opened gives an empty string, which makes a search in it fail instead of
// throwing.
std::string BytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DocumentFileCommandsTest : public UIDocumentsTest {
protected:
    DocumentFileCommandsTest() { sv::ui::InstallExchangeExports(); }
    // The constructor's exports go into a registry that outlives the fixture. It is dropped and a
    // new one put in its place, so the next test doesn't start with this one's entries.
    ~DocumentFileCommandsTest() override {
        SCExportRegistry::Reset();
        SCExportRegistry::GetInstance(std::make_unique<SCExportRegistry>());
    }

    // An unsaved change in a script read from a file.
    SCNSDocument& OpenEditedScript(const std::string& text = "Hello") {
        SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(Write("Pilot.svx", ScriptXML(text)), false);
        EXPECT_NE(document, nullptr);
        // Only the change count moves, the text does not. The file and the document still hold the
        // same script, so a test can compare the file with the XML it was written from.
        document->UpdateChangeCount(0);
        return *document;
    }
    static int ExportCommandOf(const SCNSDocument& document) {
        const auto* platform = dynamic_cast<const SCSPDocument*>(document.GetSCDocument());
        // -1 marks a document that is not of the script class. It differs from 0, which the tests
        // expect when no export is running.
        return platform ? platform->GetSPDocument()->GetExportCommand() : -1;
    }
    // Without the trailing "/" of the folder's spec.
    static fs::path TemplatesFolder() {
        // Taking the parent of a path that ends in "/" removes just the slash: "/home/Templates/"
        // gives "/home/Templates". Without the slash it would remove the folder's own name.
        return fs::path(SVDirectoryFactory::Instance().GetUserTemplatesFolderSpec().GetPath()).parent_path();
    }
    // The document's title, file, type and unsaved-changes state.
    static std::tuple<std::string, std::string, std::string, bool> StateOf(const SCNSDocument& document) {
        // One tuple, so a single comparison covers all four. The text is not part of it; tests
        // that care about the text read the file.
        return {document.GetDisplayName(), document.GetFilePath(), document.GetFileType(), document.IsDocumentEdited()};
    }
    std::vector<std::string> AlertMessages() const {
        std::vector<std::string> messages;
        for (const SVRecordedAlert& alert : templates->alerts)
            messages.push_back(alert.message);
        return messages;
    }

    SVScopedProgramStrings strings;
    // Lives as long as the fixture. The arrow reaches the factory itself, where answers are set
    // before a command and records are read after it.
    SVScopedDialogFactory<TemplateDialogs> templates;
};

TEST_F(DocumentFileCommandsTest, AnExportHoldsItsCommandWhileItsPanelRunsAndClearsItSavedOrCancelled) {
    SCNSDocument& document = OpenEditedScript();
    const auto before = StateOf(document);
    std::vector<int> commandsInPanel;
    std::vector<std::vector<std::string>> offered;
    std::string answer;
    // The lambda holds answer by reference, so the same panel cancels while the string is empty
    // and returns a path once the test has filled it.
    controller->SetSavePanel([&](SCNSDocument& shown, const std::string&, const std::vector<std::string>& types) {
        // Has to be read here: by the time SaveDocumentTo returns, the command is back to 0,
        // whether the panel saved or cancelled.
        commandsInPanel.push_back(ExportCommandOf(shown));
        offered.push_back(types);
        return answer.empty() ? std::optional<std::string>() : std::optional<std::string>(answer);
    });
    SCDocumentFileCommands commands(document);

    EXPECT_FALSE(commands.SaveDocumentTo(SCDocumentFileCommands::kScriptExportCommand));
    EXPECT_EQ(ExportCommandOf(document), 0);

    answer = home.Path("Pilot.rtf");
    EXPECT_TRUE(commands.SaveDocumentTo(SCDocumentFileCommands::kScriptExportCommand));
    EXPECT_EQ(ExportCommandOf(document), 0);
    // The panel returned a path without a type, and the file named ".rtf" has to hold RTF.
    EXPECT_NE(BytesOf(answer).find("{\\rtf"), std::string::npos);
    // The document keeps its title, file and type and is still marked as edited, although a file
    // has been written.
    EXPECT_EQ(StateOf(document), before);

    // One entry for the cancelled run and one for the saved run: the command was held in both.
    EXPECT_EQ(commandsInPanel, (std::vector<int>{1004, 1004}));
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), SCNSDocument::WritableTypes());
    // An ordinary save writes the script again.
    EXPECT_TRUE(document.SaveDocument());
    EXPECT_NE(BytesOf(document.GetFilePath()).find("Hello"), std::string::npos);
}

// File > Export writes the format the writer picks in the panel's list, also where several
// formats share ".txt": each file holds what that format writes.
TEST_F(DocumentFileCommandsTest, ExportWritesTheFormatPickedInThePanel) {
    // The text closes the paragraph that ScriptXML puts around it, adds a whole character
    // paragraph and leaves a dialogue open for ScriptXML to close. The result is three paragraphs,
    // enough for the text formats to differ.
    SCNSDocument& document = OpenEditedScript("A hall.</Text></Paragraph><Paragraph Type=\"Character\"><Text>ANNA"
                                              "</Text></Paragraph><Paragraph Type=\"Dialogue\"><Text>Come in.");
    // The program's own panel function is used here in place of a lambda, so the list of formats
    // and the picked entry pass through it.
    controller->SetSavePanel(&sv::ui::RunDocumentSavePanel);
    SVDocument& core = *document.GetSCDocument()->GetDocument();
    SCDocumentFileCommands commands(document);
    const std::vector<std::string> types = {SCNSDocument::kPlainTextType, SCNSDocument::kLayoutTextType,
                                            "example.scrivora.asbe.txt", "example.scrivora.tabdelimited.txt"};
    std::vector<std::string> written;
    for (const std::string& type : types) {
        SCOPED_TRACE(type);
        // The four types share one pattern, so only the label in front of it tells the entries
        // apart.
        const QString filter = QString::fromStdString(sv::ui::SavePanelTypeLabel(type)) + QStringLiteral(" (*.txt)");
        // The count of files written so far gives each pass its own name, "Export 0" to "Export
        // 3". No ending is given; the file is read below with ".txt" added, so the save has to
        // supply it.
        const std::string path = home.Path("Export " + std::to_string(written.size()));
        // Must exist before the command runs, and ends with the pass, so each format gets a
        // scripted panel of its own.
        SCScriptedSavePanel panel(path);
        panel.ChooseFilter(filter);
        ASSERT_TRUE(commands.SaveDocumentTo(SCDocumentFileCommands::kScriptExportCommand));
        ASSERT_TRUE(panel.answered);
        EXPECT_TRUE(panel.nameFilters.contains(filter)) << panel.nameFilters.join('\n').toStdString();
        EXPECT_TRUE(panel.nameFilters.contains(QStringLiteral("Script-Based Editing Text (*.txt)")));
        written.push_back(BytesOf(path + ".txt"));
        EXPECT_EQ(written.back(), sv::exchange::ExportToMemory(type, core, "Pilot").value_or("<none>"));
    }
    // None of them is the plain text (on one page without scene numbers the two layout forms
    // agree).
    for (std::size_t i = 1; i < written.size(); ++i)
        EXPECT_NE(written[i], written[0]) << types[i];
    // The last type in the list is the tab-delimited one, so the last file must hold the name and
    // the speech on one line with three tabs between them.
    EXPECT_NE(written.back().find("ANNA\t\t\tCome in."), std::string::npos) << written.back();
}

// A text's (a report's) File > Export offers the forms a text is written in, and its RTF keeps
// the text's tab stops, from the left margin.
TEST_F(DocumentFileCommandsTest, ATextsExportOffersTheRichTextForms) {
    SCNSDocument* document =
        controller->OpenDocumentWithContentsOfURL(Write("Report.svx", ScriptXML("Name\tScenes", 6, false, "Text")), false);
    ASSERT_NE(document, nullptr);
    // Makes sure the "Text" document type was opened as a text and not as a script; the tab stop
    // below needs the rich text.
    auto* text = dynamic_cast<SVRTDocument*>(document->GetSCDocument()->GetDocument());
    ASSERT_NE(text, nullptr);
    text->GetRichText().SetTabStop(SVTabStop(400, SVTabStop::kRight, true), SVRangeSpec(0, 0));
    std::vector<std::string> offered;
    controller->SetSavePanel([&](SCNSDocument&, const std::string&, const std::vector<std::string>& types) {
        offered = types;
        // Unlike the string answers above, this choice names its type along with the path.
        return std::optional<SCSavePanelChoice>(SCSavePanelChoice(home.Path("Report.rtf"), SCNSDocument::kRTFType));
    });
    SCDocumentFileCommands commands(*document);
    ASSERT_TRUE(commands.SaveDocumentTo(SCDocumentFileCommands::kScriptExportCommand));
    EXPECT_EQ(offered, SCScrivoraDocument::WritableTypes());
    const std::string rtf = BytesOf(home.Path("Report.rtf"));
    // RTF gives tab positions in twentieths of a point. The stop at 400 less the margin of 72 is
    // 328, times 20 is 6560, so "\tqr\tx6560" is looked for; "\tqr" makes it a right-aligned stop.
    EXPECT_NE(rtf.find("\\tqr\\tx" + std::to_string((400 - 72) * 20)), std::string::npos) << rtf;
    // The tab character is written as the control word "\tab", and the space after it only ends
    // that word, so it is no space in the text.
    EXPECT_NE(rtf.find("Name\\tab Scenes"), std::string::npos) << rtf;
}

TEST_F(DocumentFileCommandsTest, SaveToGoesByTheSendersTag) {
    SCNSDocument& document = OpenEditedScript();
    SCResponder link;
    // A plain responder is enough: Install gives it the action, and no window or menu is needed to
    // perform it.
    SCDocumentFileCommands::Install(link, document);
    std::shared_ptr<SVRecordingCommandUIObject> recorder;

    SVCommandUIObject untagged;
    EXPECT_FALSE(link.PerformAction(SCDocumentFileCommands::kSaveToAction, untagged));
    // Neither a sender without a tag nor one whose tag means nothing to this action may open a
    // panel or a sheet; the two empty records below show that.
    SVCommandUIObject other = SVRecordingCommandUIObject::Make(5, recorder);
    EXPECT_FALSE(link.PerformAction(SCDocumentFileCommands::kSaveToAction, other));
    EXPECT_TRUE(proposedNames.empty());
    EXPECT_TRUE(templates->sheets.empty());

    templates->sheetAnswer = kSheetThirdButton;
    SVCommandUIObject myTemplate = SVRecordingCommandUIObject::Make(416, recorder);
    // False here comes from the Cancel button. The one recorded sheet shows that tag 416 did reach
    // the question, unlike the two senders before it.
    EXPECT_FALSE(link.PerformAction(SCDocumentFileCommands::kSaveToAction, myTemplate));
    ASSERT_EQ(templates->sheets.size(), 1u);
    EXPECT_EQ(templates->sheets.front(),
              (std::vector<std::string>{"Create a custom Scrivora template?",
                                        "You can add this document to the Template Chooser, or save it to your computer.",
                                        "Add to My Templates...", "Save...", "Cancel"}));

    // A script without a Plotwall has nothing to export as one: no panel.
    SVCommandUIObject plotwall = SVRecordingCommandUIObject::Make(1007, recorder);
    EXPECT_FALSE(link.PerformAction(SCDocumentFileCommands::kSaveToAction, plotwall));
    EXPECT_TRUE(proposedNames.empty());
    EXPECT_EQ(ExportCommandOf(document), 0);
}

TEST_F(DocumentFileCommandsTest, AddingToMyTemplatesMakesTheFolderAndLeavesTheDocumentAsItWas) {
    SCNSDocument& document = OpenEditedScript();
    const auto before = StateOf(document);
    // The folder must not be there yet, or the test could not show that the command makes it.
    ASSERT_FALSE(fs::exists(TemplatesFolder()));
    templates->answer = "Spec Script";

    EXPECT_TRUE(SCDocumentFileCommands(document).SaveToMyTemplate());
    ASSERT_EQ(templates->asked.size(), 1u);
    EXPECT_EQ(templates->asked.front().prompt, "Save As:");
    EXPECT_EQ(templates->asked.front().title, "Save As Template");
    // The suggested name is the file's name without its ending.
    EXPECT_EQ(templates->asked.front().initialText, "Pilot");
    // The writer typed "Spec Script"; the ending is added by the command.
    const std::string written = BytesOf(TemplatesFolder() / "Spec Script.svxt");
    EXPECT_NE(written.find("Template=\"Yes\""), std::string::npos);
    EXPECT_NE(written.find("Hello"), std::string::npos);
    EXPECT_EQ(StateOf(document), before);
    EXPECT_TRUE(templates->alerts.empty());
    // The script's own file still holds exactly what was written before it was opened, and the
    // mark as a template is only in the copy.
    EXPECT_EQ(BytesOf(document.GetFilePath()), ScriptXML("Hello"));
}

TEST_F(DocumentFileCommandsTest, AnExistingTemplateIsReplacedOnlyWhenTheWriterSaysSo) {
    templates->answer = "Spec";
    SCNSDocument& first = OpenEditedScript("First");
    ASSERT_TRUE(SCDocumentFileCommands(first).AddToMyTemplates());
    const fs::path path = TemplatesFolder() / "Spec.svxt";
    // Both scripts are written to Pilot.svx, so the first document is closed before the file gets
    // its new text and is opened again.
    controller->CloseWithoutSaving(first);
    SCNSDocument& second = OpenEditedScript("Second");

    templates->alertAnswers = {kAlertResultCancel};
    EXPECT_FALSE(SCDocumentFileCommands(second).AddToMyTemplates());
    EXPECT_NE(BytesOf(path).find("First"), std::string::npos);
    // Counts both calls: the first add found no file of that name and asked nothing.
    ASSERT_EQ(templates->alerts.size(), 1u);
    EXPECT_EQ(templates->alerts.front().message, "Replace \"Spec\"?");
    EXPECT_EQ(templates->alerts.front().informative,
              "A file with same name already exists in My Templates.\nReplacing it will overwrite its current contents.");
    EXPECT_EQ(templates->alerts.front().firstTitle, "Replace");
    EXPECT_EQ(templates->alerts.front().secondTitle, "Cancel");

    // Assigning replaces the whole queue, so nothing left over from the cancelled try can answer
    // this one.
    templates->alertAnswers = {kAlertResultOK};
    EXPECT_TRUE(SCDocumentFileCommands(second).AddToMyTemplates());
    EXPECT_NE(BytesOf(path).find("Second"), std::string::npos);
}

TEST_F(DocumentFileCommandsTest, ANameThatIsNoPlainFileNameIsRefusedAndNothingIsWritten) {
    SCNSDocument& document = OpenEditedScript();
    // The last name contains a null character and needs its length given, as a plain literal would
    // end at "a". The others are the empty name, the two folder names and names with a separator.
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                   std::string("../Outside"), std::string("a\0b", 3)}) {
        // Cleared in each pass, so the list compared below holds only the message for this name.
        templates->alerts.clear();
        templates->answer = name;
        EXPECT_FALSE(SCDocumentFileCommands(document).AddToMyTemplates()) << name;
        EXPECT_EQ(AlertMessages(), (std::vector<std::string>{SCDocumentFileCommands::kRefusedNameMessage})) << name;
        EXPECT_TRUE(FolderEntries(TemplatesFolder()).empty()) << name;
    }
    // This is where "../Outside" would have landed, one level above the folder that the loop looks
    // into.
    EXPECT_FALSE(fs::exists(TemplatesFolder().parent_path() / "Outside.svxt"));
    // A leading dot alone is no reason to refuse; only "." and ".." as whole names are refused
    // above.
    EXPECT_TRUE(SCDocumentFileCommands::IsUsableTemplateName(".hidden"));
}

TEST_F(DocumentFileCommandsTest, ATemplateThatCannotBeWrittenIsToldToTheWriter) {
    SCNSDocument& document = OpenEditedScript();
    const auto before = StateOf(document);
    // A folder where the template would go: the replacing write cannot take its place.
    fs::create_directories(TemplatesFolder() / "Blocked.svxt");
    templates->answer = "Blocked";
    // Answers the question about replacing, since something of that name exists. Without the OK
    // the command would stop there and never try to write.
    templates->alertAnswers = {kAlertResultOK};
    EXPECT_FALSE(SCDocumentFileCommands(document).AddToMyTemplates());
    // The first alert is the question about replacing, the second tells of the failed write.
    ASSERT_EQ(templates->alerts.size(), 2u);
    EXPECT_EQ(templates->alerts.back().message, "The document \"Pilot.svx\" could not be saved.");
    EXPECT_TRUE(fs::is_directory(TemplatesFolder() / "Blocked.svxt"));
    EXPECT_EQ(StateOf(document), before);

    // A file where the folder would go.
    fs::remove_all(TemplatesFolder());
    SVTempHome::WriteFile(TemplatesFolder().string(), "not a folder");
    templates->alerts.clear();
    // The folder can't be made while a file has its name, so the command has to give up with a
    // message of its own.
    EXPECT_FALSE(SCDocumentFileCommands(document).AddToMyTemplates());
    EXPECT_EQ(AlertMessages(), (std::vector<std::string>{SCDocumentFileCommands::kNoFolderMessage}));
    // The one name asked for belongs to the first half of the test. The second try ended before it
    // asked, so the writer types no name in vain.
    EXPECT_TRUE(templates->asked.size() == 1u);
}

TEST_F(DocumentFileCommandsTest, SaveWritesATemplateWhereTheWriterChoosesAndCancelWritesNothing) {
    SCNSDocument& document = OpenEditedScript();
    const auto before = StateOf(document);
    templates->sheetAnswer = kSheetSecondButton;
    {
        // An empty path makes the scripted panel cancel. The block ends its life before the next
        // panel is set up.
        SCScriptedSavePanel panel("");
        EXPECT_FALSE(SCDocumentFileCommands(document).SaveToMyTemplate());
        EXPECT_TRUE(panel.cancelled);
        EXPECT_EQ(panel.nameFilters.size(), 1);
        EXPECT_TRUE(panel.nameFilters.front().endsWith(QStringLiteral("(*.svxt)"))) << panel.nameFilters.front().toStdString();
        EXPECT_EQ(panel.proposedName, QStringLiteral("Pilot.svxt"));
    }
    EXPECT_FALSE(fs::exists(home.Path("Pilot.svxt")));
    {
        // Given without an ending; the template is looked for below as "Chosen.svxt".
        SCScriptedSavePanel panel(home.Path("Chosen"));
        EXPECT_TRUE(SCDocumentFileCommands(document).SaveToMyTemplate());
    }
    EXPECT_NE(BytesOf(home.Path("Chosen.svxt")).find("Template=\"Yes\""), std::string::npos);
    EXPECT_EQ(StateOf(document), before);
    EXPECT_TRUE(templates->alerts.empty());
}

// The template panel's write, reached without the panel.
class TemplateWrite : public SCSaveScriptAsTemplateDialog {
public:
    using SCSaveScriptAsTemplateDialog::SCSaveScriptAsTemplateDialog;
    using SCSaveScriptAsTemplateDialog::Save;
};

TEST_F(DocumentFileCommandsTest, ATemplateThePanelCannotWriteIsToldToTheWriter) {
    SCNSDocument& document = OpenEditedScript();
    auto* core = dynamic_cast<SVGalleyDocument*>(document.GetSCDocument()->GetDocument());
    ASSERT_NE(core, nullptr);
    TemplateWrite panel(*core, "Save As Template", "Pilot");
    const std::string blocked = home.Path("Blocked.svxt");
    // A folder in the target's place makes the write fail.
    fs::create_directories(blocked);
    // The failure is told in an alert and also leaves Save as an exception, so a caller learns of
    // it too.
    EXPECT_ANY_THROW(panel.Save(SVFileSpec(blocked)));
    ASSERT_EQ(templates->alerts.size(), 1u);
    EXPECT_EQ(templates->alerts.front().message, "The template \"Blocked.svxt\" could not be saved.");
    EXPECT_TRUE(fs::is_directory(blocked));

    // The same panel object writes to another place after its failure, and the alert count staying
    // at 1 shows that a successful write tells nothing.
    panel.Save(SVFileSpec(home.Path("Written.svxt")));
    EXPECT_NE(BytesOf(home.Path("Written.svxt")).find("Template=\"Yes\""), std::string::npos);
    EXPECT_EQ(templates->alerts.size(), 1u);
}

TEST_F(DocumentFileCommandsTest, BackUpWritesACopyIntoTheBackupFolder) {
    SCNSDocument& document = OpenEditedScript();
    EXPECT_TRUE(SCDocumentFileCommands(document).Backup());
    const std::vector<std::string> copies = FolderEntries(BackupFolder());
    ASSERT_EQ(copies.size(), 1u);
    // The test doesn't fix the copy's name but takes it from the folder's listing. The two strings
    // are joined directly, so the folder's path has to end in a separator.
    EXPECT_NE(BytesOf(BackupFolder() + copies.front()).find("Hello"), std::string::npos);
}

} // namespace
