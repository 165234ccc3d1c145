/*
 * Drives document commands through the command road against document windows and checks what they
 * do to files, windows and open documents. Most tests open a script through the fixture, perform a
 * command by id or by shortcut, and then read the result back from the document, the disk or the
 * controller. The fixture's road, controller, presenter, dialogs and savePanelAnswer are shared
 * state, so a panel's or sheet's answer has to be in place before the command that asks for it.
 * The last two tests type a whole scene and compare it with the same scene read from a file.
 */
#include "core/graphics/SVGraphicsFactory.h"
#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/SVShortScene.h"
#include "support/SVShortcutClick.h"
#include "support/fakes/SVFakeApp.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/documents/DocumentWindowsTest.h"
#include "ui/documents/SCDocumentCommandLink.h"
#include "ui/documents/SCOpenPanel.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/printing/SCPrintPreviewDialogWindowController.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCFocusModeButton.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScriptWindowController.h"
#include "ui/windows/WindowTestSupport.h"

#include <QFileDialog>
#include <QMenuBar>
#include <QToolBar>

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Ids under which the registry finds a command's action and the road performs it. Save is
// performed here only through Ctrl+S; its id serves to look up the action.
constexpr int kOpen = 90103;
constexpr int kClose = 90104;
constexpr int kSave = 5;
constexpr int kSaveAs = 6;
constexpr int kRevert = 7;
constexpr int kFocusMode = 90007;

// A script of one empty scene heading, as the program writes one.
constexpr char kEmptySceneHeading[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n"
                                      "  <Content>\n    <Paragraph Type=\"Scene Heading\">\n"
                                      "      <Text></Text>\n    </Paragraph>\n  </Content>\n</Scrivora>\n";

// The character format of a paragraph's text as the text answers it: its font, size and style,
// and the character style its runs are based on.
struct RunFormat {
    std::string font;
    int size = 0;
    std::uint64_t style = 0;
    int styleSheet = 0;
    // True only when font, size, every style bit and the character style each hold for the whole
    // paragraph. When it is false, the other fields can't be taken as describing all of the text.
    bool uniform = false;
    // The comparison covers uniform too, so a mixed paragraph never equals a uniform one that
    // happens to report the same font, size and style.
    friend bool operator==(const RunFormat&, const RunFormat&) = default;
    // GoogleTest prints a value through this operator when an expectation fails, so a mismatch
    // shows readable formats instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const RunFormat& format) {
        return out << '"' << format.font << "\" " << format.size << " style " << format.style << " sheet "
                   << format.styleSheet << (format.uniform ? "" : " mixed");
    }
};

// Gives one entry per paragraph, in text order. A null document, or one that isn't an
// SCSPDocument, gives an empty list, so a caller comparing two results should first check that one
// has the expected size.
std::vector<RunFormat> RunFormatsOf(const SCNSDocument* document) {
    auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
    if (!platform)
        return {};
    const std::shared_ptr<SVSPText> text = platform->GetSPDocument()->GetScriptText();
    std::vector<RunFormat> formats;
    const int size = text->GetTextSize();
    for (int at = 0; at < size;) {
        // Two ranges are taken for the same paragraph: whole decides where the next one starts,
        // while body is the range whose format is read.
        const SVGenericRange<int> whole = SVParagraphRangeSpec::ParagraphAt(text.get(), at, 0);
        const SVGenericRange<int> body = SVParagraphRangeSpec::ParagraphAt(text.get(), at, 1);
        const SVRangeSpec range(body.start, body.end);
        const SVFontDesc font = text->GetFontDesc(range);
        const SVStyleSheetID sheet = text->GetStyleSheetID(range);
        formats.push_back({font.GetName(), font.GetSize(), font.GetStyle(), sheet.GetStyleID(),
                           font.IsFontValid() && font.IsSizeValid() && font.GetValidStyles() == SVFontDesc::kAllStyles &&
                               sheet.IsConsistent()});
        // A range that doesn't reach past the current position would repeat the same paragraph
        // forever, so the walk stops there. Normally at moves on: a paragraph covering 0 to 15
        // makes the next round start at 15.
        if (whole.end <= at)
            break;
        at = whole.end;
    }
    return formats;
}

// The part of a script file that holds its paragraphs.
std::string ContentOf(const std::string& xml) {
    // The result starts with the opening tag itself and stops just before the closing one. If
    // either tag is missing it is empty, so callers should look for expected text before relying
    // on something being absent.
    const std::size_t start = xml.find("<Content>");
    const std::size_t end = xml.find("</Content>");
    return start == std::string::npos || end == std::string::npos ? std::string() : xml.substr(start, end - start);
}

// Reads in binary mode, so line ends arrive as they are on disk. A file that can't be opened gives
// an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The program's document windows, with a scene typed and saved through real keys.
class DocumentCommandLinkTest : public DocumentWindowsTest {
protected:
    // Opens the script file into its window, types the short scene into its script text with
    // real keys and saves it with Ctrl+S.
    void TypeShortSceneAndSave(const std::string& path, SCNSDocument*& document) {
        // The document goes back through the reference parameter because GoogleTest's ASSERT
        // macros need a function returning void. A failed ASSERT leaves only this helper, so
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        document = controller->OpenDocumentWithContentsOfURL(path, true);
        SCScrivoraDocumentWindow* window = QtWindowOf(document);
        ASSERT_NE(window, nullptr);
        // Keyboard focus needs an active window, so the window is shown, activated and waited for
        // before the text view takes focus and the typing starts.
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* view = window->findChild<SCGalleyTextView*>();
        ASSERT_NE(view, nullptr);
        view->setFocus();
        Settle();
        sv::test::TypeShortScene(view);
        ClickShortcut(view, Qt::Key_S, Qt::ControlModifier);
    }
};

} // namespace

TEST_F(DocumentCommandLinkTest, AScriptWindowHasItsMenuBarAndToolbarAndItsDocumentLinkAfterTheController) {
    SCNSDocument* document = OpenScript("linked.svx", "A quiet street.");
    SCScrivoraDocumentWindow* window = QtWindowOf(document);
    ASSERT_NE(window, nullptr);
    QMenuBar* bar = window->menuBar();
    ASSERT_NE(sv::ui::menus::FindMenu(bar, sv::ui::menus::kFileMenu), nullptr);
    auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("Document Toolbar"));
    ASSERT_NE(toolbar, nullptr);

    // The chain from the script text: its view, the window, its controller, then the document.
    const std::vector<SCResponder*> chain = road.GetResponderChain();
    // Inside this test the local name hides the fixture's controller: here it is the window's
    // controller, not the one that opens documents.
    auto* controller = dynamic_cast<SCScriptWindowController*>(
        dynamic_cast<SCDocumentWindow*>(document->GetSCDocument()->GetDocumentWindow())->GetController());
    ASSERT_NE(controller, nullptr);
    auto* link = dynamic_cast<SCDocumentCommandLink*>(controller->GetNextResponder());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(&link->GetDocument(), document);
    // Gives a responder's position in the chain. One that is missing gets chain.size(), so in a
    // chain of five it would answer 5, one past the last valid position.
    const auto at = [&chain](const SCResponder* responder) {
        return std::find(chain.begin(), chain.end(), responder) - chain.begin();
    };
    EXPECT_LT(at(window), at(controller));
    // The link has to come directly after the controller, with no other responder between them.
    EXPECT_EQ(at(controller) + 1, at(link));

    // The File menu's document commands are enabled by the link (Revert once there is a change to
    // take back); a second window shows the same.
    Q_EMIT sv::ui::menus::FindMenu(bar, sv::ui::menus::kFileMenu)->aboutToShow();
    for (const int id : {kOpen, kClose, kSave, kSaveAs})
        EXPECT_TRUE(road.GetRegistry().Find(id)->isEnabled()) << id;
    EXPECT_FALSE(road.GetRegistry().Find(kRevert)->isEnabled());
    SCNSDocument* second = OpenScript("second.svx", "Another street.");
    QMenu* secondFile = sv::ui::menus::FindMenu(QtWindowOf(second)->menuBar(), sv::ui::menus::kFileMenu);
    ASSERT_NE(secondFile, nullptr);
    // QWidget::actions() holds pointers, so this checks that the second window's menu carries the
    // very action object in the registry, not a copy with the same title.
    EXPECT_TRUE(secondFile->actions().contains(road.GetRegistry().Find(kSave)));
}

TEST_F(DocumentCommandLinkTest, TheFocusModeButtonRunsTheSharedFocusModeAction) {
    SCNSDocument* document = OpenScript("focus.svx", "Into the light.");
    auto* window = dynamic_cast<SCSPWindow*>(document->GetSCDocument()->GetDocumentWindow());
    ASSERT_NE(window, nullptr);
    auto* controller = dynamic_cast<SCScriptWindowController*>(window->GetController());
    ASSERT_NE(controller, nullptr);
    SCFocusModeButton* button = controller->GetDistractionFreeButton();
    ASSERT_NE(button, nullptr);
    // The enabled states are read only after a validation pass. The button has to be enabled for
    // what follows, since Qt ignores click() on a disabled button.
    road.RunValidationPass();
    ASSERT_TRUE(road.GetRegistry().Find(kFocusMode)->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    button->click();
    Settle();
    const auto& modes = SVDisplayModeMgr::GetInstance();
    EXPECT_TRUE(modes->IsModeActive(window->GetSPText(), SVDisplayMode::kDistractionFree));
    EXPECT_TRUE(button->isChecked());
    // The same command that the button ran is now performed by id and switches the mode off again,
    // which shows that button and command act on one state.
    EXPECT_TRUE(road.PerformCommandWithID(kFocusMode));
    Settle();
    EXPECT_FALSE(modes->IsModeActiveAnywhere(SVDisplayMode::kDistractionFree, false));
}

TEST_F(DocumentCommandLinkTest, SaveAndSaveAsWriteTheTypedTextAndSaveAsTakesTheNewFile) {
    SCNSDocument* document = OpenScript("saved.svx", "The rain stops.");
    // The path is copied now because Save As changes the document's path, and the old file is
    // still read afterwards.
    const std::string path = document->GetFilePath();
    TypeAtEnd(document, QStringLiteral(" Birds sing."));
    ASSERT_TRUE(document->IsDocumentEdited());
    // The shortcut goes to whichever widget has the focus after typing.
    ClickShortcut(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(document->IsDocumentEdited());
    EXPECT_NE(ReadFile(path).find("The rain stops. Birds sing."), std::string::npos);

    // This is the path the save panel will answer with; an empty string, as set further down,
    // stands for a cancelled panel.
    savePanelAnswer = home.Path("renamed.svx");
    TypeAtEnd(document, QStringLiteral(" Dawn."));
    EXPECT_TRUE(road.PerformCommandWithID(kSaveAs));
    EXPECT_EQ(document->GetFilePath(), savePanelAnswer);
    EXPECT_NE(ReadFile(savePanelAnswer).find("Birds sing. Dawn."), std::string::npos);
    // The first file keeps what Ctrl+S wrote, "The rain stops. Birds sing.", since the later text
    // went only to the new one.
    EXPECT_EQ(ReadFile(path).find("Dawn."), std::string::npos);

    // A cancelled panel writes nothing and leaves the document where it was.
    savePanelAnswer.clear();
    TypeAtEnd(document, QStringLiteral(" Noon."));
    // A cancelled Save As makes the command return false, unlike a cancelled Open panel, after
    // which the command still returns true.
    EXPECT_FALSE(road.PerformCommandWithID(kSaveAs));
    // The expected path is spelled out again because savePanelAnswer has just been cleared.
    EXPECT_EQ(document->GetFilePath(), home.Path("renamed.svx"));
    EXPECT_TRUE(document->IsDocumentEdited());
}

TEST_F(DocumentCommandLinkTest, TheMenusExportAndBackUpReachTheDocument) {
    SCNSDocument* document = OpenScript("exported.svx", "The rain stops.");
    ASSERT_NE(document, nullptr);
    constexpr int kExport = 1004;
    constexpr int kBackUp = 90128;
    // The cancelled panel was the export's: it proposed the document's name.
    EXPECT_FALSE(road.PerformCommandWithID(kExport));
    // The proposed name is the file name without its extension: exported.svx gives "exported".
    EXPECT_EQ(proposedNames, std::vector<std::string>{"exported"});
    EXPECT_TRUE(road.PerformCommandWithID(kBackUp));
    // One backup command leaves exactly one entry in the backup folder.
    EXPECT_EQ(FolderEntries(BackupFolder()).size(), 1u);
}

TEST_F(DocumentCommandLinkTest, PrintPreviewShowsTheWindowsScriptAndClosesWithoutAChange) {
    SCNSDocument* document = OpenScript("previewed.svx", "The rain stops.");
    ASSERT_NE(document, nullptr);
    constexpr int kPrintPreview = 90129;
    bool shown = false;
    // The handler is queued before the command, as it must be ready when the dialog is presented.
    // It records the dialog's type and then rejects it, so the preview ends without anyone at the
    // screen.
    presenter.Then([&shown](QDialog& dialog) {
        shown = dynamic_cast<SCPrintPreviewDialogWindowController*>(&dialog) != nullptr;
        QMetaObject::invokeMethod(&dialog, "reject");
    });
    EXPECT_TRUE(road.PerformCommandWithID(kPrintPreview));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(document->IsDocumentEdited());
}

TEST_F(DocumentCommandLinkTest, OpenOpensTheFilesChosenInTheOpenPanelAndACancelledPanelNothing) {
    SCNSDocument* document = OpenScript("front.svx", "At the front.");
    // Write only puts the files on disk; neither is open until the panel is accepted.
    const std::string first = Write("first.svx", ScriptXML("First file."));
    const std::string second = Write("second.svx", ScriptXML("Second file."));
    QString filter;
    presenter.Then([&](QDialog& dialog) {
        auto& panel = dynamic_cast<QFileDialog&>(dialog);
        // The filter is copied out here so that it can be checked after the command has returned.
        filter = panel.nameFilters().join(QStringLiteral(";"));
        // The directory is set first because the names selected next are relative to it. Several
        // files are given as quoted names in one string.
        panel.setDirectory(QString::fromStdString(home.Path("")));
        panel.selectFile(QStringLiteral("\"first.svx\" \"second.svx\""));
        // QFileDialog declares accept() protected, so it is invoked by name through the
        // meta-object system.
        QMetaObject::invokeMethod(&panel, "accept");
    });
    EXPECT_TRUE(road.PerformCommandWithID(kOpen));
    EXPECT_TRUE(filter.contains(QStringLiteral("*.svx"))) << filter.toStdString();
    // Three documents: the front one opened at the start and the two chosen in the panel.
    ASSERT_EQ(controller->GetOpenDocuments().size(), 3u);
    EXPECT_NE(controller->FindDocumentForPath(first), nullptr);
    EXPECT_NE(controller->FindDocumentForPath(second), nullptr);
    EXPECT_EQ(ScriptTextOf(controller->FindDocumentForPath(second)), "Second file.");

    // The panel of the front document again, cancelled.
    Settle();
    // Opening the two files may have moved the activation, so the front document's window is made
    // active again before the command is repeated.
    QtWindowOf(document)->activateWindow();
    (void)QTest::qWaitForWindowActive(QtWindowOf(document));
    presenter.Then([](QDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(road.PerformCommandWithID(kOpen));
    EXPECT_EQ(controller->GetOpenDocuments().size(), 3u);
}

TEST_F(DocumentCommandLinkTest, CloseGoesThroughTheDocumentAndRevertReadsTheFileAgain) {
    SCNSDocument* document = OpenScript("reverted.svx", "As it was.");
    TypeAtEnd(document, QStringLiteral(" And more."));
    ASSERT_EQ(ScriptTextOf(document), "As it was. And more.");
    // Revert drops the typed " And more." by going back to the file, which was never saved with
    // it, and so the document also counts as unedited again.
    EXPECT_TRUE(road.PerformCommandWithID(kRevert));
    Settle();
    EXPECT_EQ(ScriptTextOf(document), "As it was.");
    EXPECT_FALSE(document->IsDocumentEdited());

    // The reverted document's new window closes through the document, which asks first when
    // the document was changed: "Cancel" keeps it, "Don't Save" closes it.
    ASSERT_NE(QtWindowOf(document), nullptr);
    // The window is asked for anew from here on, since a pointer taken before the revert would
    // refer to the earlier window. It also needs activation and focus again before keys can reach
    // its text.
    QtWindowOf(document)->show();
    QtWindowOf(document)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(document)));
    QtWindowOf(document)->findChild<SCGalleyTextView*>()->setFocus();
    TypeAtEnd(document, QStringLiteral(" Changed."));
    dialogs->sheetAnswer = kSheetSecondButton;  // Cancel
    // The command returns true although the sheet's answer keeps the document open, so the outcome
    // is read from the list of open documents instead.
    EXPECT_TRUE(road.PerformCommandWithID(kClose));
    Settle();
    ASSERT_EQ(controller->GetOpenDocuments().size(), 1u);
    EXPECT_EQ(dialogs->alerts.size(), 1u);
    dialogs->sheetAnswer = kSheetThirdButton;  // Don't Save
    QtWindowOf(document)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(document)));
    EXPECT_TRUE(road.PerformCommandWithID(kClose));
    Settle();
    EXPECT_TRUE(controller->GetOpenDocuments().empty());
}

TEST_F(DocumentCommandLinkTest, ARichTextWindowHasTheMenuBarButNoToolbar) {
    const std::string path = Write("notes.svx", RichTextXML("Notes."));
    SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(path, true);
    SCScrivoraDocumentWindow* window = QtWindowOf(document);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(sv::ui::menus::FindMenu(window->menuBar(), sv::ui::menus::kEditMenu), nullptr);
    // Looks for the same object name that the script window's toolbar is found by, so renaming the
    // toolbar must be done in both tests, or this one would pass without checking anything.
    EXPECT_EQ(window->findChild<QToolBar*>(QStringLiteral("Document Toolbar")), nullptr);
}

TEST(SCOpenPanelTest, TheFilterListsEveryExtension) {
    // An extension may come with or without its leading dot: ".svx" becomes *.svx and "txt"
    // becomes *.txt, in the order given.
    EXPECT_EQ(sv::ui::OpenPanelFilter({".svx", ".svr", "txt"}), "Scrivora Documents (*.svx *.svr *.txt)");
}

TEST_F(DocumentCommandLinkTest, ASceneTypedIntoTheWindowAndSavedWithItsShortcutReopensWithItsElements) {
    const std::string path = Write("scene.svx", kEmptySceneHeading);
    SCNSDocument* document = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeShortSceneAndSave(path, document));
    // An unedited document shows that the shortcut did save.
    EXPECT_FALSE(document->IsDocumentEdited());
    EXPECT_TRUE(road.PerformCommandWithID(kClose));
    Settle();
    // With no document left open, the paragraphs compared below have to come from the file and not
    // from the document that was typed into.
    ASSERT_TRUE(controller->GetOpenDocuments().empty());

    SCNSDocument* reopened = controller->OpenDocumentWithContentsOfURL(path, false);
    auto* platform = reopened ? dynamic_cast<SCSPDocument*>(reopened->GetSCDocument()) : nullptr;
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(sv::test::ParagraphsOf(*platform->GetSPDocument()), sv::test::ShortSceneParagraphs());
}

TEST_F(DocumentCommandLinkTest, TextTypedIntoEachElementTakesTheElementsFormatAsTheSameSceneReadFromAFile) {
    using namespace sv::test;
    const std::string path = Write("typed.svx", kEmptySceneHeading);
    SCNSDocument* typed = nullptr;
    ASSERT_NO_FATAL_FAILURE(TypeShortSceneAndSave(path, typed));
    ASSERT_FALSE(typed->IsDocumentEdited());

    // Nothing was set on the typed text: its runs are written without a format of their own.
    const std::string content = ContentOf(ReadFile(path));
    // Finding the speech first proves that the content was read; without it, an empty string would
    // satisfy the next check.
    ASSERT_NE(content.find(kSceneSpeech), std::string::npos) << content;
    // The trailing space matters: it matches a Text element that has attributes, while a plain
    // <Text> passes.
    EXPECT_EQ(content.find("<Text "), std::string::npos) << content;

    std::string cold = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n  <Content>\n";
    // std::pair deduces const char* from literals of different lengths, which gives the pairs the
    // one common type the braced list needs. The texts are inserted as they are, so they must not
    // contain characters that XML needs escaped.
    for (const auto& [type, text] : {std::pair{"Scene Heading", kSceneHeading}, std::pair{"Action", kSceneAction},
                                     std::pair{"Character", kSceneCharacter}, std::pair{"Dialogue", kSceneSpeech}})
        cold += std::string("    <Paragraph Type=\"") + type + "\">\n      <Text>" + text + "</Text>\n    </Paragraph>\n";
    cold += "  </Content>\n</Scrivora>\n";
    SCNSDocument* read = controller->OpenDocumentWithContentsOfURL(Write("read.svx", cold), true);
    ASSERT_NE(read, nullptr);

    const std::vector<RunFormat> expected = RunFormatsOf(read);
    // One format for each of the four paragraphs. The count also keeps two empty lists from
    // passing as equal in the comparison below.
    ASSERT_EQ(expected.size(), 4u);
    for (const RunFormat& format : expected) {
        EXPECT_TRUE(format.uniform) << format;
        EXPECT_FALSE(format.font.empty()) << format;
    }
    EXPECT_EQ(RunFormatsOf(typed), expected);
    // Reading the typed file again gives what reading the hand-written one does.
    EXPECT_TRUE(road.PerformCommandWithID(kClose));
    Settle();
    EXPECT_EQ(RunFormatsOf(controller->OpenDocumentWithContentsOfURL(path, false)), expected);
}
