/*
 * Presses keys on a script pane and checks the script text, the undo count and the calls made to a
 * scripted Cuewise manager. Load builds the script, its pane and the key handler factory from
 * rows; Press then asks that factory for a handler for one event and runs it. Rows mark the caret
 * with "|", and Dump(true) writes each paragraph as style, "|" and text with the caret as a
 * further "|", so "D||" is an empty dialogue paragraph holding the caret. InstallCuewise puts the
 * scripted manager into the process-wide singleton, which the fixture's destructor clears so that
 * the next test starts without it. A test that skips InstallCuewise runs without the scripted
 * manager.
 */
#include "model/ScriptBuilder.h"
#include "model/keys/KeysTestPane.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/scoped/SVScopedPreferences.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/keys/SCNavigationKeyHandlerFactory.h"
#include "model/keys/SVKeyHandler.h"
#include "model/keys/SVScriptPaneKeyHandlerFactory.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/cuewise/SVCuewiseWindow.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVTextKeyEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The Cuewise manager the handlers reach through its singleton: a state to answer, a record of
// what it was asked, and a switch that makes its calls throw as a failed assertion would.
class ScriptedCuewise : public SVCuewiseMgr {
public:
    // Claims each key it is given and keeps the key's name. IsVisible stays false, yet the
    // matching test still expects Down Arrow to arrive here, so it is the session state set by the
    // test that must route the key, not this answer.
    struct ListWindow : SVCuewiseWindow {
        bool HandleKey(const SVKeyEvent& event) override
        {
            keys.push_back(event.GetKey().GetName());
            return true;
        }
        const std::vector<SVCuewiseListItem>& GetItems() const override { return items; }
        void SetItems(const std::vector<SVCuewiseListItem>& entries) override { items = entries; }
        bool IsVisible() const override { return false; }
        void SelectRow(int) override {}
        SVCuewiseListItem GetSelectedItem() const override { return {}; }
        void Hide() override {}
        void Show(const std::string&) override {}
        std::vector<std::string> keys;
        std::vector<SVCuewiseListItem> items;
    };

    // The flags come from the base class, so they are assigned in the body: a constructor's
    // initialiser list can name only its own class's members.
    ScriptedCuewise()
    {
        characterOn = false;
        sceneHeadingOn = false;
        transitionOn = false;
    }

    // Check runs before the call is recorded, so a call that throws leaves no "KeyDown" entry. The
    // key name is appended after a space, which makes the space key read "KeyDown" followed by two
    // spaces.
    bool HandleKeyDown(SVTextKeyEvent& event) override
    {
        Check();
        calls.push_back("KeyDown " + event.GetKey().GetName());
        return takesKeyDown;
    }
    void HandleCharTyped(SVTextKeyEvent&) override {}
    void ElementChanged(SVSPText&) override { calls.push_back("ElementChanged"); }
    void UpdateMatches(bool) override {}
    bool ShowListAtCaret(SVTextKeyEvent&) override { return false; }
    void AcceptChoice(bool) override {}
    void Cancel() override {}
    void SetCurrentElement(const SVTextMouseEvent&) override {}
    bool ShowListFor(const std::string&) override { return false; }
    void HideList() override {}
    std::string GetCompletionText(const std::string&) override { return {}; }
    std::string GetTypedText() override { return {}; }
    void SetSessionState(int value) override { state = value; }
    SVGenericPoint<int> GetListWindowPosition() override { return {}; }
    void SetListWindowOrigin(const SVGenericPoint<int>&) override {}
    std::string GetListTitle(SVSPText*, SVElement*) override { return {}; }
    void Initialize() override {}
    bool HasCharacter(SVSPText*, const std::string&) override { return false; }
    void LearnParagraph(const std::string&, SVSPText*, int) override {}
    void RebuildLists(SVSPText*, int) override {}
    void InsertChoice(const std::string&) override {}
    bool IsEnabledFor(const SVTextKeyEvent&) override { return false; }
    void RefreshSession(SVSPText*) override {}
    void ReplaceList(SVSPText*, const std::vector<std::string>&, int) override {}
    bool IsListVisible() override { return false; }
    int GetListIndex() const override { return -1; }
    void SetListIndex(int) override {}
    int ComputeListIndex() override { return -1; }
    std::string GetElementName(const SVTextKeyEvent&) override { return {}; }
    void AddCharacter(const std::string&, SVSPText*) override {}
    void AddCharacterFrom(const std::string&, SVSPText*, const std::vector<SVCharacter>&) override {}
    // Can throw like HandleKeyDown but records nothing, so a query of the state never shows up in
    // the call lists the tests compare.
    int GetSessionState() const override
    {
        Check();
        return state;
    }
    // Records the class type as a number: the tests expect 4 with the caret in a cue and 6 with it
    // in dialogue.
    void SelectSession(SVSPText*, int classType) override { calls.push_back("Select " + std::to_string(classType)); }
    bool HandleNavigationKey(SVTextKeyEvent& event) override
    {
        calls.push_back("Navigation " + event.GetKey().GetName());
        return takesNavigation;
    }
    void EndSession(bool accept) override { calls.push_back(accept ? "End accept" : "End"); }
    SVCuewiseWindow* GetListWindow() override { return &window; }
    // Clearing the failure switch here makes a failure happen once: after the handler resets the
    // manager, later calls for the same key succeed and are recorded. If it stayed set, the next
    // checked call would throw again.
    void Reset() override
    {
        calls.push_back("Reset");
        state = kIdle;
        fails = false;
    }

    // Throws only while the switch is on, and is const so that GetSessionState can use it too.
    void Check() const
    {
        if (fails)
            throw std::logic_error("Assertion failed");
    }

    int state = kIdle;
    bool takesKeyDown = false;
    bool takesNavigation = false;
    bool fails = false;
    std::vector<std::string> calls;
    ListWindow window;
};

// Supplies the undo manager to the script. The member is mutable because the const getter has to
// hand out a non-const pointer to it.
class UndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    mutable SVUndoMgr manager;
};

class ScriptPaneKeysTest : public GalleyEngineFixture {
protected:
    // Runs before the members are destroyed, so the Cuewise manager is let go while the script and
    // pane still exist. References from InstallCuewise must not be used after this.
    ~ScriptPaneKeysTest() override { SVAbstractSingleton<SVCuewiseMgr>::Reset(); }

    // A script pane over the rows, with its factory as a script display installs it.
    void Load(const std::vector<ScriptRow>& rows)
    {
        // The old pane was built on the old script's text, so it goes before the next line
        // replaces that script.
        mPane.reset();
        mScript = std::make_unique<ScriptBuilder>(rows, &mOwner);
        mScript->Script().SetScriptLoaded();
        // Each script loaded in a test shares this one manager, so its undo count carries over
        // from one Load to the next.
        mScript->Text().SetOwnerUndoMgr(&mOwner.manager);
        mPane = std::make_unique<KeysTestPane>(mScript->Text());
        mPane->SetKeyHandlerFactory(std::make_unique<SVScriptPaneKeyHandlerFactory>(
            &mScript->Text(), std::make_unique<SCNavigationKeyHandlerFactory>()));
    }
    // Takes the undo manager away from the text while both are still alive. The pointer is null in
    // a test that never calls Load.
    void TearDown() override
    {
        if (mScript)
            mScript->Text().SetOwnerUndoMgr(nullptr);
    }
    // Kept apart from Press so that a test can look at the type of the handler before running it.
    std::unique_ptr<SVKeyHandler> HandlerFor(const SVKeyEvent& event)
    {
        return mPane->GetKeyHandlerFactory()->CreateKeyHandler(mPane.get(), event);
    }
    // Makes a new handler for each key, so the choice follows the text and caret as the previous
    // key left them. The handler is destroyed when the call ends.
    bool Press(const SVKeyEvent& event) { return HandlerFor(event)->HandleKey(); }
    ScriptedCuewise& InstallCuewise()
    {
        auto cuewise = std::make_unique<ScriptedCuewise>();
        // The reference is taken before the move, since the local pointer cannot be used to reach
        // the manager afterwards.
        ScriptedCuewise& installed = *cuewise;
        SVCuewiseMgr::GetInstance(std::move(cuewise));
        return installed;
    }

    SVScopedPreferences mPreferences;
    SVScopedRecordingUserLiason mLiaison;
    // Declared before the script and the pane, so it is destroyed after them: members go in
    // reverse order.
    UndoOwner mOwner;
    std::unique_ptr<ScriptBuilder> mScript;
    std::unique_ptr<KeysTestPane> mPane;
};

} // namespace

// Enter and Tab are ignored in the middle of some paragraphs: the handler made is the null one,
// which leaves the text as it is.
TEST_F(ScriptPaneKeysTest, EnterAndTabAreIgnoredInsideCuesHeadingsParentheticalsAndTransitions)
{
    // The flags are given by position: the first is Ctrl, called Command in some case labels, the
    // third is Shift and the fourth is Meta.
    const KeyMods shift{false, false, true, false};
    struct Case {
        const char* label;
        ScriptRow row;
        std::uint32_t key;
        KeyMods mods;
        bool ignored;
    };
    // A false in the last column says only that the handler is not the null one, not that the text
    // would change. Plain Tab inside action is such a case: it gets a real handler, and the Tab
    // test below expects that handler to leave "Wal|ks." alone.
    const Case cases[] = {
        {"Enter inside a cue", {"C", "JO|HN"}, SVKey::kEnter, {}, true},
        {"Enter at the start of a cue", {"C", "|JOHN"}, SVKey::kEnter, {}, false},
        {"Enter at the end of a cue", {"C", "JOHN|"}, SVKey::kEnter, {}, false},
        {"Enter in an empty cue", {"C", "|"}, SVKey::kEnter, {}, false},
        {"Enter inside a parenthetical", {"P", "(be|at)"}, SVKey::kEnter, {}, true},
        {"Enter before a parenthetical's ')' counts as its end", {"P", "(beat|)"}, SVKey::kEnter, {}, false},
        {"Enter after a parenthetical's ')'", {"P", "(beat)|"}, SVKey::kEnter, {}, false},
        {"Enter in a parenthetical holding '()'", {"P", "(|)"}, SVKey::kEnter, {}, false},
        {"Enter inside a scene heading", {"SH", "INT.| HOUSE"}, SVKey::kEnter, {}, true},
        {"Enter inside a transition", {"T", "CUT| TO:"}, SVKey::kEnter, {}, true},
        {"Enter inside dialogue splits it as usual", {"D", "Hel|lo."}, SVKey::kEnter, {}, false},
        {"Tab inside a cue", {"C", "JO|HN"}, SVKey::kTab, {}, true},
        {"Tab at the end of a cue", {"C", "JOHN|"}, SVKey::kTab, {}, false},
        {"Tab before a parenthetical's ')'", {"P", "(beat|)"}, SVKey::kTab, {}, false},
        {"Tab inside a parenthetical", {"P", "(be|at)"}, SVKey::kTab, {}, true},
        {"Tab inside a transition", {"T", "CUT| TO:"}, SVKey::kTab, {}, true},
        {"Tab inside dialogue", {"D", "Hel|lo."}, SVKey::kTab, {}, true},
        {"plain Tab inside a scene heading goes on", {"SH", "IN|T. HOUSE"}, SVKey::kTab, {}, false},
        {"Shift+Tab inside a scene heading", {"SH", "IN|T. HOUSE"}, SVKey::kTab, shift, true},
        {"plain Tab inside action goes on", {"A", "Wal|ks."}, SVKey::kTab, {}, false},
        {"Shift+Tab inside action", {"A", "Wal|ks."}, SVKey::kTab, shift, true},
    };
    for (const Case& c : cases) {
        Load({c.row});
        const std::string before = mScript->Dump(true);
        std::unique_ptr<SVKeyHandler> handler = HandlerFor(MakeNamedKey(c.key, c.mods));
        const bool isNull = dynamic_cast<SVNullKeyHandler*>(handler.get()) != nullptr;
        EXPECT_EQ(isNull, c.ignored) << c.label;
        // The other handlers are not run here, as they may edit the text. The null handler must
        // report false, meaning the key was not taken.
        if (c.ignored) {
            EXPECT_FALSE(handler->HandleKey()) << c.label;
            EXPECT_EQ(mScript->Dump(true), before) << c.label;
        }
    }
}

// Tab at a Tab position makes a new paragraph with the element's Tab successor, as one undo step;
// in an empty paragraph the element changes in place; elsewhere, and with Command, nothing.
TEST_F(ScriptPaneKeysTest, TabMakesTheTabSuccessorAsOneUndoStep)
{
    struct Case {
        const char* label;
        std::vector<ScriptRow> rows;
        KeyMods mods;
        const char* after;
    };
    // A new parenthetical comes with both brackets and the caret between them, hence "P|(|)". In
    // "(quietly|)" the ")" stays with the old paragraph although the caret stood before it, giving
    // "P|(quietly) / D||".
    const Case cases[] = {
        {"after dialogue", {{"D", "Hello.|"}}, {}, "D|Hello. / P|(|)"},
        {"after a cue", {{"C", "JOHN|"}}, {}, "C|JOHN / P|(|)"},
        {"before a parenthetical's ')'", {{"P", "(quietly|)"}}, {}, "P|(quietly) / D||"},
        {"in an empty action", {{"A", "|"}}, {}, "C||"},
        {"Shift in an empty action", {{"A", "|"}}, {false, false, true, false}, "SH||"},
        {"inside action nothing changes", {{"A", "Wal|ks."}}, {}, "A|Wal|ks."},
        {"with Command nothing changes", {{"D", "Hello.|"}}, {true, false, false, false}, "D|Hello.|"},
    };
    for (const Case& c : cases) {
        Load(c.rows);
        const std::string before = mScript->Dump(true);
        // Read after Load and compared as a difference, because the shared manager may already
        // hold steps from earlier cases.
        const std::size_t steps = mOwner.manager.GetUndoCount();
        // True is expected even where nothing changes: Tab is taken there, not passed on.
        EXPECT_TRUE(Press(MakeNamedKey(SVKey::kTab, c.mods))) << c.label;
        EXPECT_EQ(mScript->Dump(true), c.after) << c.label;
        // Cases that leave both text and caret alone stop here, since they add no step to count or
        // undo.
        if (before == mScript->Dump(true))
            continue;
        EXPECT_EQ(mOwner.manager.GetUndoCount(), steps + 1) << c.label;
        mOwner.manager.Undo();
        // Compared without the caret against a fresh script from the same rows, so undo has to
        // restore styles and text, while the caret position is left unchecked.
        EXPECT_EQ(mScript->Dump(), ScriptBuilder(c.rows).Dump()) << c.label;
    }
}

// Other keys reach the script text: typed characters, Enter, and the space outside an empty
// paragraph; with no Cuewise installed the navigation keys move the caret as the table says.
TEST_F(ScriptPaneKeysTest, OtherKeysReachTheScriptTextAndNavigationWorksWithoutCuewise)
{
    Load({{"C", "JOHN|"}, {"D", "Hi."}});
    EXPECT_TRUE(Press(MakeNamedKey(SVKey::kEnter)));
    EXPECT_EQ(mScript->Dump(true), "C|JOHN / D|| / D|Hi.");
    EXPECT_TRUE(Press(MakeCharKey("Y")));
    // This space is typed because "Y" already stands in the paragraph; the empty paragraph further
    // down treats the same key differently.
    EXPECT_TRUE(Press(MakeCharKey(" ")));
    EXPECT_TRUE(Press(MakeCharKey("o")));
    EXPECT_EQ(mScript->Dump(true), "C|JOHN / D|Y o| / D|Hi.");
    EXPECT_TRUE(Press(MakeNamedKey(SVKey::kDownArrow, {true, false, false, false})));
    EXPECT_EQ(mScript->Dump(true), "C|JOHN / D|Y o / D||Hi.");
    EXPECT_TRUE(Press(MakeNamedKey(SVKey::kRightArrow)));
    EXPECT_EQ(mScript->Dump(true), "C|JOHN / D|Y o / D|H|i.");

    // A space in an empty paragraph is only offered to Cuewise, never typed.
    Load({{"D", "|"}});
    // With no manager installed nobody takes the space, so the result is false; the Cuewise test
    // below gets true when the manager accepts it.
    EXPECT_FALSE(Press(MakeCharKey(" ")));
    EXPECT_EQ(mScript->Dump(true), "D||");
}

// With a Cuewise session the navigation keys go to it: the list takes Up and Down while it shows,
// Right Arrow accepts the match, an idle session may take a key before the caret moves.
TEST_F(ScriptPaneKeysTest, NavigationKeysGoThroughCuewise)
{
    Load({{"C", "JO|"}});
    ScriptedCuewise& cuewise = InstallCuewise();
    cuewise.state = SVCuewiseMgr::kMatching;
    EXPECT_TRUE(Press(MakeNamedKey(SVKey::kDownArrow)));
    EXPECT_EQ(cuewise.window.keys, (std::vector<std::string>{"DownArrow"}));
    EXPECT_TRUE(Press(MakeNamedKey(SVKey::kRightArrow)));
    // The exact list also shows that Down Arrow went to the window alone and left no entry among
    // the manager's calls.
    EXPECT_EQ(cuewise.calls, (std::vector<std::string>{"End accept"}));
    EXPECT_EQ(mScript->Dump(true), "C|JO|") << "the caret does not move by itself";

    cuewise.state = SVCuewiseMgr::kIdle;
    cuewise.calls.clear();
    cuewise.takesNavigation = true;
    // The manager would accept a navigation key here, yet the caret moves. The list checked after
    // Up Arrow has no entry for Left Arrow, so it was never offered.
    EXPECT_TRUE(Press(MakeNamedKey(SVKey::kLeftArrow)));
    EXPECT_EQ(mScript->Dump(true), "C|J|O") << "Left Arrow is the general handling's";
    EXPECT_TRUE(Press(MakeNamedKey(SVKey::kUpArrow)));
    EXPECT_EQ(cuewise.calls, (std::vector<std::string>{"Select 4", "Navigation UpArrow"}));
    EXPECT_EQ(mScript->Dump(true), "C|J|O");

    cuewise.calls.clear();
    cuewise.takesKeyDown = true;
    Load({{"C", "|"}});
    EXPECT_TRUE(Press(MakeCharKey(" ")));
    EXPECT_EQ(cuewise.calls, (std::vector<std::string>{"KeyDown  "}));
    EXPECT_EQ(mScript->Dump(true), "C||");
}

// What Cuewise throws while a key is handled stays in the handler: it is logged, the manager is
// reset, and the key goes on as if Cuewise had declined it.
TEST_F(ScriptPaneKeysTest, ACuewiseFailureIsLoggedResetsCuewiseAndLetsTheKeyPass)
{
    Load({{"D", "He|llo."}});
    ScriptedCuewise& cuewise = InstallCuewise();
    cuewise.fails = true;
    // The first checked call throws, and the handler resets the manager, which switches the
    // failure off. The key is then offered as navigation and declined, since takesNavigation is
    // false, so the caret moves from "He|llo." to the end of the only paragraph.
    EXPECT_TRUE(Press(MakeNamedKey(SVKey::kDownArrow, {true, false, false, false})));
    EXPECT_EQ(cuewise.calls, (std::vector<std::string>{"Reset", "Select 6", "Navigation DownArrow"}));
    EXPECT_EQ(mScript->Dump(true), "D|Hello.|");

    Load({{"D", "Hello.|"}});
    // Switched on after Load, so that the failure is met by the Tab key and not while the script
    // is being built.
    cuewise.fails = true;
    cuewise.calls.clear();
    EXPECT_TRUE(Press(MakeNamedKey(SVKey::kTab)));
    // Only the first entry is fixed; the calls that follow while the new paragraph is made are
    // left open.
    EXPECT_EQ(cuewise.calls.front(), "Reset");
    EXPECT_EQ(mScript->Dump(true), "D|Hello. / P|(|)");
}

// Shift with Meta or with Ctrl and "<" or ">" steps through the alternates of the dialogue line at
// the caret; on a line without alternates the key goes on to the pane's own handling, so that a
// text macro bound to it still runs.
TEST_F(ScriptPaneKeysTest, AngleBracketKeysStepTheAlternatesOfADialogueLine)
{
    Load({{"C", "JOHN"}, {"D", "It |rains."}});
    SVSPText& text = mScript->Text();
    const int line = mScript->ParagraphStart(1);
    SVSPParagraphDataMgr& runs = *text.GetScriptParagraphDataMgr();
    // A paragraph may have no run yet, in which case FindRun gives null and an empty run is stored
    // at the line's start.
    SVSPParagraphRun* found = runs.FindRun(SVPositionSpec(line));
    SVSPParagraphRun& run = found ? *found : runs.SetRunData(SVSPParagraphRun(), line);
    auto stored = std::make_shared<SVGalleyText>();
    stored->InsertString("It pours.", SVRangeSpec(0, 0));
    std::vector<std::int32_t> ids{text.GetAltManager().AddAlt(stored)};
    run.SwapAltIds(ids);
    // One alternate is stored and index 1 is current, so ">" brings in "It pours." and "<" then
    // returns to the line's own "It rains.".
    run.SetCurrentAltIndex(1);

    const KeyMods shiftMeta{false, false, true, true};
    const KeyMods ctrlShift{true, false, true, false};
    EXPECT_TRUE(Press(MakeCharKey(">", shiftMeta)));
    EXPECT_EQ(mScript->Dump(), "C|JOHN / D|It pours.");
    // Puts the caret back inside the dialogue line, so the second step does not depend on where
    // the first one left it.
    text.SetSelection(SVRangeSpec(line + 1, line + 1), false);
    EXPECT_TRUE(Press(MakeCharKey("<", ctrlShift)));
    EXPECT_EQ(mScript->Dump(), "C|JOHN / D|It rains.");
    EXPECT_TRUE(mPane->passedKeys.empty());

    // The cue has no alternates: the key passes to the pane.
    text.SetSelection(SVRangeSpec(1, 1), false);
    // False is the pane's answer, and the recorded "<" shows that the key got there. The unchanged
    // dump shows it was not typed into the cue either.
    EXPECT_FALSE(Press(MakeCharKey("<", shiftMeta)));
    EXPECT_EQ(mPane->passedKeys, (std::vector<std::string>{"<"}));
    EXPECT_EQ(mScript->Dump(), "C|JOHN / D|It rains.");
}
