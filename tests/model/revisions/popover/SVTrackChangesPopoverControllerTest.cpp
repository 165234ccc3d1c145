#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/revisions/popover/SVTrackChangesPopoverController.h"
#include "model/revisions/popover/SVTrackedChangeInfo.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;
constexpr std::int16_t kAuthorAnn = TrackedChangeBuilder::kAnn;
constexpr std::int16_t kMe = TrackedChangeBuilder::kMe;

// Shows a change by remembering it.
class RecordingPopoverController : public SVTrackChangesPopoverController {
public:
    void Hide() override
    {
        shown = false;
        SetHoverBlocked(false);
    }
    bool IsShown() const override { return shown; }
    void OnScrollPositionChanged(const SVGenericPoint<int>&) override {}
    bool DisplayChange(const SVTrackedChangeInfo& info, bool) override
    {
        last = info;
        shown = true;
        return true;
    }
    bool shown = false;
    SVTrackedChangeInfo last;
};

std::string Describe(const Range& range)
{
    if (SVTrackChangesPopoverController::IsNoRange(range))
        return "none";
    return std::to_string(range.start) + "-" + std::to_string(range.end);
}

// "Walks home." / "JOHN" / "We go now." with changes marked in it.
class SVTrackChangesPopoverControllerTest : public GalleyEngineFixture {
protected:
    void Build(const std::vector<ScriptRow>& rows)
    {
        script = std::make_unique<ScriptBuilder>(rows);
        changes.Attach(Text());
        Text().SetOwnerUndoMgr(&undo);
    }
    SVSPText& Text() const { return script->Text(); }
    std::string Dump() const { return TrackedChangeBuilder::Dump(Text()); }

    TrackedChangeBuilder changes;
    SVUndoMgr undo;
    std::unique_ptr<ScriptBuilder> script;
    RecordingPopoverController popover;
};

const std::vector<ScriptRow> kRows = {{"A", "Walks home."}, {"C", "JOHN"}, {"D", "We go now."}};

// A range inside a change shows the whole change, its writer and its text without the blanks
// at its ends; a range over untracked text shows nothing.
TEST_F(SVTrackChangesPopoverControllerTest, ARangeShowsTheWholeChangeWithItsWriterAndTrimmedText)
{
    struct Case {
        const char* name;
        int start, end;         // the marked change
        bool deletion;
        std::int16_t writer;    // kAuthorAnn, kMe, or past the writer list
        Range asked;
        const char* range;      // the change shown, "none" when nothing is
        const char* text;
        const char* writerName; // "" for the default writer
    };
    const std::vector<Case> cases = {
        {"insertion", 0, 6, false, kAuthorAnn, {1, 2}, "0-6", "Walks", "Ann"},
        {"deletion by the second writer", 6, 11, true, kMe, {6, 11}, "6-11", "home.", ""},
        {"blank ends trimmed", 5, 11, false, kAuthorAnn, {7, 8}, "5-11", "home.", "Ann"},
        {"untracked", 0, 5, false, kAuthorAnn, {7, 9}, "none", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(kRows);
        RecordingPopoverController shown;
        if (c.deletion)
            TrackedChangeBuilder::Delete(Text(), c.start, c.end, c.writer);
        else
            TrackedChangeBuilder::Insert(Text(), c.start, c.end, c.writer);
        const bool found = shown.ShowPopover(&Text(), nullptr, &c.asked, nullptr, false);
        EXPECT_EQ(found, std::string(c.range) != "none");
        EXPECT_EQ(found ? Describe(shown.GetChangeRange()) : std::string("none"), c.range);
        if (!found)
            continue;
        EXPECT_EQ(shown.last.text, c.text);
        const SVWriter& expected = changes.GetWriterManager().GetWriter(c.writer);
        EXPECT_EQ(shown.last.writer.GetName(), expected.GetName());
        if (*c.writerName) {
            EXPECT_EQ(shown.last.writer.GetName(), c.writerName);
        }
        EXPECT_GT(shown.last.rect.width, 0);
    }
}

// The change shown for any range inside a change is the one the text itself widens it to, with
// neighbouring changes of other writers and kinds left out.
TEST_F(SVTrackChangesPopoverControllerTest, TheShownChangeAgreesWithTheTextsOwnWidening)
{
    Build(kRows);
    TrackedChangeBuilder::Insert(Text(), 0, 3, kAuthorAnn);
    TrackedChangeBuilder::Insert(Text(), 3, 8, kMe);
    TrackedChangeBuilder::Delete(Text(), 8, 14, kMe);
    TrackedChangeBuilder::Insert(Text(), 14, 19, kAuthorAnn);
    TrackedChangeBuilder::Insert(Text(), 19, 22, kAuthorAnn);
    for (int at = 0; at < 22; ++at) {
        SCOPED_TRACE(at);
        const Range asked(at, at + 1);
        RecordingPopoverController shown;
        ASSERT_TRUE(shown.ShowPopover(&Text(), nullptr, &asked, nullptr, false));
        EXPECT_EQ(Describe(shown.GetChangeRange()), Describe(Text().ExpandTrackedRange(asked, nullptr)));
    }
}

// A writer number past the writer list shows the manager's default writer.
TEST_F(SVTrackChangesPopoverControllerTest, AWriterPastTheListShowsTheDefaultWriter)
{
    Build(kRows);
    TrackedChangeBuilder::Insert(Text(), 0, 5, 9);
    const Range asked(0, 5);
    ASSERT_TRUE(popover.ShowPopover(&Text(), nullptr, &asked, nullptr, false));
    EXPECT_EQ(popover.last.writer.GetName(), changes.GetWriterManager().GetWriter(9).GetName());
}

// Hovering over the drawn change shows it; over untracked text nothing shows and a shown
// popover goes.
TEST_F(SVTrackChangesPopoverControllerTest, APointOverTheDrawnChangeShowsItAndElsewhereHides)
{
    Build(kRows);
    TrackedChangeBuilder::Insert(Text(), 6, 11, kAuthorAnn);
    // A page and a view to lay the script out in and hit-test against.
    Text().SetPageRect({0, 0, 600, 800});
    Text().SetVisibleRect({0, 0, 600, 800});
    const SVGenericRect<int> drawn = Text().GetTextRect(SVRangeSpec(6, 11), true, true);
    const SVGenericPoint<int> over(drawn.x + drawn.width / 2, drawn.y + drawn.height / 2);
    ASSERT_TRUE(popover.ShowPopover(&Text(), &over, nullptr, nullptr, true));
    EXPECT_EQ(Describe(popover.GetChangeRange()), "6-11");
    EXPECT_EQ(popover.last.text, "home.");
    EXPECT_EQ(popover.GetMousePoint().x, over.x);

    const SVGenericRect<int> plain = Text().GetTextRect(SVRangeSpec(0, 5), true, true);
    const SVGenericPoint<int> away(plain.x + plain.width / 2, plain.y + plain.height / 2);
    EXPECT_FALSE(popover.ShowPopover(&Text(), &away, nullptr, nullptr, true));
    EXPECT_FALSE(popover.IsShown());
}

// Next and previous from the popover's change, else from the selection, wrap round the text.
TEST_F(SVTrackChangesPopoverControllerTest, NextAndPreviousWrapRoundTheText)
{
    struct Case {
        const char* name;
        std::vector<Range> marked;
        Range selection;
        bool backward;
        const char* found;
    };
    const std::vector<Case> cases = {
        {"single change, next", {{6, 11}}, {6, 11}, false, "6-11"},
        {"single change, previous", {{6, 11}}, {6, 11}, true, "6-11"},
        {"next after the last wraps", {{0, 5}, {12, 16}}, {20, 20}, false, "0-5"},
        {"previous before the first wraps", {{6, 11}, {17, 19}}, {2, 2}, true, "17-19"},
        {"next goes on", {{0, 5}, {12, 16}}, {0, 5}, false, "12-16"},
        {"previous goes back", {{0, 5}, {12, 16}}, {12, 16}, true, "0-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(kRows);
        for (const Range& range : c.marked)
            TrackedChangeBuilder::Insert(Text(), range.start, range.end, kAuthorAnn);
        RecordingPopoverController shown;
        Text().SetSelection(SVRangeSpec(c.selection.start, c.selection.end), false);
        shown.Navigate(&Text(), c.backward);
        EXPECT_EQ(Describe(Text().GetRange(SVSelectionRangeSpec())), c.found);
        EXPECT_TRUE(shown.IsShown());
        EXPECT_EQ(Describe(shown.GetChangeRange()), c.found);
    }
}

// A change inside a dual dialogue's column is found by next and previous, the caret goes beside
// the object, and the popover shows the column's change; accepting it resolves that change only.
TEST_F(SVTrackChangesPopoverControllerTest, AChangeInADualDialogueColumnIsFoundShownAndAccepted)
{
    Build({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}});
    const int at = dualtest::Embed(*script, 1, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo."}});
    changes.Attach(Text());
    {
        std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(Text(), at);
        ASSERT_NE(object, nullptr);
        SVGalleyText& right = *object->GetRightText();
        TrackedChangeBuilder::Insert(right, 5, 8, kMe);
        object->WriteToRecord();
    }
    const int leftLength = SVEmbeddedDualDialogue::At(Text(), at)->GetLeftText()->GetTextSize();
    for (const bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "previous" : "next");
        RecordingPopoverController shown;
        Text().SetSelection(SVRangeSpec(0, 0), false);
        shown.Navigate(&Text(), backward);
        ASSERT_TRUE(shown.IsShown());
        EXPECT_EQ(Describe(shown.GetChangeRange()), Describe({at, at + 2}));
        EXPECT_EQ(Describe(shown.GetInnerRange()), Describe({leftLength + 5, leftLength + 8}));
        EXPECT_EQ(shown.last.text, "Yo.");
        EXPECT_EQ(Describe(Text().GetRange(SVSelectionRangeSpec())), Describe(backward ? Range(at + 2, at + 2) : Range(at, at)));
        if (backward) {
            shown.AcceptShownChange(&Text());
            std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(Text(), at);
            EXPECT_EQ(TrackedChangeBuilder::Dump(*object->GetRightText()), "MARY/Yo.");
            EXPECT_EQ(Describe(shown.GetInnerRange()), Describe({leftLength + 5, leftLength + 5}));
        }
    }
}

// A change range kept from before an edit that shortened the text is clamped before it reaches
// the text: showing, accepting, rejecting and navigating from it work on the text as it is now,
// and undo restores the change.
TEST_F(SVTrackChangesPopoverControllerTest, AStaleChangeRangeIsClampedToTheText)
{
    struct Case {
        const char* name;
        int startPastEnd, endPastEnd; // relative to the text's end
        bool shows;
    };
    const std::vector<Case> cases = {
        {"reaching past the end", -4, 40, true},
        {"wholly past the end", 5, 9, false},
        {"reversed across the end", 30, -4, true},
    };
    for (const Case& c : cases) {
        for (const bool accept : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (accept ? ", accept" : ", reject"));
            Build(kRows);
            const int size = Text().GetTextSize();
            TrackedChangeBuilder::Insert(Text(), size - 4, size, kAuthorAnn);
            const std::string before = Dump();
            const Range stale(size + c.startPastEnd, size + c.endPastEnd);
            RecordingPopoverController shown;
            EXPECT_EQ(shown.ShowPopover(&Text(), nullptr, &stale, nullptr, false), c.shows);
            if (c.shows) {
                EXPECT_EQ(Describe(shown.GetChangeRange()), Describe({size - 4, size}));
                EXPECT_EQ(shown.last.text, "now.");
            }
            shown.SetChangeRange(stale);
            if (accept)
                shown.AcceptShownChange(&Text());
            else
                shown.RejectShownChange(&Text());
            const std::string after = Dump();
            EXPECT_EQ(after.find('{'), c.shows ? std::string::npos : after.find('{')) << after;
            undo.Undo();
            EXPECT_EQ(Dump(), before);

            shown.SetChangeRange(stale);
            shown.Navigate(&Text(), !accept);
            EXPECT_EQ(Describe(Text().GetRange(SVSelectionRangeSpec())), Describe({size - 4, size}));
        }
    }
}

// The hover zone keeps the popover over the change and in the funnel towards the popover on
// either side, and lets it go elsewhere or when none is shown.
TEST_F(SVTrackChangesPopoverControllerTest, TheHoverZoneCoversTheChangeAndTheWayToThePopover)
{
    struct Case {
        const char* name;
        SVGenericPoint<int> pointer;
        SVGenericPoint<int> anchor;
        bool outside;
    };
    const SVGenericRect<int> change(100, 100, 50, 20);
    const std::vector<Case> cases = {
        {"on the change", {120, 110}, {164, 60}, false},
        {"on the way right", {155, 105}, {164, 60}, false},
        {"past the anchor", {170, 110}, {164, 60}, true},
        {"below, right", {155, 300}, {164, 60}, true},
        {"left of it, popover right", {90, 110}, {164, 60}, true},
        {"on the way left", {95, 105}, {86, 60}, false},
        {"far left", {40, 110}, {86, 60}, true},
    };
    Build(kRows);
    popover.shown = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(popover.IsOutsideHoverZone(c.pointer, change, c.anchor), c.outside);
    }
    popover.shown = false;
    EXPECT_TRUE(popover.IsOutsideHoverZone({120, 110}, change, {164, 60}));
}

// Selection inside the change keeps the popover; outside it hides it.
TEST_F(SVTrackChangesPopoverControllerTest, ASelectionOutsideTheChangeHidesThePopover)
{
    Build(kRows);
    TrackedChangeBuilder::Insert(Text(), 6, 11, kAuthorAnn);
    const Range asked(6, 11);
    ASSERT_TRUE(popover.ShowPopover(&Text(), nullptr, &asked, nullptr, false));
    popover.HideIfSelectionOutside({7, 9});
    EXPECT_TRUE(popover.IsShown());
    popover.HideIfSelectionOutside({5, 9});
    EXPECT_FALSE(popover.IsShown());
}

} // namespace
