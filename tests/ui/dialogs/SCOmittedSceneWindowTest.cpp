// The omitted scene window over a real script whose second scene is omitted: opened by the note
// manager's host through the installed factory, edited by typing, written back to the right
// object with its frame.
#include "ui/dialogs/tools/SCOmittedSceneWindow.h"

#include "model/notes/NotesTestSupport.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/find/SVGalleyFindReplace.h"
#include "model/formatassistant/SVParagraphWalker.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/dialogs/SVOmittedSceneHost.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/textcommands/SVShowHideImagesCommand.h"
#include "model/textpanes/SVTextDisplay.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCDisplayMgr.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include "support/SVQtTry.h"

namespace {

// Counts the posts of one name while it lives.
class PostCounter : public SVObserver {
public:
    explicit PostCounter(const std::string& name) { SVNotificationCenter::GetInstance().AddObserver(this, name); }
    // The centre was handed a plain pointer to this object, so the counter has to be taken out
    // before it dies or a later post would reach a dead observer.
    ~PostCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

// Omitting the second scene replaces its three paragraphs in the script with one embedded object.
// The host opens a window on a copy of that scene's text, and the tests compare the copy with what
// the script holds.
class SCOmittedSceneWindowTest : public NotesFixture {
protected:
    SCOmittedSceneWindowTest()
        : NotesFixture({{"SH", "INT. HOUSE - DAY"},
                        {"A", "Rain."},
                        {"SH", "EXT. ROAD - NIGHT"},
                        {"A", "A car."},
                        {"D", "Hello there."}})
    {
        // The scene list has to exist before a scene can be taken from it. Scenes count from 0, so
        // scene 1 is "EXT. ROAD - NIGHT".
        script.Script().ForceBuildSceneList();
        script.Script().GetScene(1).Omit();
        // Writes the object's position into objectAt, which the host and Stored both rely on; it
        // must be looked up again whenever the scene is omitted anew.
        Text().FindEmbeddedRef(objectAt, kEmbeddedOmittedScene);
        sv::ui::InstallOmittedSceneWindowFactory();
    }
    ~SCOmittedSceneWindowTest() override
    {
        // The window is closed first, while the script it writes back to still exists; the base
        // fixture is destroyed after this body.
        Host().CloseOmittedSceneWindow();
        SVOmittedSceneWindowFactory::SetCreator(nullptr);
        SVOmittedSceneWindowFactory::Reset();
    }
    SVOmittedSceneHost& Host() const { return SVScriptNoteDialogsMgr::For(Notes()).GetOmittedScenes(); }
    // Null when no window is open, as a dynamic_cast of a null pointer is null.
    SCOmittedSceneWindow* Window() const { return dynamic_cast<SCOmittedSceneWindow*>(Host().GetOmittedSceneWindow()); }
    // Read from the script on each call, so it shows what has been written back and not what is
    // being typed. Null when no omitted scene stands at objectAt.
    std::unique_ptr<SVEmbeddedOmittedScene> Stored() const { return SVEmbeddedOmittedScene::At(Text(), objectAt); }
    static std::string TextOf(const SVGalleyText& text)
    {
        return text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    }

    int objectAt = 0;
    SVScopedDialogFactory<> alerts;
};

TEST_F(SCOmittedSceneWindowTest, ASceneOpensAt300By200CentredAndTypingIsWrittenBackWithTheFrame)
{
    ASSERT_NE(Stored(), nullptr);
    Host().OpenOmittedSceneWindow(objectAt);
    SCOmittedSceneWindow* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->size(), QSize(300, 200));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The two centres are whole pixels and may round differently, hence the small tolerance.
    EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 2);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // text begins with these words.
    EXPECT_EQ(TextOf(*window->GetText()).rfind("EXT. ROAD - NIGHT", 0), 0u);

    SCGalleyTextView& view = *window->GetTextView();
    view.setFocus();
    // Focus arrives through the event loop, and the typing below needs the view to have it.
    QTRY_VERIFY(view.hasFocus());
    // Puts the caret in front of the first character, so the typed words land before "EXT.".
    window->GetText()->SetSelection(SVRangeSpec(0, 0), false);
    QTest::keyClicks(&view, "Late ");
    EXPECT_EQ(TextOf(*window->GetText()).rfind("Late EXT. ROAD", 0), 0u) << TextOf(*window->GetText());
    EXPECT_EQ(TextOf(Stored()->GetText()).rfind("EXT. ROAD", 0), 0u) << "the script is untouched until a commit";

    window->resize(360, 240);
    // Created after the typing and the resize, so it counts only what closing the window posts.
    PostCounter modified("Doc Modified");
    Host().CloseOmittedSceneWindow();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(TextOf(Stored()->GetText()).rfind("Late EXT. ROAD", 0), 0u) << TextOf(Stored()->GetText());
    EXPECT_EQ(Stored()->GetWindowRect().width, 360);
    EXPECT_EQ(Stored()->GetWindowRect().height, 240);
    // Text and frame are written back together: two changes, one post.
    EXPECT_EQ(modified.count, 1) << "the write-back marks the script modified";

    // Reopened at the saved size.
    Host().OpenOmittedSceneWindow(objectAt);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->size(), QSize(360, 240));
}

TEST_F(SCOmittedSceneWindowTest, AFrameOverAFloatingWindowOrAGoneSceneFallBack)
{
    QWidget palette(nullptr, Qt::Tool);
    // Covers 100 to 299 both ways, so it overlaps a frame that starts at 150, 150.
    palette.setGeometry(100, 100, 200, 200);
    palette.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&palette));
    SCOmittedSceneWindow window;
    EXPECT_TRUE(window.IsFrameObscured({150, 150, 400, 300}));
    // An obscured frame is dropped altogether, size included: the result is 300 by 200 and not the
    // saved 400 by 300.
    EXPECT_EQ(window.ChooseFrame({150, 150, 400, 300}, {10, 30, 10, 10}), SVGenericRect<int>(30, 30, 300, 200));
    // A width of 0 makes the frame unusable even though its height is 120, and the same fallback
    // is taken.
    EXPECT_EQ(window.ChooseFrame({0, 0, 0, 120}, {10, 30, 10, 10}), SVGenericRect<int>(30, 30, 300, 200));
    palette.hide();
    // The frame refused above is now taken unchanged, so only a floating window that is showing
    // counts as being in the way.
    EXPECT_EQ(window.ChooseFrame({150, 150, 400, 300}, {10, 30, 10, 10}), SVGenericRect<int>(150, 150, 400, 300));

    // The scene un-omitted while its window is open: an alert, and nothing is written.
    Host().OpenOmittedSceneWindow(objectAt);
    ASSERT_NE(Window(), nullptr);
    // Puts the paragraphs back into the script and removes the object, while the window still
    // holds its copy of the scene.
    script.Script().GetScene(1).Unomit();
    ASSERT_EQ(Stored(), nullptr);
    Host().CommitOmittedSceneWindow();
    EXPECT_EQ(alerts->alerts.size(), 1u);
}

TEST_F(SCOmittedSceneWindowTest, EveryParagraphShowsWithTheDefaultParagraphFormat)
{
    // In the script the dialogue is indented further than the action.
    Host().OpenOmittedSceneWindow(objectAt);
    SCOmittedSceneWindow* window = Window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    SVGalleyText& text = *window->GetText();
    const std::string shown = TextOf(text);
    const int actionAt = static_cast<int>(shown.find("A car."));
    const int dialogueAt = static_cast<int>(shown.find("Hello there."));
    // A failed find becomes -1 when cast to int, so these checks also catch text that is not
    // there.
    ASSERT_GT(actionAt, 0);
    ASSERT_GT(dialogueAt, 0);
    // An empty range gives the place of the caret, so this is the left edge of the paragraph's
    // first character.
    const int actionX = text.GetTextRect(SVRangeSpec(actionAt, actionAt), true, false).x;
    const int dialogueX = text.GetTextRect(SVRangeSpec(dialogueAt, dialogueAt), true, false).x;
    EXPECT_EQ(dialogueX, actionX);
}

TEST_F(SCOmittedSceneWindowTest, WhileActiveTheWindowIsInFrontSoFindAndTheFormatAssistantWorkInItsText)
{
    // Declared before everything else in the test, so it is destroyed last, and it resets the
    // display manager even when an assertion ends the test early.
    struct ResetAfter {
        ~ResetAfter() { SVDisplayMgr::Reset(); }
    } resetAfter;
    SVDisplayMgr::GetInstance(std::make_unique<SCDisplayMgr>());
    auto& display = static_cast<SCDisplayMgr&>(*SVDisplayMgr::GetInstance());
    // Subscribed before the window opens, so the manager hears of the window becoming active.
    display.RegisterNotifications(SVNotificationCenter::GetInstance());
    // One post is expected when the window comes to the front and one when it closes. The total of
    // 2 at the end shows that the floating window caused none.
    PostCounter changes(SCDisplayMgr::kActiveDocumentChanged);

    Host().OpenOmittedSceneWindow(objectAt);
    SCOmittedSceneWindow* window = Window();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The manager may learn of the activation a little after the window is active, so this waits
    // for it.
    QTRY_VERIFY(display.GetFrontTextDisplay() != nullptr);
    EXPECT_EQ(display.GetFrontTextDisplay()->GetText(), window->GetText().get());
    EXPECT_EQ(display.GetActivePane(), display.GetFrontTextDisplay());
    EXPECT_TRUE(display.HasFrontTextDisplay());
    EXPECT_EQ(changes.count, 1);

    // Find selects the word in the window's text, not in the script's.
    const SVGenericRange<int> scriptSelection = Text().GetRange(sv::textinterface::range::SELECTION);
    SVGalleyFindReplace find;
    ASSERT_TRUE(find.Find("car", false, true, false, SV::kForward, true));
    const SVGenericRange<int> found = window->GetText()->GetRange(sv::textinterface::range::SELECTION);
    EXPECT_EQ(window->GetText()->GetText(SVRangeSpec(found.start, found.end), 0, 0, 0, 0), "car");
    EXPECT_EQ(Text().GetRange(sv::textinterface::range::SELECTION), scriptSelection);
    // The Format Assistant walks the window's text.
    EXPECT_EQ(SVParagraphWalker().GetText(), window->GetText().get());

    // A floating window taking the focus leaves it in front; closed, it leaves the front.
    QWidget palette(nullptr, Qt::Tool);
    palette.show();
    palette.activateWindow();
    (void)QTest::qWaitForWindowActive(&palette);
    EXPECT_EQ(display.GetFrontTextDisplay()->GetText(), window->GetText().get());
    Host().CloseOmittedSceneWindow();
    EXPECT_EQ(display.GetFrontTextDisplay(), nullptr);
    EXPECT_FALSE(display.HasFrontTextDisplay());
    EXPECT_EQ(changes.count, 2);
}

TEST_F(SCOmittedSceneWindowTest, TheWindowShowsOrHidesTheScenesImagesAsTheScriptDoes)
{
    // An image in the omitted scene's action, the scene omitted again around it.
    script.Script().GetScene(1).Unomit();
    const int imageAt = static_cast<int>(TextOf(Text()).find("A car."));
    ASSERT_GT(imageAt, 0);
    Text().InsertEmbeddedRef(SVEmbeddedImage(SVUUID::Generate(), {20, 10}), SVPositionSpec(imageAt), false);
    // The insertion shifted the text, so the scene list is rebuilt before scene 1 is omitted
    // again.
    script.Script().ForceBuildSceneList();
    script.Script().GetScene(1).Omit();
    // The earlier position may no longer hold, so the search starts again from the beginning.
    objectAt = 0;
    Text().FindEmbeddedRef(objectAt, kEmbeddedOmittedScene);

    // An embedded object takes two characters in the text, so the image begins two before "A
    // car.".
    const auto imageIn = [](const SVGalleyText& text) {
        return static_cast<int>(TextOf(text).find("A car.")) - 2;
    };
    for (const bool shown : {false, true}) {
        // Set before the window opens, as the scene's copy takes up the script's state at that
        // moment.
        Text().SetShowImages(shown);
        SVShowHideImagesCommand(&Text()).SetImagesShown(shown);
        Host().OpenOmittedSceneWindow(objectAt);
        ASSERT_NE(Window(), nullptr);
        SVGalleyText& copy = *Window()->GetText();
        const int at = imageIn(copy);
        ASSERT_GT(at, 0) << TextOf(copy);
        EXPECT_EQ(copy.AreImagesShown(), shown);
        EXPECT_EQ(copy.HasImageHiddenStyle(at), !shown) << shown;
        // A hidden image takes no room on its line: the action's words start where it stood.
        const int imageX = copy.GetTextRect(SVRangeSpec(at, at), true, false).x;
        // Two characters past the image's start is where the words begin. Hidden, both positions
        // have the same x; shown, the image's width of 20 pushes the words to the right.
        const int wordsX = copy.GetTextRect(SVRangeSpec(at + 2, at + 2), true, false).x;
        EXPECT_EQ(wordsX == imageX, !shown) << shown;
        // Closed on each pass, so the next one opens a new window under the other setting.
        Host().CloseOmittedSceneWindow();
    }
}

} // namespace
