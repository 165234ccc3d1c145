/*
 * Builds small scripts whose '|' marks set the selection, then checks which colour sub-menu they
 * are offered, what a chosen command does to their paragraphs, and what reaches the undo manager
 * and the notification centre. Menus come from AppendParagraphColorMenuItems, changes go through
 * HandleParagraphColorCommand or straight through SetColorForParagraphsInRange, and results are
 * read back from the paragraph runs. The picker factory is shared state, so tests that send the
 * custom colour command first install one that answers at once and is reset when it leaves scope.
 */
#include "model/scripttext/display/SVParagraphColorMenu.h"

#include "model/ScriptBuilder.h"

#include "core/services/display/SVColorPickerFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/colors/SVColor.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Owns the undo manager a script records into. Declare it before the ScriptBuilder that takes its
// address, so that it is destroyed after the script.
class ColorUndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    // Mutable because the const GetUndoMgr has to hand out a non-const pointer; public so that
    // tests can count steps and call Undo directly.
    mutable SVUndoMgr manager;
};

// The picker factory while it lives: every picker answers the colour set here (the invalid
// colour: cancelled) and records the colour it started from.
class AnsweringPickers {
public:
    // Passing a factory to GetInstance installs it. The factory holds a reference to this object,
    // not a copy of the answer.
    AnsweringPickers() { SVColorPickerFactory::GetInstance(std::make_unique<Factory>(*this)); }
    // The destructor body runs before the members are destroyed, so the factory is reset while
    // answer and starts still exist.
    ~AnsweringPickers() { SVColorPickerFactory::Reset(); }
    // A copy would reset the shared factory a second time, and the installed factory would still
    // refer to the first object.
    AnsweringPickers(const AnsweringPickers&) = delete;
    AnsweringPickers& operator=(const AnsweringPickers&) = delete;

    // Read when PickColor runs, so a test can change the answer after the factory is installed.
    SVColor answer = SVColor::InvalidColor();
    std::vector<SVColor> starts;

private:
    class Picker : public SVColorPicker {
    public:
        explicit Picker(AnsweringPickers& owner) : mOwner(owner) {}
        SVColor PickColor(const SVColor* start) override {
            // A null start is recorded as the invalid colour, so a call without a start still
            // leaves an entry to count.
            mOwner.starts.push_back(start ? *start : SVColor::InvalidColor());
            return mOwner.answer;
        }

    private:
        AnsweringPickers& mOwner;
    };
    class Factory : public SVColorPickerFactory {
    public:
        explicit Factory(AnsweringPickers& owner) : mOwner(owner) {}
        std::unique_ptr<SVColorPicker> NewColorPicker() override { return std::make_unique<Picker>(mOwner); }

    private:
        AnsweringPickers& mOwner;
    };
};

// The title of the colour sub-menu offered for the script's selection; none when nothing is added.
std::optional<std::string> ColorSubmenuTitle(ScriptBuilder& built) {
    // One item is there beforehand, so the checks can tell appending from replacing: a size of 1
    // means nothing was added, and 3 means the separator and the sub-menu came after it.
    SVContextMenuItem::List items{std::make_shared<SVContextMenuItem>(std::string("Copy"), 13, true, false, "command", "")};
    SVScriptUtils::AppendParagraphColorMenuItems(built.Text(), items);
    if (items.size() == 1)
        return std::nullopt;
    EXPECT_EQ(items.size(), 3u);
    // Appended after what was there: a separator, then the sub-menu.
    EXPECT_EQ(items[0]->GetCommandID(), 13);
    EXPECT_TRUE(items[1]->IsSeparator());
    EXPECT_EQ(items[1]->GetName(), SVContextMenuItem::kSeparatorName);
    EXPECT_EQ(items[2]->GetCommandID(), -2);
    EXPECT_EQ(items[2]->GetName(), "popup");
    EXPECT_TRUE(items[2]->IsEnabled());
    return items[2]->GetTitle().GetText();
}

// The titles of the checked colour entries.
std::vector<std::string> CheckedColorEntries(ScriptBuilder& built) {
    // The list starts empty here, so the sub-menu stands at index 1, behind its separator. A
    // selection that is offered no sub-menu gives an empty result.
    SVContextMenuItem::List items;
    SVScriptUtils::AppendParagraphColorMenuItems(built.Text(), items);
    std::vector<std::string> checked;
    if (items.size() != 2)
        return checked;
    for (const SVContextMenuItem::Ptr& entry : items[1]->GetChildren()) {
        // Collects all the checked entries instead of stopping at the first, so comparing with a
        // single title also proves that no second entry is checked.
        if (entry->IsChecked())
            checked.push_back(entry->GetTitle().GetText());
    }
    return checked;
}

// Only looks the run up and never creates it. A paragraph without a run reads as NoColor, the same
// as a run whose colour was cleared.
SVColor ParagraphColorOf(ScriptBuilder& built, int paragraph) {
    const SVSPParagraphRun* run =
        built.Text().GetScriptParagraphDataMgr()->FindRun(SVPositionSpec(built.ParagraphStart(paragraph)));
    return run ? run->GetColor() : SVColor::NoColor();
}

} // namespace

TEST(SVParagraphColorMenu, TheTitleNamesTheKindOfTheParagraphAtTheSelectionStart) {
    struct Case {
        const char* element;
        std::optional<std::string> title;
    };
    // A title of nullopt means that no sub-menu is appended at all, not that it has an empty
    // title.
    const std::vector<Case> cases{
        {"SH", "Scene Color"},     {"NA", "Act Color"},       {"SQ", "Sequence Color"}, {"O1", "Outline Color"},
        {"O2", "Outline Color"},   {"O3", "Outline Color"},   {"EA", "Structure Color"}, {"S", std::nullopt},
        {"A", std::nullopt},       {"D", std::nullopt},       {"C", std::nullopt},       {"N", std::nullopt},
        {"SU", std::nullopt},      {"G", std::nullopt},       {"T", std::nullopt},       {"P", std::nullopt},
    };
    for (const Case& c : cases) {
        // The selection is a caret in the middle row; the Action rows around it show that a
        // neighbouring paragraph does not decide the title.
        ScriptBuilder built({{"A", "Before."}, {c.element, "SOME| TEXT"}, {"A", "After."}});
        EXPECT_EQ(ColorSubmenuTitle(built), c.title) << c.element;
    }
}

TEST(SVParagraphColorMenu, ASelectionOverDifferentElementsGetsTheNeutralTitle) {
    struct Case {
        std::vector<ScriptRow> rows;
        std::optional<std::string> title;
    };
    // The first selected paragraph decides whether there is a sub-menu: Action followed by a scene
    // heading gets none. After that, one paragraph of another kind is enough for the neutral
    // title, as the Action row between two scene headings shows.
    const std::vector<Case> cases{
        {{{"SH", "INT. |HOUSE - DAY"}, {"A", "He wai|ts."}}, "Structure Color"},
        {{{"SH", "INT. |HOUSE - DAY"}, {"A", "He waits."}, {"SH", "EXT. ST|REET - NIGHT"}}, "Structure Color"},
        {{{"SH", "INT. |HOUSE - DAY"}, {"SH", "EXT. ST|REET - NIGHT"}}, "Scene Color"},
        {{{"A", "He wai|ts."}, {"SH", "INT. |HOUSE - DAY"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        ScriptBuilder built(c.rows);
        EXPECT_EQ(ColorSubmenuTitle(built), c.title) << built.Dump(true);
    }
}

TEST(SVParagraphColorMenu, TheEntriesListThePaletteWithTheCurrentColourChecked) {
    ScriptBuilder built({{"SH", "INT. HO|USE - DAY"}, {"A", "He waits."}});
    SVContextMenuItem::List items;
    SVScriptUtils::AppendParagraphColorMenuItems(built.Text(), items);
    // Asserted rather than expected, because items[1] is read next.
    ASSERT_EQ(items.size(), 2u);
    std::vector<std::string> titles;
    std::vector<int> ids;
    for (const SVContextMenuItem::Ptr& entry : items[1]->GetChildren()) {
        titles.push_back(entry->GetTitle().GetText());
        ids.push_back(entry->GetCommandID());
        EXPECT_EQ(entry->GetName(), "color");
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"None", "Pink", "Red", "Orange", "Yellow", "Olive", "Green", "Mint",
                                                "Blue", "Violet", "Purple", "Brown", "Gray", "Custom..."}));
    // The ids do not rise with the position: Brown is 1432 but stands after Purple, 1435. An
    // entry's id therefore can't be worked out from its index.
    EXPECT_EQ(ids, (std::vector<int>{1424, 1425, 1426, 1427, 1428, 1429, 1430, 1431, 1433, 1434, 1435, 1432, 1436, 1442}));

    // No colour yet: "None"; a palette colour: its entry; any other colour: "Custom...".
    EXPECT_EQ(CheckedColorEntries(built), std::vector<std::string>{"None"});
    built.Text().SetColorForParagraphsInRange(SVColorMenuMgr::GetColorForID(1432), SVSelectionRangeSpec());
    EXPECT_EQ(CheckedColorEntries(built), std::vector<std::string>{"Brown"});
    built.Text().SetColorForParagraphsInRange(SVColor(1000, 2000, 3000), SVSelectionRangeSpec());
    EXPECT_EQ(CheckedColorEntries(built), std::vector<std::string>{"Custom..."});
}

TEST(SVParagraphColorMenu, ACommandColoursTheStructuralParagraphsOfTheSelectionAsOneUndoStep) {
    AnsweringPickers pickers;
    const SVColor red = SVColorMenuMgr::GetColorForID(1426);
    const SVColor custom(1000, 2000, 3000);
    // answered is the handler's return value; changes tells whether the colour and the undo count
    // move. expected is read only when changes is true, so the other rows leave it empty.
    struct Case {
        unsigned int id;
        bool answered;
        bool changes;
        SVColor expected;
    };
    // Ids 1437 and 1441 are answered without changing anything, while 1423 and 1443, one below
    // "None" and one above "Custom...", are refused. Removing the colour with 1424 counts as a
    // change and records a step.
    const std::vector<Case> cases{
        {1426, true, true, red},
        {1424, true, true, SVColor::NoColor()},
        {1437, true, false, {}},
        {1441, true, false, {}},
        {1442, true, true, custom},
        {1423, false, false, {}},
        {1443, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ColorUndoOwner owner;
        ScriptBuilder built({{"SH", "INT. |HOUSE - DAY"}, {"A", "He waits."}, {"SH", "EXT. ST|REET - NIGHT"}}, &owner);
        built.Text().SetOwnerUndoMgr(&owner.manager);
        // This colour differs from the result of each changing case, so a command that did nothing
        // would be noticed.
        const SVColor before = SVColorMenuMgr::GetColorForID(1433);
        built.Text().SetColorForParagraphsInRange(before, SVSelectionRangeSpec());
        // Counted after the colouring above, so that the set-up's own step is not taken for the
        // command's.
        const std::size_t steps = owner.manager.GetUndoCount();
        pickers.answer = custom;
        // The pickers outlive a single case, so starts left by an earlier one have to go.
        pickers.starts.clear();

        EXPECT_EQ(SVScriptUtils::HandleParagraphColorCommand(built.Text(), c.id), c.answered);
        const SVColor expected = c.changes ? c.expected : before;
        EXPECT_EQ(ParagraphColorOf(built, 0), expected);
        EXPECT_EQ(ParagraphColorOf(built, 1), SVColor::NoColor());
        EXPECT_EQ(ParagraphColorOf(built, 2), expected);
        // Two scene headings change colour, yet the count rises by one.
        EXPECT_EQ(owner.manager.GetUndoCount(), steps + (c.changes ? 1u : 0u));
        // Only "Custom..." asks, starting from the colour at the selection start.
        EXPECT_EQ(pickers.starts, c.id == 1442 ? std::vector<SVColor>{before} : std::vector<SVColor>{});
        // The single Undo has to bring both headings back to the earlier colour, not to no colour.
        if (c.changes) {
            owner.manager.Undo();
            EXPECT_EQ(ParagraphColorOf(built, 0), before);
            EXPECT_EQ(ParagraphColorOf(built, 2), before);
        }
        // Takes the manager away from the text before the script, and after it the owner, is
        // destroyed at the end of the case.
        built.Text().SetOwnerUndoMgr(nullptr);
    }
}

TEST(SVParagraphColorMenu, ACancelledPickerOrAnOrdinaryParagraphChangesNothing) {
    AnsweringPickers pickers;
    ScriptBuilder built({{"SH", "INT. HO|USE - DAY"}, {"A", "He waits."}});
    pickers.answer = SVColor::InvalidColor();
    // Cancelling still returns true: the command was handled even though no colour was set.
    EXPECT_TRUE(SVScriptUtils::HandleParagraphColorCommand(built.Text(), 1442));
    EXPECT_EQ(pickers.starts, std::vector<SVColor>{SVColor::NoColor()});
    EXPECT_EQ(ParagraphColorOf(built, 0), SVColor::NoColor());

    // A selection starting in an Action paragraph: no colour, no picker.
    ScriptBuilder action({{"A", "He wa|its."}, {"SH", "INT. HO|USE - DAY"}});
    // A usable answer this time, so a picker opened by mistake would show as a coloured heading or
    // a second start.
    pickers.answer = SVColor(1, 2, 3);
    for (const unsigned int id : {1426u, 1442u})
        EXPECT_FALSE(SVScriptUtils::HandleParagraphColorCommand(action.Text(), id)) << id;
    EXPECT_EQ(ParagraphColorOf(action, 1), SVColor::NoColor());
    // The one start is from the cancelled call above.
    EXPECT_EQ(pickers.starts.size(), 1u);
}

// Colouring only Action paragraphs (the range widened to whole paragraphs still holds no
// structural one) makes no paragraph run, records no step and posts nothing; a scene heading
// beside the range keeps its colour too.
TEST(SVParagraphColorMenu, ARangeOfOnlyActionParagraphsColoursNothingRecordsNoStepAndPostsNothing) {
    ColorUndoOwner owner;
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "He wa|its."}, {"A", "She ar|rives."}, {"SH", "EXT. STREET"}},
                        &owner);
    built.Text().SetOwnerUndoMgr(&owner.manager);
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"o", &log};
    // Registered for this text alone and after the set-up, so the log can hold only what the
    // colouring below posts.
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Text Changed", &built.Text());
    const std::size_t steps = owner.manager.GetUndoCount();

    built.Text().SetColorForParagraphsInRange(SVColorMenuMgr::GetColorForID(1426), SVSelectionRangeSpec());
    // The observer is a local, so it leaves the shared centre before the test ends.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "Text Changed");
    EXPECT_EQ(owner.manager.GetUndoCount(), steps);
    EXPECT_TRUE(log.empty());
    for (int paragraph = 0; paragraph < 4; ++paragraph)
        EXPECT_EQ(ParagraphColorOf(built, paragraph), SVColor::NoColor()) << paragraph;
    // The NoColor checks above can't show this, since ParagraphColorOf answers the same for a
    // missing run.
    EXPECT_EQ(built.Text().GetScriptParagraphDataMgr()->FindRun(SVPositionSpec(built.ParagraphStart(1))), nullptr);
}
