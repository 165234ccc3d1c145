/*
 * Checks how the script view offers and runs its format, colour, dialogue and selection commands.
 * A test typically shows a few script rows, selects a range, asks the view through Validate what
 * state an item has, and runs the command through Run. Results are read back from the text itself,
 * and Formats turns them into one string, so that "nothing changed" and "undone" are each a single
 * comparison. Scripted factories answer the number and colour dialogs, so no user is needed. The
 * last two tests go through SCCommandRoad, starting from Qt actions and from a button group.
 */
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/textcommands/SVScriptedInputDialogFactory.h"
#include "ui/textview/TextViewFixture.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textcommands/SVScriptPaneCommandFactory.h"
#include "model/textcommands/SVTextPaneCommandHandler.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/display/SCColorMenuMgr.h"

#include <QAction>
#include <QButtonGroup>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace range = sv::textinterface::range;

// What the view wrote into a recording UI object, read after the validation. A value the view
// never set stays distinguishable: enabled falls back to false, title to empty.
struct Item {
    std::shared_ptr<SVRecordingCommandUIObject> ui;
    bool enabled() const { return ui->enabled.value_or(false); }
    // An explicit state wins; otherwise a check mark counts as 1 or 0. With neither set the result
    // is -1, which is how a test sees that the view left the state alone.
    int state() const { return ui->state.value_or(ui->checked ? (*ui->checked ? 1 : 0) : -1); }
    std::string title() const { return ui->title.value_or(std::string()); }
};

// Serves only as the identity under which a callback is added to and removed from the notification
// center; the callback records, so Notify has nothing to do.
class Listener : public SVObserver {
public:
    void Notify(const SVNotification&) override {}
};

// The colour manager's dialog answers the colour the test gives it, or cancels.
class ScriptedColorFactory : public SVColorMenuMgrFactory {
public:
    // The returned manager's callback holds a pointer to this factory, so the factory has to
    // outlive every manager it made.
    std::unique_ptr<SVColorMenuMgr> CreateColorMenuMgr() override
    {
        // The starting colour is recorded before the answer is looked at, so cancelled dialogs
        // count in asked too. An invalid answer means cancel: the callback returns false and
        // leaves chosen untouched.
        return std::make_unique<SCColorMenuMgr>([this](const QColor& initial, QColor& chosen) {
            asked.push_back(initial);
            if (!answer.isValid())
                return false;
            chosen = answer;
            return true;
        });
    }
    QColor answer;
    std::vector<QColor> asked;
};

// The format commands of a script shown in the view, validated and run through the view.
class SCGalleyTextViewCommandsTest : public TextViewFixture {
protected:
    // Asks the view for the state of one item. Ids such as 50051 or 50061 cover several items that
    // differ only by title, so the title has to be in the UI object before UpdateCommand sees it.
    Item Validate(int id, const std::string& title = {}, bool toolbar = false) const
    {
        Item result;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(id, result.ui, toolbar);
        if (!title.empty())
            result.ui->title = title;
        view->UpdateCommand(holder);
        return result;
    }
    // Performs a command as if its item were chosen, with the title as its argument where the id
    // needs one ("Red", "18"). Returns the view's answer from PerformCommand, without validating
    // first.
    bool Run(int id, const std::string& title = {}) const
    {
        std::shared_ptr<SVRecordingCommandUIObject> ui;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(id, ui);
        if (!title.empty())
            ui->title = title;
        return view->PerformCommand(holder);
    }
    void Select(int start, int end) const { Text().SetSelection(SVRangeSpec(start, end), false); }
    SVFontDesc FontAt(int start, int end) const { return Text().GetFontDesc(SVRangeSpec(start, end)); }
    // Applies formats directly to the pane and text, past the view's command dispatch, so a test
    // can prepare its text without relying on the commands it checks.
    SVTextPaneCommandHandler Handler() const { return SVTextPaneCommandHandler(view->GetDisplayPane(), &Text()); }

    // The text, every character's format and every paragraph's format, as text.
    std::string Formats() const
    {
        std::ostringstream out;
        const std::string plain = Text().GetText(range::DOCUMENT, 0, 0, 0, 0);
        out << plain << "\n";
        // Fonts are read one character at a time, so a change to part of a selection shows. Only
        // the properties printed here are compared; a change to any other goes unnoticed.
        for (int i = 0; i < static_cast<int>(plain.size()); ++i) {
            const SVFontDesc font = FontAt(i, i + 1);
            out << font.GetName() << " " << font.GetSize() << " " << font.GetStyle() << " "
                << font.GetTextColor().ToHexString() << " " << font.GetBackgroundColor().ToHexString() << ";";
            // A paragraph starts at 0 or right after a carriage return, so with kRows its format
            // is printed at 0, 17 and 32.
            if (i == 0 || plain[static_cast<std::size_t>(i - 1)] == '\r') {
                const SVParagraphDesc paragraph = Text().GetParagraphDesc(SVRangeSpec(i));
                out << " / " << paragraph.GetAlignment() << " " << paragraph.GetSpacing() << " "
                    << paragraph.GetLeading() << " " << paragraph.GetSpaceBefore() << " " << paragraph.GetNewPage()
                    << "\n";
            }
        }
        return out.str();
    }

    SVFakeApp app;
};

// "INT. HOUSE - DAY\rShe runs home.\rHe waits.": the heading at 0, the actions at 17 and 32.
const std::vector<ScriptRow> kRows{{"SH", "INT. HOUSE - DAY"}, {"A", "She runs home."}, {"A", "He waits."}};

// A style item shows 1 only if the whole selection has the style; a mixed selection gives 0, not a
// third state, and leaves the item enabled.
TEST_F(SCGalleyTextViewCommandsTest, StyleItemsAreOnOnlyForABitSetOverTheWholeSelectionAndOffInAReadOnlyText)
{
    Show(kRows);
    Select(17, 20);
    Handler().Bold();
    struct Case {
        int start, end, id;
        int state;
    };
    // Positions 17 to 25 are "She runs", of which only "She" was made bold. That range is
    // therefore neither bold (402) nor plain (401), while "runs" at 21 to 25 is plain.
    const Case cases[] = {
        {17, 20, 402, 1}, // "She" bold
        {17, 25, 402, 0}, // bold and plain mixed
        {21, 25, 402, 0}, // plain
        {21, 25, 401, 1}, // plain text is "plain"
        {17, 25, 401, 0},
        {17, 20, 403, 0},
    };
    for (const Case& c : cases) {
        Select(c.start, c.end);
        const Item item = Validate(c.id);
        EXPECT_TRUE(item.enabled()) << c.id << " " << c.start << "-" << c.end;
        EXPECT_EQ(item.state(), c.state) << c.id << " " << c.start << "-" << c.end;
    }
    Text().SetReadOnly(true);
    Select(17, 20);
    // The title "12" is there for the ids that read one, such as the size item 50012, so that they
    // are refused for the read-only text and not for a missing title.
    for (const int id : {401, 402, 403, 404, 1900, 1901, 1902, 1903, 1904, 1905, 1906, 1907, 1908, 50012, 1800, 50001})
        EXPECT_FALSE(Validate(id, "12").enabled()) << id;
    Text().SetReadOnly(false);
}

// The titles "0" to "3" cover the small values, and 2101 covers the rest. The paragraph at 17 gets
// 4 lines, so 2101 is on; the one at 32 gets 2, so title "2" is checked. The range 20 to 35
// touches both, so no number fits and 2101 is on.
TEST_F(SCGalleyTextViewCommandsTest, TheOtherSpaceBeforeItemIsOnAboveThreeLinesAndForAMixedSelection)
{
    Show(kRows);
    Select(17, 17);
    Handler().SetSpaceBefore(4);
    Select(32, 32);
    Handler().SetSpaceBefore(2);
    struct Case {
        int start, end;
        int other;           // state of 2101
        const char* checked; // the 50051 title checked, or null
    };
    for (const Case c : {Case{17, 17, 1, nullptr}, Case{32, 32, 0, "2"}, Case{20, 35, 1, nullptr}}) {
        Select(c.start, c.end);
        const Item other = Validate(2101);
        EXPECT_TRUE(other.enabled());
        EXPECT_EQ(other.state(), c.other) << c.start;
        for (const char* title : {"0", "1", "2", "3"}) {
            const Item item = Validate(50051, title);
            EXPECT_TRUE(item.enabled());
            // The null test must come first: building a std::string from a null pointer is
            // undefined.
            EXPECT_EQ(item.ui->checked.value_or(false), c.checked && std::string(c.checked) == title) << title;
        }
    }
    // A title that is no number checks nothing and, run, changes nothing.
    Select(32, 32);
    EXPECT_FALSE(Validate(50051, "none").ui->checked.value_or(false));
    const std::string before = Formats();
    Run(50051, "none");
    EXPECT_EQ(Formats(), before);
}

TEST_F(SCGalleyTextViewCommandsTest, NumberPromptsAskThroughTheInputDialogAndACancelChangesNothing)
{
    Show(kRows);
    SVScopedDialogFactory<SVScriptedInputDialogFactory> dialogs;
    Select(20, 25);
    dialogs->answer = "5";
    Run(2101);
    EXPECT_EQ(Text().GetSpacingInLines(SVPositionSpec(20)), 5);
    EXPECT_EQ(Validate(2101).state(), 1);
    dialogs->answer = "18";
    Run(1800);
    EXPECT_EQ(FontAt(20, 25).GetSize(), 18);
    EXPECT_EQ(Validate(50012, "18").state(), 1);
    const std::string before = Formats();
    // The cancel flag stays set, so it answers both of the following prompts.
    dialogs->cancel = true;
    Run(2101);
    Run(1800);
    EXPECT_EQ(Formats(), before);
    // Two answered and two cancelled prompts make four. The validations in between add none, so
    // asking for an item's state must not open a dialog.
    EXPECT_EQ(dialogs->asked.size(), 4u);
}

// The title names what a click would do, so "Show Invisibles" goes with an unpressed button (0)
// and "Hide Invisibles" with a pressed one (1).
TEST_F(SCGalleyTextViewCommandsTest, TheInvisiblesButtonIsPressedExactlyWhenItsTitleSaysHide)
{
    Show(kRows);
    const Item shown = Validate(1102, {}, true);
    EXPECT_TRUE(shown.enabled());
    EXPECT_EQ(shown.title(), "Show Invisibles");
    EXPECT_EQ(shown.state(), 0);
    Run(1102);
    const Item hidden = Validate(1102, {}, true);
    EXPECT_EQ(hidden.title(), "Hide Invisibles");
    EXPECT_EQ(hidden.state(), 1);
    // A menu item takes the title, never the pressed state.
    EXPECT_EQ(Validate(1102).state(), -1);
}

TEST_F(SCGalleyTextViewCommandsTest, TextColoursByNameTheAutomaticColourAndTheWritersOwn)
{
    Show(kRows);
    SVAbstractSingleton<SVColorMenuMgrFactory>::GetInstance(std::make_unique<ScriptedColorFactory>());
    // The cast is valid only because the factory handed over on the line before is a
    // ScriptedColorFactory; the reference lets the test change the answer between runs.
    auto& dialogs = static_cast<ScriptedColorFactory&>(*SVColorMenuMgrFactory::GetInstance());
    Select(17, 20);
    Run(50061, "Red");
    EXPECT_EQ(FontAt(17, 20).GetTextColor(), SVColor::Red());
    EXPECT_EQ(Validate(50061, "Red").state(), 1);
    EXPECT_EQ(Validate(50061, "None").state(), 0);
    EXPECT_EQ(Validate(50062).state(), 0) << "a palette colour";
    Select(32, 35);
    EXPECT_EQ(Validate(50062).state(), 0) << "the automatic colour";
    EXPECT_EQ(Validate(50061, "None").state(), 1);
    Select(17, 20);

    // The palette's "None" is the automatic colour: choosing it checks it again.
    Run(50061, "None");
    EXPECT_EQ(Validate(50061, "None").state(), 1);
    EXPECT_EQ(Validate(50061, "Red").state(), 0);

    // The writer's own colour starts from the selection's and is "other"; a cancel changes nothing.
    dialogs.answer = QColor(10, 200, 30);
    Run(50062);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(Validate(50062).state(), 1);
    const std::string before = Formats();
    // A default-constructed QColor is invalid, which the scripted factory takes as a cancel.
    dialogs.answer = QColor();
    Run(50062);
    EXPECT_EQ(Formats(), before);
    SVAbstractSingleton<SVColorMenuMgrFactory>::Reset();
}

TEST_F(SCGalleyTextViewCommandsTest, AHighlightBecomesTheHighlightersColourAndIsAnnounced)
{
    Show(kRows);
    // The highlighter's colour is static and outlives the test, so it is kept here and put back on
    // the last line.
    const SVColor before = SVColorMenuMgr::GetDefaultColor();
    std::vector<std::string> heard;
    Listener listen;
    // The callback writes to a local vector by reference, so the observer has to be removed before
    // the test returns.
    SVNotificationCenter::GetInstance().AddObserver(&listen, "Highlighter Color Changed", nullptr,
                                                    [&heard](const SVNotification& n) { heard.push_back(n.GetName()); });
    Select(17, 20);
    Run(50101, "Green");
    EXPECT_EQ(FontAt(17, 20).GetBackgroundColor(), SVColor::Green());
    EXPECT_EQ(SVColorMenuMgr::GetDefaultColor(), SVColor::Green());
    EXPECT_EQ(heard.size(), 1u);
    // Two different ids report the same highlight by colour name, so both have to follow the
    // change.
    EXPECT_EQ(Validate(0x48744E6F, "Green").state(), 1);
    EXPECT_EQ(Validate(0x48744E6F, "Yellow").state(), 0);
    EXPECT_EQ(Validate(50101, "Green").state(), 1);
    SVNotificationCenter::GetInstance().RemoveObserver(&listen, "");
    SVColorMenuMgr::SetDefaultColor(before);
}

TEST_F(SCGalleyTextViewCommandsTest, DualDialogueTitlesFollowTheScript)
{
    // Setting a maker returns the previous one; that value is kept so the last line can put it
    // back.
    const SCScriptDisplay::CommandFactoryMaker before = SCScriptDisplay::SetCommandFactoryMaker(nullptr);
    SVScriptPaneCommandFactory::InstallInScriptPanes();
    Show({{"C", "ANNA"}, {"D", "Yes."}, {"C", "BEN"}, {"D", "No."}, {"A", "They part."}});
    // "ANNA\rYes.\rBEN\rNo.\rThey part."
    Select(0, 0);
    Item dual = Validate(5009);
    EXPECT_TRUE(dual.enabled());
    EXPECT_EQ(dual.title(), "Dual Dialogue");
    Item edit = Validate(5008);
    EXPECT_FALSE(edit.enabled());
    EXPECT_EQ(edit.title(), "Edit Dual Dialogue");

    ASSERT_TRUE(Run(5009));
    // The caret goes back to the start of the dialogue, so the next validation does not depend on
    // the selection the command left behind.
    Select(0, 0);
    dual = Validate(5009);
    EXPECT_EQ(dual.title(), "Undual Dialogue");
    edit = Validate(5008);
    EXPECT_TRUE(edit.enabled());
    EXPECT_EQ(edit.title(), "Edit Dual Dialogue");

    // Opening the editor changes only the title of 5008; the dialogue stays dual, so 5009 still
    // offers to undo that.
    ASSERT_TRUE(Run(5008));
    edit = Validate(5008);
    EXPECT_TRUE(edit.enabled());
    EXPECT_EQ(edit.title(), "Close Dual Dialogue Editor");
    EXPECT_EQ(Validate(5009).title(), "Undual Dialogue");
    SCScriptDisplay::SetCommandFactoryMaker(before);
}

TEST_F(SCGalleyTextViewCommandsTest, IdsTheViewDoesNotDecideGoToThePaneOrTheController)
{
    Show(kRows);
    // No controller: its ids are off, never decided by the pane.
    for (const int id : {1300, 2702, 13119, 13123, 13139, 50308, 52003})
        EXPECT_FALSE(Validate(id).enabled()) << id;
    // The pane's command factory: select all (16) is on.
    EXPECT_TRUE(Validate(16).enabled());
    // Starting from a caret at 0, the selection can reach the document's end only through the
    // command.
    Select(0, 0);
    ASSERT_TRUE(Run(16));
    EXPECT_EQ(Text().GetRange(range::SELECTION).end, Text().GetRange(range::DOCUMENT).end);
}

// Format items run from the command road's shared actions: each validated, then applied to the
// selection as one undo step that undoes back to the start.
TEST_F(SCGalleyTextViewCommandsTest, FormatActionsFromTheirQActionsAreOneUndoStepEach)
{
    Show(kRows);
    SCCommandRoad road;
    struct Case {
        int id;
        const char* title;
    };
    // Each case has to differ from the text's starting format, or the check for a change fails.
    // Toggle Case alters letters, not formats; it shows because Formats prints the text as well.
    const Case cases[] = {{402, "&Bold"},  {403, "&Italic"},        {404, "&Underline"}, {1903, "Strike Out"},
                          {413, "Align Center"}, {414, "Align Right"}, {2001, "Double Space"}, {2616, "Tight Leading"},
                          {50051, "2"},    {50012, "18"},           {50061, "Red"},      {50101, "Yellow"},
                          {5012, "Toggle Case"},    {1413, "Page Break Before"}};
    for (const Case& c : cases) {
        QAction* action = road.GetRegistry().AddAction(c.id, QString::fromUtf8(c.title), "performCommand");
        // The range " runs" is selected anew in each round, as the command and its undo may have
        // moved the selection.
        Select(20, 25);
        const std::string before = Formats();
        const std::size_t steps = undo.manager.GetUndoCount();
        ASSERT_TRUE(road.ValidateAction(action)) << c.id;
        ASSERT_TRUE(road.Trigger(action)) << c.id;
        EXPECT_NE(Formats(), before) << c.id;
        EXPECT_EQ(undo.manager.GetUndoCount(), steps + 1) << c.id;
        // Undoing here also gives the next case the same starting text.
        undo.manager.Undo();
        EXPECT_EQ(Formats(), before) << c.id;
    }
}

// Segments of an exclusive group validate through their own UI objects, and a pressed
// alignment segment aligns.
TEST_F(SCGalleyTextViewCommandsTest, AlignmentSegmentsShowAndChangeTheAlignment)
{
    Show(kRows);
    QButtonGroup group;
    group.setExclusive(true);
    std::vector<std::unique_ptr<QToolButton>> buttons;
    for (const int id : {412, 413, 414, 415}) {
        buttons.push_back(std::make_unique<QToolButton>());
        // Qt ignores setChecked on a button that is not checkable, and checkedId would then stay
        // -1.
        buttons.back()->setCheckable(true);
        // The command id doubles as the button's id in the group, so checkedId can be compared
        // with it directly.
        group.addButton(buttons.back().get(), id);
    }
    SCCommandRoad road;
    Select(18, 18);
    // Tag 413 gives alignment 1 and 414 gives 2, which is why 2 is still expected after the
    // unknown tag 400.
    view->ChangeAlignment(413);
    EXPECT_EQ(Text().GetParagraphDesc(SVRangeSpec(18)).GetAlignment(), 1);
    road.ValidateSegments(&group);
    EXPECT_EQ(group.checkedId(), 413);
    view->ChangeAlignment(414);
    road.ValidateSegments(&group);
    EXPECT_EQ(group.checkedId(), 414);
    view->ChangeAlignment(400);
    EXPECT_EQ(Text().GetParagraphDesc(SVRangeSpec(18)).GetAlignment(), 2) << "an unknown tag changes nothing";
}

} // namespace
