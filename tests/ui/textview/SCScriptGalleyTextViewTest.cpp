/*
 * Runs the script view against small scripts whose character offsets are worked out by hand, and
 * checks what it adds for scripts: element types, Escape, Cuewise, spelling, bookmarks, scenes and
 * command validation. Most tests call Show, which builds the script and puts the view in an active
 * window, then set a selection on the text and read the result back from the text or from a
 * recording menu item. A fake application supplies vetoes, and scripted dialogs supply answers.
 * The Cuewise manager and the pane command factory are shared by the whole program, so a test that
 * replaces either needs it put back afterwards.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVTempHome.h"
#include "support/textcommands/SVScriptedInputDialogFactory.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/manager/SVCuewiseMgrImp.h"
#include "model/cast/SVCastList.h"
#include "model/elements/SVElement.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"
#include "model/textcommands/SVScriptPaneCommandFactory.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCRulerView.h"
#include "ui/textview/SCScriptGalleyTextView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace range = sv::textinterface::range;

// A Cuewise manager whose list is shown or not as the test says, counting the cancels.
class ShownListCuewise : public SVCuewiseMgrImp {
public:
    bool IsListVisible() override { return listShown; }
    // The base class is not called and listShown stays as the test set it, so the count shows
    // exactly how often the view asked for a cancel.
    void Cancel() override { ++cancels; }
    bool listShown = false;
    int cancels = 0;
};

// A checker that records the ranges queued for the background check.
class QueueRecordingChecker : public SVAutoSpellChecker {
public:
    using SVAutoSpellChecker::SVAutoSpellChecker;
    void AddDirtyRange(const SVGenericRange<int>& range, bool priority) override
    {
        // The range is noted and then passed on, so the real checker still does its work.
        queued.push_back(range);
        SVAutoSpellChecker::AddDirtyRange(range, priority);
    }
    std::vector<SVGenericRange<int>> queued;
};

// Wraps what a validation wrote to a menu item. A command that nobody answered leaves its
// optionals empty and so reads as disabled with an empty title.
struct ScriptItem {
    std::shared_ptr<SVRecordingCommandUIObject> item;
    bool enabled() const { return item->enabled.value_or(false); }
    std::string title() const { return item->title.value_or(std::string()); }
};

// A script in the script view, shown in an active window with a line edit beside it to take
// the focus away.
class SCScriptGalleyTextViewTest : public GalleyEngineFixture {
protected:
    // The script is given its scene list, loaded state and page view before the view receives its
    // text. Focus changes reach the widgets only in an active window, hence the wait. The window
    // owns the view and the line edit, which lies below the view's 660 pixels so that neither
    // covers the other.
    void Show(const std::vector<ScriptRow>& rows)
    {
        script = std::make_unique<ScriptBuilder>(rows);
        script->Script().ForceBuildSceneList();
        script->Script().SetScriptLoaded();
        script->Script().GetSharedText()->SetPageView();
        window = std::make_unique<QWidget>();
        window->resize(900, 700);
        view = new SCScriptGalleyTextView(window.get());
        view->setGeometry(0, 0, 900, 660);
        other = new QLineEdit(window.get());
        other->setGeometry(0, 670, 200, 24);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        view->SetGalleyText(script->Script().GetSharedText());
        view->setFocus();
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    SVSPText& Text() const { return script->Text(); }
    void Select(int start, int end) const { Text().SetSelection(SVRangeSpec(start, end), false); }
    SVGenericRange<int> Selection() const { return Text().GetRange(range::SELECTION); }
    // Sends a fresh recording item through the view's own UpdateCommand, so each call sees the
    // state of that moment. A title can be set beforehand for commands whose item carries a value,
    // such as "12" or "Red"; left empty, the item starts with no title.
    ScriptItem Validate(int id, const std::string& title = {}) const
    {
        ScriptItem result;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(id, result.item);
        if (!title.empty())
            result.item->title = title;
        view->UpdateCommand(holder);
        return result;
    }
    void Bookmark(int offset, const std::string& name) const
    {
        // The name is stored as paragraph data in the text itself, so the tests can set and read
        // bookmarks without the view's commands.
        SVParDataInfo::SetParagraphData(*Text().GetScriptParagraphDataMgr(), SVParDataInfo::kBookmark, name, offset);
    }
    std::string BookmarkAt(int offset) const
    {
        return SVParDataInfo::GetParagraphDataString(*Text().GetScriptParagraphDataMgr(), SVParDataInfo::kBookmark,
                                                     offset);
    }
    QPoint PointOf(int offset) const
    {
        // Aims at the middle of the character so that rounding cannot hit its neighbour. A width
        // of 8 gives 4 pixels in, and a width of 0 still gives 1.
        const SVGenericRect<int> r = Text().GetCharacterRect(1, 0, SVPositionSpec(offset));
        return {r.x + std::max(1, r.width / 2), r.y + r.height / 2};
    }
    std::string Plain() const { return Text().GetText(range::DOCUMENT, 0, 0, 0, 0); }

    ~SCScriptGalleyTextViewTest() override
    {
        // The view in the window shows the script's text, so the window goes first. The Cuewise
        // manager is reset last, because a test may have installed its own and later tests must
        // not meet it.
        window.reset();
        script.reset();
        SVAbstractSingleton<SVCuewiseMgr>::Reset();
    }

    SVTempHome home;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUserLiason liaison;
    SVFakeApp app;
    std::unique_ptr<ScriptBuilder> script;
    std::unique_ptr<QWidget> window;
    SCScriptGalleyTextView* view = nullptr;
    QLineEdit* other = nullptr;
};

// "INT. HOUSE - DAY\rJOHN\rHello.\rHe waits.": the scene heading at 0, the cue at 17, the
// dialogue at 22, the action at 29.
const std::vector<ScriptRow> kScene{{"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "Hello."}, {"A", "He waits."}};

TEST_F(SCScriptGalleyTextViewTest, ShowsTheScriptThroughTheScriptPaneAndKnowsTheElementAtTheSelection)
{
    Show(kScene);
    ASSERT_NE(view->GetScriptDisplayPane(), nullptr);
    EXPECT_EQ(view->GetScriptText(), &Text());
    struct Case {
        int start, end, type;
    };
    // The third case runs from 24 in the dialogue to 33 in the action and still expects dialogue:
    // the start of the selection decides.
    for (const Case c : {Case{0, 0, SVElement::kSceneHeading}, Case{18, 18, SVElement::kCharacter},
                         Case{24, 33, SVElement::kDialogue}, Case{30, 30, SVElement::kAction}}) {
        Select(c.start, c.end);
        EXPECT_EQ(view->GetCurrentElementType(), c.type) << c.start;
    }
}

TEST_F(SCScriptGalleyTextViewTest, EscapeGoesToTheHandlerFirstAndIsConsumedOnlyWhenItActed)
{
    Show(kScene);
    Select(29, 29);
    std::vector<int> asked;
    bool acts = false;
    // The handler's result follows acts, so the same key can be offered once as declined and once
    // as taken.
    view->SetEscapeHandler([&](SCScriptGalleyTextView& shown, const QKeyEvent& event) {
        EXPECT_EQ(&shown, view);
        asked.push_back(event.key());
        return acts;
    });
    // The caret is at 29, the start of the action, so the typed letter turns "He" into "xHe"
    // there.
    QTest::keyClick(view, Qt::Key_X);
    EXPECT_TRUE(asked.empty()) << "only Escape is offered";
    ASSERT_EQ(Plain().substr(29, 2), "xH");

    // Not acting: the key goes on to the text, whose Escape leaves a selection as it was.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(asked, std::vector<int>{Qt::Key_Escape});
    acts = true;
    QTest::keyClick(view, Qt::Key_Escape);
    // The second Escape is offered to the handler just once more, and the text is still as the
    // letter left it.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(Plain().substr(29, 2), "xH");
}

TEST_F(SCScriptGalleyTextViewTest, APressCancelsAShownCuewiseListAndStillPlacesTheCaret)
{
    Show(kScene);
    auto manager = std::make_unique<ShownListCuewise>();
    // The reference is taken before the pointer is moved away; the object itself stays where it
    // is, so the counts can still be read after the singleton owns it.
    ShownListCuewise& cuewise = *manager;
    SVCuewiseMgr::GetInstance(std::move(manager));
    Select(0, 0);

    QTest::mouseClick(view, Qt::LeftButton, {}, PointOf(31));
    EXPECT_EQ(cuewise.cancels, 0) << "no list shown";
    const int first = Selection().start;
    // The action starts at 29, so anything above 28 shows that the click moved the caret from 0
    // into it.
    EXPECT_GT(first, 28);

    cuewise.listShown = true;
    QTest::mouseClick(view, Qt::LeftButton, {}, PointOf(19));
    EXPECT_EQ(cuewise.cancels, 1);
    // Offset 19 is inside "JOHN", which runs from 17 up to the dialogue at 22. The range allows
    // the caret to land on either side of the character that was hit.
    EXPECT_GE(Selection().start, 17);
    EXPECT_LT(Selection().start, 22);
}

TEST_F(SCScriptGalleyTextViewTest, TakingTheFocusQueuesTheWholeScriptForSpelling)
{
    Show(kScene);
    auto manager = std::make_shared<SVGalleyTextSpellMgr>(script->Script().GetSharedText(), nullptr);
    auto checker = std::make_shared<QueueRecordingChecker>(&Text(), manager);
    view->GetScriptDisplayPane()->SetAutoSpellChecker(checker);
    // The focus is moved away and the queue emptied, so that the one range expected below can only
    // come from the view taking the focus back.
    other->setFocus();
    Settle();
    checker->queued.clear();

    view->setFocus();
    Settle();
    const SVGenericRange<int> whole = Text().GetRange(range::DOCUMENT);
    ASSERT_EQ(checker->queued.size(), 1u);
    EXPECT_EQ(checker->queued[0].start, whole.start);
    EXPECT_EQ(checker->queued[0].end, whole.end);
    // The checker was built with a plain pointer to the text, so the pane lets go of it while the
    // text still exists.
    view->GetScriptDisplayPane()->ReleaseAutoSpellChecker();
}

TEST_F(SCScriptGalleyTextViewTest, BookmarkSegmentsAndSelectSceneRunTheScriptPaneCommands)
{
    Show({{"SH", "INT. ONE"}, {"A", "One."}, {"SH", "INT. TWO"}, {"A", "Two."}});
    // "INT. ONE\rOne.\rINT. TWO\rTwo.": the paragraphs at 0, 9, 14, 23.
    Bookmark(9, "first");
    Bookmark(23, "second");
    Select(0, 0);
    // The search starts from the selection: from 0 the next bookmark is 9, then 23, and going back
    // from 23 gives 9 again.
    view->BookmarkSegmentPressed(SCScriptGalleyTextView::kNextBookmarkCommand);
    EXPECT_EQ(Selection().start, 9);
    view->BookmarkSegmentPressed(SCScriptGalleyTextView::kNextBookmarkCommand);
    EXPECT_EQ(Selection().start, 23);
    view->BookmarkSegmentPressed(SCScriptGalleyTextView::kPreviousBookmarkCommand);
    EXPECT_EQ(Selection().start, 9);
    view->BookmarkSegmentPressed(4711);
    EXPECT_EQ(Selection().start, 9) << "an unknown segment does nothing";

    SVScopedDialogFactory<SVScriptedInputDialogFactory> dialogs;
    dialogs->answer = "Storm";
    // The caret is one character into the paragraph at 14, and the bookmark is then found at that
    // paragraph's start.
    Select(15, 15);
    view->BookmarkSegmentPressed(SCScriptGalleyTextView::kAddBookmarkCommand);
    EXPECT_EQ(BookmarkAt(14), "Storm");

    // Two characters inside "Two." are enough: the selection grows back to the heading at 14 and
    // on to the end of the document, as this is the last scene.
    Select(24, 25);
    view->SelectScene();
    EXPECT_EQ(Selection().start, 14);
    EXPECT_EQ(Selection().end, Text().GetRange(range::DOCUMENT).end);
    // This covers the whole test, so the unknown segment must not have beeped either.
    EXPECT_EQ(liaison->beeps, 0);
}

TEST_F(SCScriptGalleyTextViewTest, ValidatesTheScriptCommands)
{
    Show(kScene);
    Select(0, 4);
    for (const int id : {1101, 1206, 1449, 1450, 2300, 2301, 2302, 2303})
        EXPECT_TRUE(Validate(id).enabled()) << id;
    // Without a controller, a document or an application that validates, their ids stay off.
    for (const int id : {1300, 2702, 2402, 1441})
        EXPECT_FALSE(Validate(id).enabled()) << id;

    // A secure text: no select scene, no MORE and CONT'D; the rest as before.
    Text().SetReadOnly(true);
    // No new view is needed for this: validation follows the text's read-only state at the time of
    // the call.
    EXPECT_FALSE(Validate(1101).enabled());
    EXPECT_FALSE(Validate(1206).enabled());
    EXPECT_TRUE(Validate(2300).enabled());
    Text().SetReadOnly(false);
}

TEST_F(SCScriptGalleyTextViewTest, AVetoOfAFamilysFirstCommandDisablesTheFamily)
{
    Show(kScene);
    Select(0, 4);
    struct Family {
        int vetoed;
        std::vector<int> ids;
    };
    // Each family is listed with the id whose veto must switch off all its members: blocking
    // 50012, for example, also turns off 1800.
    const std::vector<Family> families{{50101, {50101, 50103}}, {50061, {50061, 50062}}, {50012, {50012, 1800}}};
    for (const Family& family : families) {
        // The same ids and title are validated before and under the veto, so the block is the only
        // difference. It is cleared after each family so that the next one starts enabled.
        for (const int id : family.ids)
            EXPECT_TRUE(Validate(id, "12").enabled()) << id << " before the veto";
        app.blocked = {family.vetoed};
        for (const int id : family.ids)
            EXPECT_FALSE(Validate(id, "12").enabled()) << id << " under the veto of " << family.vetoed;
        app.blocked.clear();
    }
    // A veto of a family's second command alone leaves the family to the text.
    app.blocked = {50103};
    EXPECT_TRUE(Validate(50101, "Red").enabled());
}

TEST_F(SCScriptGalleyTextViewTest, TheRulerAndAlternatesAreTheControllers)
{
    // Show is not used here, because the view has to belong to a controller for the ruler and
    // alternates commands to be answered.
    script = std::make_unique<ScriptBuilder>(kScene);
    script->Script().SetScriptLoaded();
    script->Script().GetSharedText()->SetPageView();
    auto* shown = new SCScriptGalleyTextView(nullptr);
    SCGalleyTextViewController controller(shown);
    controller.GetView()->resize(900, 700);
    controller.GetView()->show();
    controller.SetRulerView(new SCRulerView);
    controller.InitWithText(script->Script().GetSharedText());
    // Validate works through the fixture's pointer, so it is lent this view for the length of the
    // test.
    view = shown;
    for (const bool shownRuler : {true, false}) {
        controller.ShowHideRuler(shownRuler);
        const ScriptItem ruler = Validate(SCGalleyTextViewController::kToggleRulerCommand);
        EXPECT_TRUE(ruler.enabled());
        // The title names what the command would do next, so a shown ruler offers "Hide Ruler" and
        // a hidden one "Show Ruler".
        EXPECT_EQ(ruler.title(), shownRuler ? "Hide Ruler" : "Show Ruler");
    }
    const ScriptItem alts = Validate(SCGalleyTextViewController::kToggleAltsCommand);
    EXPECT_TRUE(alts.enabled()) << "a script text";
    EXPECT_FALSE(alts.title().empty());
    // The controller is a local and ends with this test, so the fixture must not keep a pointer to
    // its view.
    view = nullptr;
}

} // namespace

TEST_F(SCScriptGalleyTextViewTest, InsertNonSpeakingCharacterAddsTheNameToTheSceneOfTheSelection)
{
    // The setter hands back the maker that was in place; it is kept so that the last line can
    // restore it for other tests. The script factory is installed before Show creates the view.
    const SCScriptDisplay::CommandFactoryMaker before = SCScriptDisplay::SetCommandFactoryMaker(nullptr);
    SVScriptPaneCommandFactory::InstallInScriptPanes();
    Show({{"SH", "INT. ONE"}, {"C", "JOHN"}, {"D", "Hello."}, {"SH", "INT. TWO"}, {"A", "A guard waits."}});
    // "INT. ONE\rJOHN\rHello.\rINT. TWO\rA guard waits.": scene 2 from 21, "guard" at 32.
    const auto sceneNames = [this](int index) {
        SVScript& owner = script->Script();
        // Scenes and cast lists are rebuilt on each call, so the names reflect the text and the
        // added characters as they are now. Names are joined by blanks and a speaking character
        // gets a star, so the first scene reads "JOHN*".
        owner.ForceBuildSceneList();
        owner.RefreshAllCastLists();
        std::string names;
        for (const SVCastMember& member : owner.GetScene(index).GetCastList())
            names += (names.empty() ? "" : " ") + member.GetName() + (member.IsSpeaking() ? "*" : "");
        return names;
    };
    // Offset 5 is in the first scene and 25 in the second, which starts at 21, so there is no
    // single scene to add a name to.
    Select(5, 25);
    EXPECT_FALSE(Validate(1211).enabled()) << "a selection over two scenes";
    Select(32, 37);
    ASSERT_TRUE(Validate(1211).enabled());

    SVScopedDialogFactory<SVScriptedInputDialogFactory> dialogs;
    // The answer is in lower case with a blank at its end, yet the cast shows "GUARD": the name is
    // trimmed and put in capitals on the way in.
    dialogs->answer = "guard ";
    std::shared_ptr<SVRecordingCommandUIObject> item;
    SVCommandUIObject sender = SVRecordingCommandUIObject::Make(1211, item);
    EXPECT_TRUE(view->PerformAction("insertNonSpeakingCharacter:", sender));
    ASSERT_EQ(dialogs->asked.size(), 1u);
    // The dialog opens with the selected word, 32 to 37, as its suggestion.
    EXPECT_EQ(dialogs->asked[0].initialText, "guard");
    EXPECT_EQ(sceneNames(1), "GUARD");
    EXPECT_EQ(sceneNames(0), "JOHN*");

    // The Script menu's item reaches the same command; a name the scene has never goes in twice.
    dialogs->answer = "Guard";
    // "Guard" differs from the stored name only in case. The dialog is asked a second time, but
    // the scene still lists the name once.
    EXPECT_TRUE(view->PerformAction("performCommand", sender));
    EXPECT_EQ(dialogs->asked.size(), 2u);
    EXPECT_EQ(sceneNames(1), "GUARD");
    SCScriptDisplay::SetCommandFactoryMaker(before);
}
