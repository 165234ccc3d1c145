/*
 * Opens small rich-text files through the document controller and checks the window each one gets:
 * its view, status bar, place as front document and Appearance item. The fixture swaps
 * process-wide instances for new ones before a document opens, because the controller's windows
 * are built from them. A test writes its file with TextFile and OpenText, then follows the
 * document to its window and controller with RTWindowOf and ControllerOf. Raise has to come before
 * checks that depend on activation, such as the front document or the status bar.
 */
#include "core/text/colors/SVThemes.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/views/SCRTView.h"
#include "ui/windows/SCRTWindowController.h"
#include "ui/windows/WindowTestSupport.h"

#include <QImage>
#include <QPushButton>
#include <QStatusBar>

namespace {

// Rich-text documents opened through the document controller into the program's own text
// windows.
class RTWindowTest : public WindowTest {
protected:
    RTWindowTest() {
        sv::platform::InstallGraphics();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>());
    }
    // The current theme lives in the shared SVThemes, so a new instance keeps a theme chosen in
    // one test out of the next.
    ~RTWindowTest() override { SVThemes::GetInstance(std::make_unique<SVThemes>()); }

    // Gives null for a null document and for a window of another class, so a test can assert the
    // result instead of crashing on it.
    static SCRTWindow* RTWindowOf(const SCNSDocument* document) {
        return document ? dynamic_cast<SCRTWindow*>(document->GetSCDocument()->GetDocumentWindow()) : nullptr;
    }
    static SCRTWindowController* ControllerOf(const SCNSDocument* document) {
        SCRTWindow* window = RTWindowOf(document);
        return window ? dynamic_cast<SCRTWindowController*>(window->GetController()) : nullptr;
    }
    // Needs a document with a rich-text window, since the result of RTWindowOf is used unchecked.
    // Events are run once more after the wait, so that work queued by the activation is done
    // before the caller looks at the front document.
    static bool Raise(const SCNSDocument* document) {
        QWidget* window = RTWindowOf(document)->GetMainWindow();
        window->raise();
        window->activateWindow();
        const bool active = QTest::qWaitForWindowActive(window);
        QApplication::processEvents();
        return active;
    }
    // Whether the text view shows ink: some pixel far from the page's own colour.
    static bool ShowsInk(SCGalleyTextView& view) {
        const QImage image = view.grab().toImage();
        int dark = 0;
        // Looks at one pixel in four: a 400 by 300 image gives 200 by 150 samples. A single sample
        // darker than 100 is enough. The limit is absolute, so a dark page would count as ink; the
        // test needs a light one.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return dark > 0;
    }
    // A rich-text file of its own: the page, then the paragraphs in a serif font.
    static std::string TextFile(const std::vector<std::string>& paragraphs) {
        // Paragraphs go into the XML unescaped, so they must not contain characters such as & or
        // <.
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Text\" "
                          "Template=\"No\" Version=\"6\">\n  <Content>\n";
        for (const std::string& paragraph : paragraphs)
            xml += "    <Paragraph><Text Font=\"DejaVu Serif\" Size=\"12\">" + paragraph + "</Text></Paragraph>\n";
        // Of the page height of 792 the two margins take 144 and leave 648, ample for the single
        // short paragraph whose page count the test expects to be 1.
        return xml + "  </Content>\n  <PageLayout BackgroundColor=\"#FFFFFFFFFFFF\" BottomMargin=\"72\" "
                     "TopMargin=\"72\" PageHeight=\"792.00\" PageWidth=\"612.00\"/>\n</Scrivora>\n";
    }
    SCNSDocument* OpenText(const std::string& name, const std::string& text) {
        return controller->OpenDocumentWithContentsOfURL(Write(name, TextFile({text})), true);
    }
    // Cast to int so that the comparison with plain literals does not mix signed and unsigned.
    int OpenCount() const { return static_cast<int>(controller->GetOpenDocuments().size()); }
};

} // namespace

TEST_F(RTWindowTest, ARichTextFileOpensIntoItsWindowAndTheFrontWindowFollowsActivation) {
    SCNSDocument* first = OpenText("first.svx", "The first text stands here.");
    ASSERT_NE(first, nullptr);
    SCRTWindow* window = RTWindowOf(first);
    ASSERT_NE(window, nullptr);
    SCScrivoraDocumentWindow* qtWindow = window->GetMainWindow();
    ASSERT_NE(qtWindow, nullptr);
    EXPECT_TRUE(qtWindow->isVisible());
    ASSERT_TRUE(Raise(first));

    // The window's one view shows the document's own text, drawn.
    SCRTWindowController* firstController = ControllerOf(first);
    ASSERT_NE(firstController, nullptr);
    SCGalleyTextViewController* view = firstController->GetViewController();
    ASSERT_NE(view, nullptr);
    // Compares pointers: the view must work on the window's own text object, and an equal copy
    // would fail.
    EXPECT_EQ(view->GetGalleyText(), window->GetText());
    EXPECT_TRUE(dynamic_cast<SCRTView*>(window->GetView()));
    EXPECT_TRUE(window->GetTextDisplay());
    EXPECT_EQ(window->GetText()->CountPages(0), 1);
    EXPECT_TRUE(ShowsInk(*view->GetTextView()));
    // Activation filled the status bar from the view.
    EXPECT_FALSE(firstController->GetPageButton()->isHidden());
    EXPECT_FALSE(firstController->GetPageButton()->text().isEmpty());
    EXPECT_EQ(firstController->GetZoomPopup()->count(), 9);
    EXPECT_EQ(display->GetFrontDocument(), CoreOf(first));
    // The controller answers the document's window object and undo manager.
    EXPECT_EQ(firstController->GetMacDocumentWindow(), window);
    EXPECT_EQ(firstController->WindowWillReturnUndoManager(), first->GetUndoManager());

    SCNSDocument* second = OpenText("second.svx", "The second text.");
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(Raise(second));
    EXPECT_EQ(display->GetFrontDocument(), CoreOf(second));
    // Raising the first window again shows that the front document follows activation and not the
    // order of opening.
    ASSERT_TRUE(Raise(first));
    EXPECT_EQ(display->GetFrontDocument(), CoreOf(first));

    // The writer closes the windows: each closes its document.
    qtWindow->close();
    // Runs what the close has queued before the documents are counted. The pointers into the first
    // document's window are not used after this.
    QApplication::processEvents();
    EXPECT_EQ(OpenCount(), 1);
    ASSERT_TRUE(Raise(second));
    EXPECT_EQ(display->GetFrontDocument(), CoreOf(second));
    RTWindowOf(second)->GetMainWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(OpenCount(), 0);
    EXPECT_EQ(display->GetFrontDocument(), nullptr);
}

TEST_F(RTWindowTest, TheAppearanceItemIsCheckedForTheAppearanceInUse) {
    SCNSDocument* document = OpenText("text.svx", "Appearance.");
    ASSERT_NE(document, nullptr);
    SCRTWindowController& windowController = *ControllerOf(document);
    struct Case {
        bool systemMode;
        std::string title;
        int state;
    };
    // The day theme again afterwards: the theme is the process's, and later tests start from it.
    struct DayThemeAfterwards {
        // A destructor restores the theme even if an exception leaves the test.
        ~DayThemeAfterwards() { SVThemes::GetInstance()->SetCurrentTheme(sv::themes::kDayMode); }
    } dayThemeAfterwards;
    // Night stays the current theme through all five cases and just the preference changes. With
    // the system mode on, "Night Mode" is therefore unchecked although its theme is in use, and
    // "System" has the mark.
    SVThemes::GetInstance()->SetCurrentTheme(sv::themes::kNightMode);
    for (const Case& c : {Case{true, "System", 1}, Case{true, "Night Mode", 0}, Case{false, "System", 0},
                          Case{false, "Night Mode", 1}, Case{false, "Day Mode", 0}}) {
        SVPreferences().SetBool(sv::prefs::kUseSystemMode, c.systemMode);
        std::shared_ptr<SVRecordingCommandUIObject> item;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(SCRTWindowController::kAppearanceCommand, item);
        // The items share one command number, so the title is what tells UpdateCommand which of
        // them is being asked about. It has to be set before the call.
        item->title = c.title;
        windowController.UpdateCommand(holder);
        EXPECT_EQ(item->enabled, true);
        EXPECT_EQ(item->state, c.state) << c.title << " " << c.systemMode;
    }
}
