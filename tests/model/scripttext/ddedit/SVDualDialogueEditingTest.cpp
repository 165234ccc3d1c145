#include "model/DualDialogueBuilder.h"
#include "model/LongScreenplay.h"
#include "model/PlacedLines.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/undo/TrackingTestTracker.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/regions/SVRangeRegion.h"
#include "galley/memory/gal_frame.h"
#include "galley/records/gal_engine.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/undo/SVGalleyUndo.h"
#include "model/galleytext/walk/SVStyleDiver.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionMgrDelegate.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueMeasureCache.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Range = SVGenericRange<int>;
using Rows = std::vector<ScriptRow>;

// Paragraph starts: 0 A "Intro" / 6 C "JOHN" / 11 D "Hi." / 15 C "MARY" / 20 D "Yo." / 24 A "Out".
const Rows kTwoSpeakers{{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Out"}};

std::string Plain(const SVGalleyText& text)
{
    return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

bool IsObjectAt(const SVSPText& text, int offset)
{
    return text.GetEmbeddedRef(offset).GetKind() == kEmbeddedDualDialogue;
}

// The columns of the dual dialogue at the offset as "C|JOHN / D|Hi. + C|MARY / D|Yo.".
std::string ColumnsAt(const ScriptBuilder& script, int offset)
{
    if (!IsObjectAt(script.Text(), offset))
        return "<none>";
    const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(script.Text(), offset);
    if (!object)
        return "<unreadable>";
    const SVGalleyText* left = object->GetLeftText();
    const SVGalleyText* right = object->GetRightText();
    return (left ? dualtest::DumpColumn(script, *left) : "-") + " + " +
           (right ? dualtest::DumpColumn(script, *right) : "-");
}

class DualDialogueEditing : public GalleyEngineFixture {
protected:
    SVSPText& Text() const { return script.Text(); }
    std::string Columns(int offset) const { return ColumnsAt(script, offset); }
    bool IsObjectAt(int offset) const { return ::IsObjectAt(Text(), offset); }

    ScriptBuilder script{kTwoSpeakers};
};

// ---- making and expanding ----

TEST_F(DualDialogueEditing, MakingTakesTwoSpeakerBlocksFromTheCaretOrChangesNothing)
{
    struct MakeCase {
        const char* what;
        Rows rows;
        int position;
        int result;
        std::string after;   // the script's dump after making
        std::string columns; // the object's columns
    };
    for (const MakeCase& c : std::vector<MakeCase>{
             {"cue, speech, cue, speech, action: the action stays after the object",
              kTwoSpeakers, 6, 6, "A|Intro / G|[] / A|Out", "C|JOHN / D|Hi. + C|MARY / D|Yo."},
             {"cue, parenthetical, speech, cue, speech at the end: the object takes all of it",
              {{"A", "Intro"}, {"C", "JOHN"}, {"P", "(low)"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}},
              6, 6, "A|Intro / G|[]", "C|JOHN / P|(low) / D|Hi. + C|MARY / D|Yo."},
             {"two cues alone are two blocks", {{"C", "JOHN"}, {"C", "MARY"}, {"A", "Out"}}, 0, 0,
              "G|[] / A|Out", "C|JOHN + C|MARY"},
             {"cue, speech, action: one block only", {{"C", "JOHN"}, {"D", "Hi."}, {"A", "Out"}}, 0, -2,
              "C|JOHN / D|Hi. / A|Out", "<none>"},
             {"an action at the caret: no block", kTwoSpeakers, 0, -2,
              "A|Intro / C|JOHN / D|Hi. / C|MARY / D|Yo. / A|Out", "<none>"}}) {
        const ScriptBuilder built(c.rows);
        EXPECT_EQ(built.Text().InsertDualDialogue(SVPositionSpec(c.position), true, 0, false), c.result) << c.what;
        EXPECT_EQ(built.Dump(), c.after) << c.what;
        EXPECT_EQ(ColumnsAt(built, c.position), c.columns) << c.what;
    }
}

TEST_F(DualDialogueEditing, ExpandingGivesBackLeftCueLeftSpeechRightCueRightSpeechInOrder)
{
    const std::string before = script.Dump();
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    EXPECT_EQ(Text().GetSelectionRange().start, 6);
    EXPECT_EQ(Text().GetSelectionRange().end, 8); // the object is selected
    EXPECT_EQ(Text().ExpandDualDialogueAt(SVPositionSpec(6), false, false), 6);
    EXPECT_EQ(script.Dump(), before);
    EXPECT_FALSE(Text().HasDDInEdit());
    EXPECT_EQ(Text().ExpandDualDialogueAt(SVPositionSpec(0), false, false), -1); // no object there
}

// Making takes exactly the two blocks into the columns, empty speeches included, and expanding
// gives back exactly the paragraphs that were there: their text, elements and identities.
TEST_F(DualDialogueEditing, MakingAndExpandingGiveBackTheBlocksExactly)
{
    const struct {
        const char* what;
        Rows rows;
        int paragraph; // the first cue
        std::string columns;
        std::string made;
    } cases[] = {
        {"two speeches between actions", kTwoSpeakers, 1, "C|JOHN / D|Hi. + C|MARY / D|Yo.", "A|Intro / G|[] / A|Out"},
        {"empty speeches", {{"A", "Intro"}, {"C", "JOHN"}, {"D", ""}, {"C", "MARY"}, {"D", ""}, {"A", "Out"}}, 1,
         "C|JOHN / D| + C|MARY / D|", "A|Intro / G|[] / A|Out"},
        {"an empty left speech", {{"A", "Intro"}, {"C", "JOHN"}, {"D", ""}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Out"}},
         1, "C|JOHN / D| + C|MARY / D|Yo.", "A|Intro / G|[] / A|Out"},
        {"an empty right speech", {{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", ""}, {"A", "Out"}},
         1, "C|JOHN / D|Hi. + C|MARY / D|", "A|Intro / G|[] / A|Out"},
        {"empty speeches after a parenthetical",
         {{"A", "Intro"}, {"C", "JOHN"}, {"P", "(low)"}, {"D", ""}, {"C", "MARY"}, {"D", ""}, {"A", "Out"}}, 1,
         "C|JOHN / P|(low) / D| + C|MARY / D|", "A|Intro / G|[] / A|Out"},
        {"at the start of the text", {{"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Out"}}, 0,
         "C|JOHN / D|Hi. + C|MARY / D|Yo.", "G|[] / A|Out"},
        {"empty speeches at the start", {{"C", "JOHN"}, {"D", ""}, {"C", "MARY"}, {"D", ""}, {"A", "Out"}}, 0,
         "C|JOHN / D| + C|MARY / D|", "G|[] / A|Out"},
        {"at the end of the text", {{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}}, 1,
         "C|JOHN / D|Hi. + C|MARY / D|Yo.", "A|Intro / G|[]"},
        {"empty speeches at the end", {{"A", "Intro"}, {"C", "JOHN"}, {"D", ""}, {"C", "MARY"}, {"D", ""}}, 1,
         "C|JOHN / D| + C|MARY / D|", "A|Intro / G|[]"},
        {"the whole text", {{"C", "JOHN"}, {"D", ""}, {"C", "MARY"}, {"D", ""}}, 0, "C|JOHN / D| + C|MARY / D|", "G|[]"},
        {"two cues alone", {{"A", "Intro"}, {"C", "JOHN"}, {"C", "MARY"}, {"A", "Out"}}, 1, "C|JOHN + C|MARY",
         "A|Intro / G|[] / A|Out"},
    };
    const auto identities = [](const SVSPText& text) {
        std::vector<std::string> ids;
        for (int at = 0;;) {
            const SVGenericRange<int> paragraph = text.GetParagraphRange(at);
            ids.push_back(text.GetParagraphDesc(SVRangeSpec(paragraph.start)).GetIdentifier().ToString());
            if (paragraph.end >= text.GetTextSize() || paragraph.end <= at)
                break;
            at = paragraph.end;
        }
        return ids;
    };
    for (const auto& c : cases) {
        const ScriptBuilder built(c.rows);
        SVSPText& text = built.Text();
        const std::string start = built.Dump();
        const std::string plain = Plain(text);
        const std::vector<std::string> ids = identities(text);
        const int at = built.ParagraphStart(c.paragraph);
        ASSERT_EQ(text.InsertDualDialogue(SVPositionSpec(at), true, 0, false), at) << c.what;
        EXPECT_EQ(built.Dump(), c.made) << c.what;
        EXPECT_EQ(ColumnsAt(built, at), c.columns) << c.what;
        EXPECT_EQ(text.ExpandDualDialogueAt(SVPositionSpec(at), false, false), at) << c.what;
        EXPECT_EQ(built.Dump(), start) << c.what;
        EXPECT_EQ(Plain(text), plain) << c.what;
        EXPECT_EQ(identities(text), ids) << c.what;
    }
    // A column's empty last paragraph takes the room of one line, as a speech of one line does:
    // the column holds nothing after it.
    const auto height = [](const Rows& rows) {
        const ScriptBuilder built(rows);
        built.Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false);
        const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(built.Text(), 6);
        return object ? object->GetHeight() : -1;
    };
    EXPECT_EQ(height({{"A", "Intro"}, {"C", "JOHN"}, {"D", ""}, {"C", "MARY"}, {"D", ""}, {"A", "Out"}}),
              height(kTwoSpeakers));
}

TEST_F(DualDialogueEditing, MakingAndExpandingWithUndoAreOneStepEachThatUndoAndRedo)
{
    SVUndoMgr undo;
    Text().SetOwnerUndoMgr(&undo);
    const std::string before = Plain(Text());
    const std::string dumpBefore = script.Dump();
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, true), 6);
    const std::string made = script.Dump();
    undo.Undo();
    EXPECT_EQ(Plain(Text()), before);
    EXPECT_EQ(script.Dump(), dumpBefore);
    undo.Redo();
    EXPECT_EQ(script.Dump(), made);
    EXPECT_EQ(Columns(6), "C|JOHN / D|Hi. + C|MARY / D|Yo.");

    ASSERT_EQ(Text().ExpandDualDialogueAt(SVPositionSpec(6), true, false), 6);
    EXPECT_EQ(script.Dump(), dumpBefore);
    undo.Undo();
    EXPECT_EQ(script.Dump(), made);
    EXPECT_EQ(Columns(6), "C|JOHN / D|Hi. + C|MARY / D|Yo.");
    Text().SetOwnerUndoMgr(nullptr);
}

// Tracked: the writer's change is visible as deletions and insertions, nothing is lost.
class TrackedDualDialogue : public DualDialogueEditing {
protected:
    TrackedDualDialogue() { Text().SetChangeTracker(&tracker); }
    ~TrackedDualDialogue() override { Text().SetChangeTracker(nullptr); }

    // The tracked-deletion and tracked-addition writers of the character at the offset.
    std::pair<int, int> WritersAt(const SVGalleyText& text, int offset) const
    {
        const SVFontDesc desc = text.GetFontDesc(SVRangeSpec(offset, offset + 1));
        return {desc.GetTrackedDeletionNumber(), desc.GetTrackedAdditionNumber()};
    }

    trackingtest::TestTracker tracker;
};

TEST_F(TrackedDualDialogue, MakingLeavesTheBlocksAsADeletionAndExpandingLeavesTheObjectAsOne)
{
    using trackingtest::kMe;
    const int r = Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false);
    // "Intro\r" + the blocks (17, deleted) + a new mark (inserted) + the object.
    ASSERT_EQ(r, 24);
    EXPECT_EQ(Plain(Text()).substr(6, 17), "JOHN\rHi.\rMARY\rYo.");
    for (int offset : {6, 14, 22})
        EXPECT_EQ(WritersAt(Text(), offset).first, kMe) << offset;
    EXPECT_EQ(WritersAt(Text(), 23).second, kMe); // the new mark
    ASSERT_TRUE(IsObjectAt(r));
    {
        const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(Text(), r);
        ASSERT_TRUE(object && object->GetLeftText() && object->GetRightText());
        EXPECT_EQ(WritersAt(*object->GetLeftText(), 0).second, kMe); // the columns are an insertion
        EXPECT_EQ(WritersAt(*object->GetRightText(), 0).second, kMe);
    }
    EXPECT_TRUE(Text().CanInsertDualDialogue(SVPositionSpec(r), true));

    const int sizeMade = Text().GetTextSize();
    const int start = Text().ExpandDualDialogueAt(SVPositionSpec(r), false, false);
    EXPECT_EQ(start, r + 3);
    ASSERT_TRUE(IsObjectAt(r)); // it stays, its columns deleted
    EXPECT_TRUE(Text().IsEntirelyTrackedDeletedDD(r));
    EXPECT_FALSE(Text().CanInsertDualDialogue(SVPositionSpec(r), true));
    EXPECT_EQ(Plain(Text()).substr(r + 3, 17), "JOHN\rHi.\rMARY\rYo.");
    EXPECT_EQ(WritersAt(Text(), r + 2).second, kMe); // the new mark
    EXPECT_EQ(WritersAt(Text(), r + 3).second, kMe); // the paragraphs are an insertion
    EXPECT_EQ(Text().GetTextSize(), sizeMade + 18); // the new mark and the paragraphs
}

// ---- editing in place ----

TEST_F(DualDialogueEditing, BeginEditOpensTheParagraphsAndASelectionInsideThemIsKept)
{
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    EXPECT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(6), 0, Range(2, 2)), 6);
    ASSERT_TRUE(Text().IsDualDialogueInEdit());
    const SVSPText::DualDialogueInEdit open = Text().GetDualDialogueInEdit();
    EXPECT_EQ(open.range.start, 6);
    EXPECT_EQ(open.range.end, 23);
    EXPECT_EQ(Text().GetSelectionRange().start, 8); // relative to the expansion
    int offset = 12;
    EXPECT_TRUE(Text().IsDualDialogueInEdit(&offset));
    EXPECT_EQ(offset, 6);
    offset = 25;
    EXPECT_FALSE(Text().IsDualDialogueInEdit(&offset));
    EXPECT_EQ(offset, 25);
    // A peer's selection may point anywhere: it is clamped into the text.
    ASSERT_EQ(Text().CloseDDsInEdit(true, false), 6);
    EXPECT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(6), 0, Range(400, 500)), 6);
    EXPECT_EQ(Text().GetSelectionRange().end, Text().GetTextSize());
}

TEST_F(DualDialogueEditing, ClosingPutsTheSelectionBackInTermsOfTheMadeObject)
{
    // Open: "Intro\r" 0-6, the range {6, 23}, "\rOut" after it; closed: the object at 6, its
    // mark at 8, "Out" from 9 (the text is 15 characters shorter).
    struct CloseCase {
        const char* what;
        bool force;
        Range selection;
        int result;
        Range after;
    };
    for (const CloseCase& c : std::vector<CloseCase>{
             {"caret inside, forced: at the object", true, Range(12, 12), 6, Range(6, 6)},
             {"caret at the range's end, forced: after the object's mark", true, Range(23, 23), 6, Range(9, 9)},
             {"caret at the range's end, not forced: still inside, it stays open", false, Range(23, 23), -1,
              Range(23, 23)},
             {"a selection inside, not forced: it stays open", false, Range(8, 12), -1, Range(8, 12)},
             {"caret after the range: shifted by what closing took", false, Range(25, 26), 6, Range(10, 11)},
             {"a selection from before into the range: to the object's end", false, Range(2, 12), 6, Range(2, 8)},
             {"a selection from inside to after the range: from the object", false, Range(12, 25), 6, Range(6, 10)},
             {"a selection from before past the range: forced, caret at the object", true, Range(2, 25), 6,
              Range(6, 6)},
             {"a caret before the range", false, Range(3, 3), 6, Range(3, 3)}}) {
        script.SetRows(kTwoSpeakers);
        ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6) << c.what;
        ASSERT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(6), 0, Range(0x7fffffff, 0)), 6) << c.what;
        Text().SetSelection(SVRangeSpec(c.selection.start, c.selection.end), false);
        EXPECT_EQ(Text().CloseDDsInEdit(c.force, false), c.result) << c.what;
        EXPECT_EQ(Text().GetSelectionRange().start, c.after.start) << c.what;
        EXPECT_EQ(Text().GetSelectionRange().end, c.after.end) << c.what;
        EXPECT_EQ(IsObjectAt(6), c.result >= 0) << c.what;
        EXPECT_EQ(Text().HasDDInEdit(), c.result < 0) << c.what;
    }
}

TEST_F(DualDialogueEditing, ClosingIsSuspendedAndTheCloseModesDecideWhetherACaretAtAnEndIsOutside)
{
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    ASSERT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(6), 0, Range(0x7fffffff, 0)), 6);
    Text().PushCloseDDsInEditAllowed(false);
    EXPECT_EQ(Text().CloseDDsInEdit(true, false), 0);
    EXPECT_TRUE(Text().HasDDInEdit());
    Text().PopCloseDDsInEditAllowed();

    Text().SetSelection(SVRangeSpec(6, 6), false);
    EXPECT_EQ(Text().CloseDDsInEditWithMode(2), -1); // the start still counts as inside
    EXPECT_TRUE(Text().HasDDInEdit());
    Text().SetSelection(SVRangeSpec(23, 23), false);
    EXPECT_EQ(Text().CloseDDsInEditWithMode(2), 6); // Enter at the end of the last speech
    EXPECT_EQ(Text().GetSelectionRange().start, 9);
    EXPECT_EQ(Text().CloseDDsInEdit(true, false), -1); // none in edit

    ASSERT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(6), 0, Range(0x7fffffff, 0)), 6);
    Text().SetSelection(SVRangeSpec(6, 6), false);
    EXPECT_EQ(Text().CloseDDsInEditWithMode(1), 6);
    // Select the object: the object's two characters, -1.
    ASSERT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(6), 0, Range(0x7fffffff, 0)), 6);
    EXPECT_EQ(Text().CloseDDsInEdit(true, true), -1);
    EXPECT_EQ(Text().GetSelectionRange().start, 6);
    EXPECT_EQ(Text().GetSelectionRange().end, 8);
}

TEST_F(DualDialogueEditing, AnEditInPlaceIsKeptAndTheParagraphKeepsItsFormatWhenTheCaretLeaves)
{
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    Text().SetSpacingInLines(2, SVPositionSpec(6));
    const int spacing = Text().GetSpacingInLines(SVPositionSpec(6));
    ASSERT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(6), 0, Range(6, 6)), 6); // after "H"
    Text().TypeText("ey");
    EXPECT_EQ(Text().GetDualDialogueInEdit().range.end, 25);
    Text().SetSelection(SVRangeSpec(0, 0), false);
    Text().AnnounceSelection();
    EXPECT_FALSE(Text().HasDDInEdit());
    ASSERT_TRUE(IsObjectAt(6));
    EXPECT_EQ(Columns(6), "C|JOHN / D|Heyi. + C|MARY / D|Yo.");
    EXPECT_EQ(Text().GetSpacingInLines(SVPositionSpec(6)), spacing);
}

TEST_F(DualDialogueEditing, DeletingAllOfAnOpenDualDialogueClearsTheStateAndMakesNothing)
{
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    ASSERT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(6), 0, Range(0x7fffffff, 0)), 6);
    Text().DeleteText(SVRangeSpec(6, 23), 0);
    EXPECT_FALSE(Text().HasDDInEdit());
    Text().SetSelection(SVRangeSpec(0, 0), false);
    EXPECT_EQ(Text().CloseDDsInEdit(true, false), -1);
    // The paragraph mark left is the last speech's.
    EXPECT_EQ(script.Dump(), "A|Intro / D| / A|Out");
}

// ---- all at once ----

TEST_F(DualDialogueEditing, ExpandingAllAndCollapsingAllGiveBackEveryDualDialogue)
{
    script.SetRows({{"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Then"},
                    {"C", "ANN"}, {"D", "No."}, {"C", "BOB"}, {"D", "Yes."}, {"A", "End"}});
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(0), true, 0, false), 0);
    const int second = script.ParagraphStart(2);
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(second), true, 0, false), second);
    const std::string collapsed = script.Dump();
    Text().SetSelection(SVRangeSpec(1, 1), false);

    Text().ExpandAllDualDialogues();
    EXPECT_TRUE(Text().IsDualDialogueExpansionOutstanding());
    EXPECT_EQ(script.Dump(), "C|JOHN / D|Hi. / C|MARY / D|Yo. / A|Then / C|ANN / D|No. / C|BOB / D|Yes. / A|End");
    ASSERT_EQ(Text().GetExpandedDualDialogues().size(), 2u);
    Text().CollapseAllDualDialogues();
    EXPECT_FALSE(Text().IsDualDialogueExpansionOutstanding());
    EXPECT_EQ(script.Dump(), collapsed);
    EXPECT_EQ(Columns(second), "C|ANN / D|No. + C|BOB / D|Yes.");
    EXPECT_EQ(Text().GetSelectionRange().start, 1);
}

// The height the record of the object at the offset gives the layout.
std::int64_t RecordHeightAt(const SVSPText& text, int offset)
{
    const memory_ref record = text.GetEmbedRecordAt(offset);
    if (!record)
        return -1;
    const std::int64_t height = static_cast<const gal_embed_rec*>(gal_lock_memory(record))->height;
    gal_unlock_memory(record);
    return height;
}

// Collapsing again takes kept column heights only for the same stored bytes: every record's
// height is what laying its columns out afresh gives, and a speech lengthened while expanded
// makes its object taller while the untouched one keeps its height. Undoing every step gives
// back the start.
TEST_F(DualDialogueEditing, CollapsingAgainReusesColumnHeightsOnlyForUnchangedColumns)
{
    script.SetRows({{"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Then"},
                    {"C", "ANN"}, {"D", "No."}, {"C", "BOB"}, {"D", "Yes."}, {"A", "End"}});
    SVUndoMgr undo;
    Text().SetOwnerUndoMgr(&undo);
    const std::string start = script.Dump();
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(0), true, 0, true), 0);
    const int second = script.ParagraphStart(2);
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(second), true, 0, true), second);
    const std::string made = script.Dump();
    const auto freshHeight = [this](int offset) {
        SVDualDialogueMeasureCache::Clear();
        const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(Text(), offset);
        return object ? std::int64_t(object->GetHeight()) : -1;
    };
    const std::string columns[2] = {Columns(0), Columns(second)};
    const std::int64_t heights[2] = {RecordHeightAt(Text(), 0), RecordHeightAt(Text(), second)};
    ASSERT_GT(heights[0], 0);
    EXPECT_EQ(heights[0], freshHeight(0));
    EXPECT_EQ(heights[1], freshHeight(second));

    // The first round lays the columns out again, the second finds their kept heights.
    for (const char* round : {"laid out", "kept"}) {
        Text().ExpandAllDualDialogues();
        Text().CollapseAllDualDialogues();
        EXPECT_EQ(script.Dump(), made) << round;
        EXPECT_EQ(Columns(0), columns[0]) << round;
        EXPECT_EQ(Columns(second), columns[1]) << round;
        EXPECT_EQ(RecordHeightAt(Text(), 0), heights[0]) << round;
        EXPECT_EQ(RecordHeightAt(Text(), second), heights[1]) << round;
    }
    while (undo.CanUndo())
        undo.Undo();
    EXPECT_EQ(script.Dump(), start);
    while (undo.CanRedo())
        undo.Redo();
    ASSERT_EQ(script.Dump(), made);

    Text().ExpandAllDualDialogues();
    Text().CollapseAllDualDialogues();
    Text().ExpandAllDualDialogues();
    const std::string longer = " This speech runs on well past the width of one column, so that its column needs "
                               "more lines than it had before and the dual dialogue grows taller.";
    const int speech = script.ParagraphStart(1);
    Text().InsertText(longer, SVRangeSpec(speech + 3, speech + 3), false, false);
    Text().CollapseAllDualDialogues();
    EXPECT_EQ(Columns(0), "C|JOHN / D|Hi." + longer + " + C|MARY / D|Yo.");
    const std::int64_t grown = RecordHeightAt(Text(), 0);
    EXPECT_GT(grown, heights[0]);
    const int secondNow = script.ParagraphStart(2);
    EXPECT_EQ(Columns(secondNow), columns[1]);
    EXPECT_EQ(RecordHeightAt(Text(), secondNow), heights[1]);
    EXPECT_EQ(grown, freshHeight(0));
    EXPECT_EQ(heights[1], freshHeight(secondNow));
}

// The data block of the record of the object at the offset, byte for byte.
std::string RecordBytesAt(const SVSPText& text, int offset)
{
    const memory_ref record = text.GetEmbedRecordAt(offset);
    if (!record)
        return "<none>";
    const auto* embed = static_cast<const gal_embed_rec*>(gal_lock_memory(record));
    std::string bytes;
    if (embed->data) {
        const auto* data = static_cast<const char*>(gal_lock_memory(embed->data));
        bytes.assign(data, static_cast<std::size_t>(gal_get_byte_size(embed->data)));
        gal_unlock_memory(embed->data);
    }
    gal_unlock_memory(record);
    return bytes;
}

// Expanding and collapsing all at once and doing it object by object are two roads to one
// script: the expanded paragraphs, the smart ranges and, after the collapse, the text, the
// columns and every record's bytes are the same, with a speech lengthened inside one expanded
// dual dialogue on the way and again after it. Undoing every step then gives back the start.
TEST_F(DualDialogueEditing, ExpandingAndCollapsingAllIsDoingEachOneByOne)
{
    script.SetRows({{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Then"},
                    {"C", "ANN"}, {"P", "(low)"}, {"D", "No."}, {"C", "BOB"}, {"D", "Yes."}, {"A", "End"}});
    // "Hi" of the left speech and "OB" of the second right cue travel inside the columns.
    Text().GetSmartRanges().AddRange(Range(script.ParagraphStart(2), script.ParagraphStart(2) + 2));
    Text().GetSmartRanges().AddRange(Range(script.ParagraphStart(9) + 1, script.ParagraphStart(9) + 3));
    SVUndoMgr undo;
    Text().SetOwnerUndoMgr(&undo);
    const std::string start = script.Dump();
    const int cues[2] = {script.ParagraphStart(1), script.ParagraphStart(6)};
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(cues[1]), true, 0, true), cues[1]);
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(cues[0]), true, 0, true), cues[0]);
    const int objects[2] = {cues[0], script.ParagraphStart(3)};
    ASSERT_TRUE(IsObjectAt(objects[0]) && IsObjectAt(objects[1]));

    using Ranges = std::vector<Range>;
    const auto ranges = [this] { return Ranges(Text().GetSmartRanges().begin(), Text().GetSmartRanges().end()); };
    struct Collapsed {
        std::string dump;
        Ranges smart;
        std::string columns[2];
        std::string records[2];
        bool operator==(const Collapsed&) const = default;
    };
    const auto collapsed = [&] {
        const int second = script.ParagraphStart(3);
        return Collapsed{script.Dump(), ranges(), {Columns(objects[0]), Columns(second)},
                         {RecordBytesAt(Text(), objects[0]), RecordBytesAt(Text(), second)}};
    };
    const std::string longer = " Well, no.";
    // The speech of ANN once expanded: paragraph 8 of the expanded script.
    const auto lengthen = [&] {
        const int speech = script.ParagraphStart(8);
        Text().InsertText(longer, SVRangeSpec(speech + 3, speech + 3), false, false);
    };
    const auto allAtOnce = [&](bool edit) {
        Text().ExpandAllDualDialogues();
        const std::pair<std::string, Ranges> expanded{script.Dump(), ranges()};
        if (edit)
            lengthen();
        Text().CollapseAllDualDialogues();
        return expanded;
    };
    const auto oneByOne = [&](bool edit) {
        EXPECT_EQ(Text().ExpandDualDialogueAt(SVPositionSpec(script.ParagraphStart(3)), false, false),
                  script.ParagraphStart(3));
        EXPECT_EQ(Text().ExpandDualDialogueAt(SVPositionSpec(objects[0]), false, false), objects[0]);
        const std::pair<std::string, Ranges> expanded{script.Dump(), ranges()};
        if (edit)
            lengthen();
        EXPECT_EQ(Text().InsertDualDialogue(SVPositionSpec(cues[0]), true, 0, false), cues[0]);
        const int second = script.ParagraphStart(3);
        EXPECT_EQ(Text().InsertDualDialogue(SVPositionSpec(second), true, 0, false), second);
        return expanded;
    };

    // A collapse after the first gives the bytes it was given: each road from there is a fixed
    // point of the other.
    allAtOnce(false);
    const Collapsed settled = collapsed();
    const std::pair<std::string, Ranges> expandedByOne = oneByOne(false);
    EXPECT_EQ(collapsed(), settled);
    const std::pair<std::string, Ranges> expandedAll = allAtOnce(false);
    EXPECT_EQ(collapsed(), settled);
    EXPECT_EQ(expandedAll, expandedByOne);
    EXPECT_EQ(expandedAll.first, ScriptBuilder({{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"},
                                                {"D", "Yo."}, {"A", "Then"}, {"C", "ANN"}, {"P", "(low)"},
                                                {"D", "No."}, {"C", "BOB"}, {"D", "Yes."}, {"A", "End"}})
                                      .Dump());

    // With the speech lengthened while expanded, both roads make the same longer object.
    allAtOnce(true);
    const Collapsed editedAll = collapsed();
    EXPECT_EQ(editedAll.columns[1], "C|ANN / P|(low) / D|No." + longer + " + C|BOB / D|Yes.");
    EXPECT_EQ(editedAll.columns[0], settled.columns[0]);
    EXPECT_EQ(editedAll.records[0], settled.records[0]);
    EXPECT_NE(editedAll.records[1], settled.records[1]);
    oneByOne(true);
    const Collapsed editedByOne = collapsed();
    EXPECT_EQ(editedByOne.columns[1], "C|ANN / P|(low) / D|No." + longer + longer + " + C|BOB / D|Yes.");
    allAtOnce(false);
    EXPECT_EQ(collapsed(), editedByOne);

    while (undo.CanUndo())
        undo.Undo();
    EXPECT_EQ(script.Dump(), start);
    Text().SetOwnerUndoMgr(nullptr);
}

// The offsets of the text's dual dialogues, first to last.
std::vector<int> DualDialogueOffsets(SVSPText& text)
{
    std::vector<int> offsets;
    text.VisitEmbeddedRefs(0, SVGenericRange<int>(0, text.GetTextSize()), [&offsets](SVEmbeddedRef& object, int at) {
        if (object.GetKind() == kEmbeddedDualDialogue)
            offsets.push_back(at);
    });
    return offsets;
}

// The collapse gives an object whose paragraphs nothing changed the record it had, where copying
// them into new columns would give those bytes again. Two copies of a script with a
// parenthetical, smart ranges and an ignored spelling range inside its dual dialogues go through
// the same rounds, one expanding and collapsing all at once, the other object by object (which
// always copies); after each round both hold the same text, ranges, columns (with their ranges)
// and record sizes. Once the records settle, an unchanged round measures no column (nothing is
// copied), and copying the objects again, one by one, changes no byte of their records. An edit
// while expanded (a speech lengthened, a smart range or an ignored range added, the General
// element narrowed, an element renamed in place, a character inserted, typed or deleted, a
// character or paragraph format) takes the copying road, and both copies' records hold it.
// Undoing every step gives the start.
TEST_F(DualDialogueEditing, CollapsingAllGivesUnchangedObjectsTheRecordsCopyingThemAgainWouldGive)
{
    const Rows rows{{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Then"},
                    {"C", "ANN"}, {"P", "(low)"}, {"D", "No."}, {"C", "BOB"}, {"D", "Yes."}, {"A", "End"}};
    ScriptBuilder atOnce(rows);
    ScriptBuilder byOne(rows);
    SVUndoMgr undo[2];
    ScriptBuilder* scripts[2] = {&atOnce, &byOne};
    for (int i = 0; i < 2; ++i) {
        ScriptBuilder& s = *scripts[i];
        s.Text().GetSmartRanges().AddRange(Range(s.ParagraphStart(2), s.ParagraphStart(2) + 2));
        s.Text().GetSmartRanges().AddRange(Range(s.ParagraphStart(9) + 1, s.ParagraphStart(9) + 3));
        s.Text().GetSpellCheckDocData().AddIgnoredRange(Range(s.ParagraphStart(7) + 1, s.ParagraphStart(7) + 4));
        s.Text().SetOwnerUndoMgr(&undo[i]);
    }
    const std::string start = atOnce.Dump();
    for (ScriptBuilder* s : scripts) {
        for (const int cue : {6, 1})
            ASSERT_EQ(s->Text().InsertDualDialogue(SVPositionSpec(s->ParagraphStart(cue)), true, 0, true),
                      s->ParagraphStart(cue));
    }
    ASSERT_EQ(DualDialogueOffsets(atOnce.Text()).size(), 2u);

    const auto ranges = [](const auto& list) {
        std::string text;
        for (const Range& range : list)
            text += "[" + std::to_string(range.start) + "," + std::to_string(range.end) + ")";
        return text;
    };
    // What both copies share: the records' bytes hold each text's own identities.
    const auto shared = [&ranges](ScriptBuilder& s) {
        std::string state = s.Dump() + " smart " + ranges(s.Text().GetSmartRanges()) + " ignored " +
                            ranges(s.Text().GetSpellCheckDocData().GetIgnoredRanges());
        for (const int at : DualDialogueOffsets(s.Text())) {
            state += " | " + ColumnsAt(s, at);
            const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(s.Text(), at);
            for (const SVEmbeddedDualDialoguePartition side : {kDualDialogueLeft, kDualDialogueRight}) {
                state += " smart " + ranges(object->GetColumnText(side)->GetSmartRanges()) + " ignored " +
                         ranges(object->GetColumnScrap(side)->GetIgnoredRanges());
            }
            const std::string bytes = RecordBytesAt(s.Text(), at);
            state += " height " + std::to_string(RecordHeightAt(s.Text(), at)) + " width " +
                     std::to_string(object->GetWidth()) + (bytes.find("Cut") != std::string::npos ? " Cut" : "");
        }
        return state;
    };
    const auto records = [](ScriptBuilder& s) {
        std::vector<std::string> bytes;
        for (const int at : DualDialogueOffsets(s.Text()))
            bytes.push_back(RecordBytesAt(s.Text(), at));
        return bytes;
    };
    using Edit = std::function<void(ScriptBuilder&)>;
    const auto oneByOne = [](ScriptBuilder& s, const Edit& edit) {
        const std::vector<int> offsets = DualDialogueOffsets(s.Text());
        for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
            EXPECT_EQ(s.Text().ExpandDualDialogueAt(SVPositionSpec(*it), false, false), *it);
        edit(s);
        for (const int at : offsets)
            EXPECT_EQ(s.Text().InsertDualDialogue(SVPositionSpec(at), true, 0, false), at);
    };
    const Edit none = [](ScriptBuilder&) {};
    // One round on both copies; answers whether the one at once copied (measured) a column.
    // Checked, copying the objects of the one at once again changes no byte of their records.
    const auto round = [&](const Edit& edit, const std::string& name, bool checked = false) {
        SVDualDialogueMeasureCache::Clear();
        atOnce.Text().ExpandAllDualDialogues();
        edit(atOnce);
        atOnce.Text().CollapseAllDualDialogues();
        const bool copied = SVDualDialogueMeasureCache::GetSize() > 0;
        oneByOne(byOne, edit);
        EXPECT_EQ(shared(atOnce), shared(byOne)) << name;
        if (checked) {
            const std::vector<std::string> given = records(atOnce);
            const std::string before = shared(atOnce);
            oneByOne(atOnce, none);
            EXPECT_TRUE(records(atOnce) == given) << name;
            EXPECT_EQ(shared(atOnce), before) << name;
            oneByOne(byOne, none);
        }
        return copied;
    };

    // The first collapse after the making and the one that finds the bytes again copy; the
    // records are settled from then on (until a copy one by one, which the next round checks).
    EXPECT_TRUE(round(none, "first"));
    EXPECT_TRUE(round(none, "second"));
    EXPECT_FALSE(round(none, "settled", true));
    // Paragraph 8 of the expanded script is ANN's speech, 10 BOB's, 2 JOHN's.
    const std::vector<std::pair<std::string, Edit>> edits{
        {"a speech lengthened",
         [](ScriptBuilder& s) {
             const int speech = s.ParagraphStart(8);
             s.Text().InsertText(" Well, no.", SVRangeSpec(speech + 3, speech + 3), false, false);
         }},
        {"a smart range added",
         [](ScriptBuilder& s) { s.Text().GetSmartRanges().AddRange(Range(s.ParagraphStart(10), s.ParagraphStart(10) + 2)); }},
        {"an ignored range added",
         [](ScriptBuilder& s) {
             s.Text().GetSpellCheckDocData().AddIgnoredRange(Range(s.ParagraphStart(2), s.ParagraphStart(2) + 2));
         }},
        {"the General element narrowed",
         [](ScriptBuilder& s) {
             SVParagraphSpec* general = s.Element("G")->GetParagraphSpec();
             general->SetRightIndent(general->GetRightIndent() - 36);
         }},
        {"an element renamed in place", [](ScriptBuilder& s) { s.Element("T")->SetName("Cut"); }},
        // Edits that leave the element list, the ranges and the notes as they are: only the
        // text's revision tells the collapse of them.
        {"one character inserted",
         [](ScriptBuilder& s) { s.Text().InsertText("!", SVRangeSpec(s.ParagraphStart(8) + 1), false, false); }},
        {"one character typed",
         [](ScriptBuilder& s) {
             s.Text().SetSelection(SVRangeSpec(s.ParagraphStart(10) + 1), false);
             s.Text().TypeText("e");
         }},
        {"a character format",
         [](ScriptBuilder& s) {
             const int speech = s.ParagraphStart(8);
             s.Text().SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(speech, speech + 2), false, false);
         }},
    };
    for (const auto& [name, edit] : edits) {
        EXPECT_TRUE(round(none, name + ": before")) << name;
        EXPECT_FALSE(round(none, name + ": settled")) << name;
        const std::vector<std::string> unedited[2] = {records(atOnce), records(byOne)};
        EXPECT_TRUE(round(edit, name)) << name;
        // The edit is in the records of both copies.
        EXPECT_FALSE(records(atOnce) == unedited[0]) << name;
        EXPECT_FALSE(records(byOne) == unedited[1]) << name;
        EXPECT_TRUE(round(none, name + ": after")) << name;
        EXPECT_FALSE(round(none, name + ": settled again", true)) << name;
    }
    EXPECT_NE(shared(atOnce).find(" Well, no."), std::string::npos);
    EXPECT_NE(shared(atOnce).find(" Cut"), std::string::npos);

    for (int i = 0; i < 2; ++i) {
        while (undo[i].CanUndo())
            undo[i].Undo();
        scripts[i]->Text().SetOwnerUndoMgr(nullptr);
    }
    EXPECT_EQ(atOnce.Dump(), start);
    EXPECT_EQ(byOne.Dump(), start);
}

// The stored form of a scrap, byte for byte.
std::string ScrapBytes(const SVSPScrapText& scrap)
{
    SVMemObject bytes;
    {
        SVOStream stream(bytes);
        stream.WriteObject(scrap);
    }
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<std::size_t>(bytes.GetSize()));
}

// An expansion of all that pastes the columns an earlier one read from the same bytes gives the
// text that reading each record again gives: over two speaker pairs alike and one with a
// parenthetical, smart ranges and an ignored spelling range, the expanded paragraphs, the format
// of each character and paragraph, the lines and the ranges are those of expanding the objects
// one by one, before and after that road, and every collapse gives the same records.
TEST_F(DualDialogueEditing, ExpandingAllAgainGivesTheTextThatReadingEveryRecordAgainGives)
{
    script.SetRows({{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Then"},
                    {"C", "ANN"}, {"P", "(low)"}, {"D", "No."}, {"C", "BOB"}, {"D", "Yes."}, {"A", "Again"},
                    {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "End"}});
    Text().GetSmartRanges().AddRange(Range(script.ParagraphStart(8), script.ParagraphStart(8) + 2));
    Text().GetSpellCheckDocData().AddIgnoredRange(Range(script.ParagraphStart(9) + 1, script.ParagraphStart(9) + 3));
    for (const int cue : {12, 6, 1})
        ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(script.ParagraphStart(cue)), true, 0, false),
                  script.ParagraphStart(cue));
    const std::vector<int> offsets = DualDialogueOffsets(Text());
    ASSERT_EQ(offsets.size(), 3u);

    using Ranges = std::vector<Range>;
    struct Expanded {
        std::string dump;
        Ranges smart;
        Ranges ignored;
        std::vector<SVFontDesc> characters;
        std::vector<SVParagraphDesc> paragraphs;
        std::vector<PlacedLine> lines;
        bool operator==(const Expanded&) const = default;
    };
    const auto expanded = [this] {
        const std::vector<Range>& ignored = Text().GetSpellCheckDocData().GetIgnoredRanges();
        Expanded result{script.Dump(), Ranges(Text().GetSmartRanges().begin(), Text().GetSmartRanges().end()),
                        Ranges(ignored.begin(), ignored.end()), {}, {}, PlacedLines(Text())};
        for (int at = 0; at < Text().GetTextSize(); ++at) {
            result.characters.push_back(Text().GetFontDesc(SVRangeSpec(at, at + 1)));
            result.paragraphs.push_back(Text().GetParagraphDesc(SVRangeSpec(at, at)));
        }
        return result;
    };
    const auto records = [this, &offsets] {
        std::vector<std::string> bytes;
        for (const int at : offsets)
            bytes.push_back(RecordBytesAt(Text(), at));
        return bytes;
    };
    const auto allAtOnce = [&] {
        Text().ExpandAllDualDialogues();
        const Expanded result = expanded();
        Text().CollapseAllDualDialogues();
        return result;
    };
    const auto oneByOne = [&] {
        for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
            EXPECT_EQ(Text().ExpandDualDialogueAt(SVPositionSpec(*it), false, false), *it);
        const Expanded result = expanded();
        for (const int at : offsets)
            EXPECT_EQ(Text().InsertDualDialogue(SVPositionSpec(at), true, 0, false), at);
        return result;
    };

    allAtOnce();
    allAtOnce();
    const std::vector<std::string> settled = records();
    const Expanded again = allAtOnce();
    EXPECT_EQ(records(), settled);
    const Expanded read = oneByOne();
    EXPECT_EQ(records(), settled);
    EXPECT_EQ(again.dump, read.dump);
    EXPECT_EQ(again.smart, read.smart);
    EXPECT_EQ(again.ignored, read.ignored);
    EXPECT_TRUE(again.characters == read.characters);
    EXPECT_TRUE(again.paragraphs == read.paragraphs);
    EXPECT_EQ(again.lines, read.lines);
    EXPECT_TRUE(allAtOnce() == read);
    EXPECT_EQ(records(), settled);
    EXPECT_EQ(read.dump, ScriptBuilder({{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."},
                                        {"A", "Then"}, {"C", "ANN"}, {"P", "(low)"}, {"D", "No."}, {"C", "BOB"},
                                        {"D", "Yes."}, {"A", "Again"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"},
                                        {"D", "Yo."}, {"A", "End"}})
                             .Dump());
}

// A speaker block copied into a column carries the script part its copy filled in: setting the
// scrap's state again from the same range of the script changes none of its bytes. Over each
// block of scripts with a parenthetical, a continued speech, a block that ends the text and
// smart ranges inside the blocks.
TEST_F(DualDialogueEditing, ACopiedSpeakerBlockCarriesTheScriptPartThatSettingItAgainGives)
{
    struct Case {
        Rows rows;
        int cue; // the paragraph of the first speaker's cue
    };
    const std::vector<Case> cases{
        {kTwoSpeakers, 1},
        {{{"A", "Intro"}, {"C", "ANN"}, {"P", "(low)"}, {"D", "No."}, {"D", "Not now."}, {"C", "BOB"}, {"D", "Yes."}, {"A", "End"}}, 1},
        {{{"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"P", "(aside)"}, {"D", "Yo."}}, 0},
    };
    for (const Case& c : cases) {
        script.SetRows(c.rows);
        const int cue = script.ParagraphStart(c.cue);
        Text().GetSmartRanges().AddRange(Range(cue + 1, cue + 3));
        const SVSPText::SpeakerBlocks blocks = Text().FindSpeakerBlocks(cue);
        ASSERT_NE(blocks.second.start, 0x7fffffff) << script.Dump();
        for (const Range& block : {blocks.first, blocks.second}) {
            std::unique_ptr<SVGalleyScrapText> copied;
            Text().CopyRangeToScrap(copied, SVRangeSpec(block.start, block.end), 0);
            auto* scrap = dynamic_cast<SVSPScrapText*>(copied.get());
            ASSERT_NE(scrap, nullptr);
            const std::string asCopied = ScrapBytes(*scrap);
            scrap->SetState(SVRangeSpec(block.start, block.end), Text());
            EXPECT_EQ(ScrapBytes(*scrap), asCopied) << script.Dump() << " [" << block.start << ", " << block.end << ")";
        }
    }
}

TEST_F(TrackedDualDialogue, ASecondExpansionDoesNothingAndTheCollapseLowersOnlyItsOwnSuspension)
{
    Text().SetChangeTracker(nullptr);
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    Text().SetChangeTracker(&tracker);
    tracker.SetSuspended(true); // someone else's suspension
    Text().ExpandAllDualDialogues();
    EXPECT_EQ(tracker.GetSuspensionCount(), 2);
    const std::string expanded = script.Dump();
    Text().ExpandAllDualDialogues();
    EXPECT_EQ(tracker.GetSuspensionCount(), 2);
    EXPECT_EQ(script.Dump(), expanded);
    Text().CollapseAllDualDialogues();
    EXPECT_EQ(tracker.GetSuspensionCount(), 1);
    EXPECT_TRUE(IsObjectAt(6));
    EXPECT_EQ(Plain(Text()).size(), 12u); // made untracked: no deleted blocks left behind
    tracker.SetSuspended(false);
    EXPECT_EQ(tracker.GetState(), SVChangeTracker::kTrackingOn);
}

// ---- a dual dialogue made under tracking, two roads back to the start ----

// Expanding and collapsing all around whole-document work leave a made dual dialogue as it was,
// tracked marks of its own characters included; rejecting every tracked change then gives back
// the speaker blocks as they were, the object and its paragraph mark gone.
TEST_F(TrackedDualDialogue, AMadeOneOutlivesExpandingAndCollapsingAllAndARejectGivesBackTheStart)
{
    const auto snapshot = [this] { return script.Dump() + " # " + TrackedChangeBuilder::Dump(Text()); };
    const std::string start = snapshot();
    const int r = Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false);
    ASSERT_EQ(r, 24);
    const std::string made = snapshot();
    ASSERT_NE(made, start);
    Text().ExpandAllDualDialogues();
    ASSERT_NE(snapshot(), made);
    Text().CollapseAllDualDialogues();
    EXPECT_EQ(snapshot(), made);
    Text().RejectTrackedChanges(SVRangeSpec(0, Text().GetTextSize()));
    EXPECT_EQ(snapshot(), start);
    EXPECT_FALSE(IsObjectAt(6));
}

// Made, edited in place (two characters typed into the left speech), expanded and collapsed
// all, expanded again: undoing every step gives back the start, text and tracked marks alike. A
// made one that is not expanded goes back to the start by rejecting every tracked change too
// (expanding accepts what the columns held, so an expanded one stays when its deletion is
// rejected).
TEST_F(TrackedDualDialogue, MadeEditedExpandedAndCollapsedUnderTrackingUndoOrRejectBackToTheStart)
{
    const auto snapshot = [this] { return script.Dump() + " # " + TrackedChangeBuilder::Dump(Text()); };
    struct Steps {
        const char* what;
        bool editInPlace;
        bool expand;
        bool rejecting;
    };
    for (const Steps& c : std::vector<Steps>{{"made", false, false, false},
                                             {"made", false, false, true},
                                             {"made and edited in place", true, false, false},
                                             {"made and expanded", false, true, false},
                                             {"made, edited in place and expanded", true, true, false}}) {
        {
            const bool rejecting = c.rejecting;
            const std::string road = std::string(c.what) + (rejecting ? ", all rejected" : ", all undone");
            Text().SetChangeTracker(nullptr);
            script.SetRows(kTwoSpeakers);
            Text().SetChangeTracker(&tracker);
            TrackedChangeBuilder::Clear(Text());
            // Someone else's changes outside the speaker blocks, which rejecting would also undo.
            if (!rejecting) {
                TrackedChangeBuilder::Insert(Text(), 1, 3, TrackedChangeBuilder::kAnn);
                TrackedChangeBuilder::Delete(Text(), 25, 27, TrackedChangeBuilder::kAnn);
            }
            const std::string start = snapshot();
            SVUndoMgr undo;
            Text().SetOwnerUndoMgr(&undo);

            const int r = Text().InsertDualDialogue(SVPositionSpec(6), true, 0, true);
            ASSERT_EQ(r, 24) << road;
            if (c.editInPlace) {
                ASSERT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(r), 0, Range(6, 6)), r) << road;
                Text().TypeText("ey");
                Text().SetSelection(SVRangeSpec(0, 0), false);
                Text().AnnounceSelection();
                ASSERT_FALSE(Text().HasDDInEdit()) << road;
                ASSERT_TRUE(IsObjectAt(r)) << road;
                EXPECT_EQ(Columns(r), "C|JOHN / D|Heyi. + C|MARY / D|Yo.") << road;
            }
            const std::string made = snapshot();
            Text().ExpandAllDualDialogues();
            Text().CollapseAllDualDialogues();
            EXPECT_EQ(snapshot(), made) << road << ": expanding and collapsing all leave it as it was";
            if (c.expand) {
                ASSERT_EQ(Text().ExpandDualDialogueAt(SVPositionSpec(r), true, false), r + 3) << road;
            }

            if (rejecting) {
                Text().RejectTrackedChanges(SVRangeSpec(0, Text().GetTextSize()));
            } else {
                while (undo.CanUndo())
                    undo.Undo();
            }
            EXPECT_EQ(snapshot(), start) << road;
            EXPECT_FALSE(IsObjectAt(6)) << road;
            Text().SetOwnerUndoMgr(nullptr);
        }
    }
}

// Closing an edit in place makes the object again with tracking suspended: it gets back the
// tracked marks its characters had when it was opened, so the script text reads as it did when
// the object was made, with or without an edit inside. Undoing every step gives back the start;
// redoing them and leaving the dual dialogue gives back the closed state.
TEST_F(TrackedDualDialogue, ClosingAnEditInPlaceGivesTheObjectItsTrackedMarksBackThroughUndoAndRedo)
{
    const auto marks = [this] { return TrackedChangeBuilder::Dump(Text()); };
    const auto snapshot = [this, &marks] { return script.Dump() + " # " + marks(); };
    for (const bool typing : {false, true}) {
        const std::string road = typing ? "edited in place" : "opened and closed";
        Text().SetChangeTracker(nullptr);
        script.SetRows(kTwoSpeakers);
        Text().SetChangeTracker(&tracker);
        TrackedChangeBuilder::Clear(Text());
        const std::string start = snapshot();
        SVUndoMgr undo;
        Text().SetOwnerUndoMgr(&undo);

        const int r = Text().InsertDualDialogue(SVPositionSpec(6), true, 0, true);
        ASSERT_EQ(r, 24) << road;
        const std::string made = marks();
        ASSERT_EQ(WritersAt(Text(), r).second, trackingtest::kMe) << road;
        ASSERT_EQ(Text().BeginEditDualDialogue(SVPositionSpec(r), 0, Range(6, 6)), r) << road;
        if (typing)
            Text().TypeText("ey");
        Text().SetSelection(SVRangeSpec(0, 0), false);
        Text().AnnounceSelection();
        ASSERT_FALSE(Text().HasDDInEdit()) << road;
        ASSERT_TRUE(IsObjectAt(r)) << road;
        EXPECT_EQ(Columns(r), typing ? "C|JOHN / D|Heyi. + C|MARY / D|Yo." : "C|JOHN / D|Hi. + C|MARY / D|Yo.")
            << road;
        EXPECT_EQ(marks(), made) << road;
        for (const int offset : {r, r + 1})
            EXPECT_EQ(WritersAt(Text(), offset), std::make_pair(0, int(trackingtest::kMe))) << road << " at " << offset;
        const std::string closed = snapshot();

        while (undo.CanUndo())
            undo.Undo();
        EXPECT_EQ(snapshot(), start) << road;
        // The typing ended inside the open dual dialogue: its redo opens it again, and the caret
        // leaving closes it as before.
        while (undo.CanRedo())
            undo.Redo();
        EXPECT_EQ(Text().HasDDInEdit(), typing) << road;
        Text().SetSelection(SVRangeSpec(0, 0), false);
        Text().AnnounceSelection();
        ASSERT_FALSE(Text().HasDDInEdit()) << road;
        EXPECT_EQ(snapshot(), closed) << road;
        while (undo.CanUndo())
            undo.Undo();
        EXPECT_EQ(snapshot(), start) << road;
        Text().SetOwnerUndoMgr(nullptr);
    }
}

// ---- revision marking around a made dual dialogue ----

// Hears each switch of revision marking.
class MarkingLog : public SVRevisionMgrDelegate {
public:
    void DidSetMarking(bool on) override { switches.push_back(on); }
    std::vector<bool> switches;
};

TEST_F(DualDialogueEditing, MakingOneSwitchesMarkingOnAndBackAndTheDelegateHearsBothSwitches)
{
    SVRevisionMgr& revisions = Text().GetRevisionMgr();
    const std::shared_ptr<SVRevisionMgrDelegate> own = revisions.GetDelegate();
    const auto log = std::make_shared<MarkingLog>();
    revisions.SetDelegate(log);
    for (const bool mode : {false, true}) {
        script.SetRows(kTwoSpeakers);
        revisions.SetRevisionMode(mode);
        log->switches.clear();
        ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
        EXPECT_EQ(log->switches, (std::vector<bool>{true, mode})) << "revision mode " << mode;
        EXPECT_EQ(revisions.GetRevisionMode(), mode);
    }
    revisions.SetRevisionMode(false);
    revisions.SetDelegate(own);
}

// ---- smart ranges travel with the speaker blocks ----

TEST_F(DualDialogueEditing, SmartRangesInsideABlockGoIntoItsColumnAndComeBackWhenItIsExpanded)
{
    using Ranges = std::vector<Range>;
    const auto rangesOf = [](const SVGalleyText* text) {
        return text ? Ranges(text->GetSmartRanges().begin(), text->GetSmartRanges().end()) : Ranges();
    };
    // "In" of "Intro", "Hi" of the left speech, the left speech's mark and "M" (across both
    // blocks), "RY" of the right cue, "ut" of "Out".
    for (const Range& range : Ranges{{1, 3}, {11, 13}, {14, 16}, {17, 19}, {25, 27}})
        Text().GetSmartRanges().AddRange(range);
    SVEmbeddedDualDialogue object(&Text());
    ASSERT_EQ(object.Insert(SVPositionSpec(6), true, 0), 6);
    EXPECT_EQ(rangesOf(object.GetLeftText()), (Ranges{{5, 7}}));
    EXPECT_EQ(rangesOf(object.GetRightText()), (Ranges{{2, 4}}));
    // The range across the blocks went with their text; "ut" moved with it.
    EXPECT_EQ(rangesOf(&Text()), (Ranges{{1, 3}, {10, 12}}));

    Range expanded;
    ASSERT_EQ(object.Expand(SVPositionSpec(6), 0, expanded), 6);
    EXPECT_EQ(script.Dump(), ScriptBuilder(kTwoSpeakers).Dump());
    EXPECT_EQ(rangesOf(&Text()), (Ranges{{1, 3}, {11, 13}, {17, 19}, {25, 27}}));
}

// Through the script text the object lives only in its record: the ranges inside the blocks go
// into it with the columns and come back from it when it is expanded, or expanded and collapsed
// with all the others first.
TEST_F(DualDialogueEditing, SmartRangesInsideTheBlocksOutliveTheRecordOfAMadeOne)
{
    using Ranges = std::vector<Range>;
    const auto rangesOf = [](const SVGalleyText* text) {
        return text ? Ranges(text->GetSmartRanges().begin(), text->GetSmartRanges().end()) : Ranges();
    };
    // "In" of "Intro", "Hi" of the left speech, "RY" of the right cue, "ut" of "Out".
    const Ranges start{{1, 3}, {11, 13}, {17, 19}, {25, 27}};
    for (const bool all : {false, true}) {
        const std::string road = all ? "made, all expanded and collapsed, expanded" : "made and expanded";
        script.SetRows(kTwoSpeakers);
        Text().GetSmartRanges() = SVRangeRegion(start);
        ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6) << road;
        {
            const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(Text(), 6);
            ASSERT_NE(object, nullptr) << road;
            EXPECT_EQ(rangesOf(object->GetLeftText()), (Ranges{{5, 7}})) << road;
            EXPECT_EQ(rangesOf(object->GetRightText()), (Ranges{{2, 4}})) << road;
        }
        if (all) {
            Text().ExpandAllDualDialogues();
            EXPECT_EQ(rangesOf(&Text()), start) << road;
            Text().CollapseAllDualDialogues();
            ASSERT_TRUE(IsObjectAt(6)) << road;
        }
        ASSERT_EQ(Text().ExpandDualDialogueAt(SVPositionSpec(6), false, false), 6) << road;
        EXPECT_EQ(script.Dump(), ScriptBuilder(kTwoSpeakers).Dump()) << road;
        EXPECT_EQ(rangesOf(&Text()), start) << road;
    }
}

// ---- undo of a record rewritten in place ----

TEST_F(DualDialogueEditing, APreparedStepPutsBackADualDialoguesRecordAndItsRedoTheNewOne)
{
    SVUndoMgr undo;
    Text().SetOwnerUndoMgr(&undo);
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    {
        const SVUndoRecordingScope step(&Text(), 1006);
        SVGalleyUndo::PrepareDualDialogueUndoFunctors(Text(), Range(0, Text().GetTextSize()));
        std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(Text(), 6);
        ASSERT_TRUE(object);
        object->SetColumnScrap(kDualDialogueLeft, dualtest::MakeColumn({{"C", "ANN"}, {"D", "Different."}}));
        object->CalcDualDialogueSize();
        object->WriteToRecord();
        Text().InsertText("x", SVRangeSpec(0), false, false); // an engine edit in the same step
    }
    const std::string changed = Columns(7);
    ASSERT_EQ(changed, "C|ANN / D|Different. + C|MARY / D|Yo.");
    undo.Undo();
    EXPECT_EQ(Columns(6), "C|JOHN / D|Hi. + C|MARY / D|Yo.");
    undo.Redo();
    EXPECT_EQ(Columns(7), changed);
    Text().SetOwnerUndoMgr(nullptr);
}

} // namespace

namespace {

constexpr int kMade = 8;

// Makes kMade dual dialogues spread over the long screenplay. The cycle is scene heading, action,
// character, dialogue: the heading and action after a speaker become a second speaker, the two
// blocks one dual dialogue. From the last to the first, so the offsets before each stay.
void MakeSpreadDualDialogues(LongScreenplay& play)
{
    SVSPText& text = play.Text();
    const SVElementList& elements = play.Builder().Script().GetElementList();
    const SVStyleSheetID character = elements.GetCharacterElement()->GetParagraphSpec()->GetStyleSheetID();
    const SVStyleSheetID dialogue = elements.GetDialogueElement()->GetParagraphSpec()->GetStyleSheetID();
    const std::vector<int>& starts = play.ParagraphStarts();
    const int step = static_cast<int>(starts.size()) / 4 / (kMade + 1);
    for (int i = kMade - 1; i >= 0; --i) {
        const std::size_t cue = static_cast<std::size_t>(4 * (i * step) + 2);
        text.SetStyleSheetID(character, SVRangeSpec(starts[cue + 2], starts[cue + 2]));
        text.SetStyleSheetID(dialogue, SVRangeSpec(starts[cue + 3], starts[cue + 3]));
        ASSERT_EQ(text.InsertDualDialogue(SVPositionSpec(starts[cue]), true, 0, false), starts[cue]);
    }
}

// A font change and a revision read reach the columns of exactly the dual dialogues the visit of
// its range finds, and a range whose runs hold no object format holds none: over a
// long screenplay with dual dialogues spread over its pages, ranges that start before, at and
// just after each object, plain ones all over the text, one over all the objects and the whole.
TEST_F(DualDialogueEditing, AFontChangeReachesTheColumnsOfTheDualDialoguesOfItsRange)
{
    LongScreenplay play;
    SVSPText& text = play.Text();
    MakeSpreadDualDialogues(play);
    if (HasFatalFailure())
        return;
    const std::vector<int> duals = DualDialogueOffsets(text);
    ASSERT_EQ(duals.size(), std::size_t(kMade));
    const int size = text.GetTextSize();
    std::vector<SVGenericRange<int>> ranges;
    for (const int at : duals) {
        for (const int from : {at - 5, at - 1, at, at + 1}) {
            for (const int width : {0, 1, 2, 6})
                ranges.emplace_back(from, from + width);
        }
    }
    for (int from = 0; from < size; from += size / 97)
        ranges.emplace_back(from, std::min(from + 40, size));
    ranges.emplace_back(duals.front(), duals.back() + 1);
    ranges.emplace_back(0, size);
    std::vector<int> asked;
    text.SetDualDialogueColumns([&asked](SVGalleyText&, int offset) {
        asked.push_back(offset);
        return std::vector<SVGalleyText*>();
    });
    int plain = 0;
    for (const SVGenericRange<int>& range : ranges) {
        asked.clear();
        text.SetFontDesc(SVFontDesc::OnlyStyles(SVFontSpec::kBold), SVRangeSpec(range.start, range.end), false, false);
        // The visit over the text as the change left it, as the change visits after setting the
        // format of the range.
        std::vector<int> expected;
        text.VisitEmbeddedRefs(0, range, [&expected](SVEmbeddedRef& object, int at) {
            if (object.GetKind() == kEmbeddedDualDialogue)
                expected.push_back(at);
        });
        EXPECT_EQ(asked, expected) << range.start << ".." << range.end;
        // The read of the range's revision, as a copy of it, visits the columns of the same
        // dual dialogues.
        asked.clear();
        int revision = 0;
        text.GetRevision(revision, SVRangeSpec(range.start, range.end));
        EXPECT_EQ(asked, expected) << "revision read " << range.start << ".." << range.end;
        if (!text.HasObjectFormatIn(range)) {
            EXPECT_TRUE(expected.empty()) << range.start << ".." << range.end;
            ++plain;
        }
    }
    EXPECT_GT(plain, 90);
    text.SetDualDialogueColumns(nullptr);
}

// Expanding all leaves the layout to whatever next asks for the lines, and collapsing all lays
// out what the two changed: either way the lines, pages and places are those a cold layout of
// the same text gives, over a long screenplay with dual dialogues spread over its pages.
TEST_F(DualDialogueEditing, ExpandingAndCollapsingAllLayOutTheLinesAColdLayoutGives)
{
    LongScreenplay play;
    SVSPText& text = play.Text();
    MakeSpreadDualDialogues(play);
    if (HasFatalFailure())
        return;
    const int size = text.GetTextSize();
    const std::vector<PlacedLine> made = PlacedLines(text);
    for (const char* round : {"first", "second"}) {
        text.ExpandAllDualDialogues();
        ASSERT_EQ(text.GetExpandedDualDialogues().size(), std::size_t(kMade)) << round;
        const std::vector<PlacedLine> expanded = PlacedLines(text);
        text.Relayout(SVDocumentRangeSpec());
        EXPECT_EQ(expanded, PlacedLines(text)) << round << " expansion";
        EXPECT_GT(expanded.size(), made.size()) << round;
        text.CollapseAllDualDialogues();
        ASSERT_EQ(text.GetTextSize(), size) << round;
        const std::vector<PlacedLine> collapsed = PlacedLines(text);
        text.Relayout(SVDocumentRangeSpec());
        EXPECT_EQ(collapsed, PlacedLines(text)) << round << " collapse";
        EXPECT_EQ(collapsed, made) << round;
    }
    // Collapsed with no layout between: the expansion's pending lines are laid out with the
    // collapse's.
    text.ExpandAllDualDialogues();
    text.CollapseAllDualDialogues();
    EXPECT_EQ(PlacedLines(text), made);
}

// Over a whole screenplay with dual dialogues spread through it: once the records settle, a round
// all at once copies no column, lays out the lines a cold layout gives and leaves records that
// copying every object again, one by one, gives byte for byte; a speech lengthened while expanded
// reaches its object's column.
TEST_F(DualDialogueEditing, AWholeScreenplaysSettledDualDialoguesAreGivenTheirRecordsAsCopyingGivesThem)
{
    LongScreenplay play;
    SVSPText& text = play.Text();
    MakeSpreadDualDialogues(play);
    if (HasFatalFailure())
        return;
    const std::vector<int> offsets = DualDialogueOffsets(text);
    ASSERT_EQ(offsets.size(), std::size_t(kMade));
    const auto records = [&text, &offsets] {
        std::vector<std::string> bytes;
        for (const int at : offsets)
            bytes.push_back(RecordBytesAt(text, at) + "/" + std::to_string(RecordHeightAt(text, at)));
        return bytes;
    };
    const std::vector<PlacedLine> made = PlacedLines(text);
    const auto allAtOnce = [&text] {
        SVDualDialogueMeasureCache::Clear();
        text.ExpandAllDualDialogues();
        text.CollapseAllDualDialogues();
        return SVDualDialogueMeasureCache::GetSize() > 0;
    };
    EXPECT_TRUE(allAtOnce());
    EXPECT_TRUE(allAtOnce());
    EXPECT_FALSE(allAtOnce());
    EXPECT_EQ(PlacedLines(text), made);
    const std::vector<std::string> given = records();
    const std::string dump = play.Builder().Dump();
    for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
        ASSERT_EQ(text.ExpandDualDialogueAt(SVPositionSpec(*it), false, false), *it);
    for (const int at : offsets)
        ASSERT_EQ(text.InsertDualDialogue(SVPositionSpec(at), true, 0, false), at);
    EXPECT_TRUE(records() == given);
    EXPECT_EQ(play.Builder().Dump(), dump);

    EXPECT_TRUE(allAtOnce());
    EXPECT_FALSE(allAtOnce());
    // The last object's right speech, once expanded, ends just before the paragraph that
    // followed the object.
    const int last = offsets.back();
    const int after = text.GetTextSize() - (last + 3);
    const std::string longer = " And that is all.";
    text.ExpandAllDualDialogues();
    const int speechEnd = text.GetTextSize() - after - 1;
    text.InsertText(longer, SVRangeSpec(speechEnd, speechEnd), false, false);
    text.CollapseAllDualDialogues();
    const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(text, last);
    ASSERT_TRUE(object);
    const std::string right = Plain(*object->GetRightText());
    EXPECT_EQ(right.substr(right.size() - longer.size()), longer);
    EXPECT_TRUE(std::equal(given.begin(), given.end() - 1, records().begin()));
    EXPECT_NE(records().back(), given.back());
}

// ---- a style dive over a dual dialogue ----

TEST_F(DualDialogueEditing, AStyleDiveReadsTheColumnsInPlaceAtTheOffsetsTheExpandedTextWouldHave)
{
    ASSERT_EQ(Text().InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
    std::string read;
    std::vector<std::pair<std::string, int>> starts; // each run's first character and position
    SVStyleDiver diver;
    const SVDiverStatus result = diver.PerformDive(
        &Text(), SVRangeSpec(0, Text().GetTextSize()), [&](SVStyleRun* run, SVGalleyText* text, int position) {
            const std::string piece =
                text->GetText(SVRangeSpec(run->GetStart(), run->GetStart() + run->GetLength()), 0, 0, 0, 0);
            read += piece;
            starts.emplace_back(piece.substr(0, 1), position);
            return kDiveContinue;
        });
    EXPECT_EQ(result, kDiveContinue);
    EXPECT_EQ(read, "Intro\rJOHN\rHi.MARY\rYo.\rOut"); // the object's own characters are not read
    const auto positionOf = [&starts](const std::string& first) {
        for (const auto& [character, position] : starts) {
            if (character == first)
                return position;
        }
        return -1;
    };
    // As in "Intro\rJOHN\rHi.\rMARY\rYo.\rOut".
    EXPECT_EQ(positionOf("J"), 6);
    EXPECT_EQ(positionOf("M"), 15);
    EXPECT_EQ(positionOf("\r") >= 0, true);
}

// A paragraph break typed or inserted after a dual dialogue that ends the text is the text's last
// paragraph end: the empty paragraph after it takes its own element and keeps it.
TEST_F(DualDialogueEditing, TheParagraphAfterADualDialogueAtTheTextEndTakesItsOwnElement)
{
    for (const bool caretAtEnd : {false, true}) {
        SCOPED_TRACE(caretAtEnd ? "caret at the end" : "object selected");
        const ScriptBuilder built({{"A", "Intro"}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}});
        SVSPText& text = built.Text();
        ASSERT_EQ(text.InsertDualDialogue(SVPositionSpec(6), true, 0, false), 6);
        ASSERT_EQ(built.Dump(), "A|Intro / G|[]");
        if (caretAtEnd)
            text.SetSelection(SVRangeSpec(text.GetTextSize(), text.GetTextSize()), false);
        text.InsertText("\r", SVRangeSpec(text.GetTextSize()), false, false);
        text.ApplyElement(built.Element("A"), SVRangeSpec(text.GetTextSize()), true, false, false);
        EXPECT_EQ(built.Dump(), "A|Intro / G|[] / A|");
        text.InsertText("Out", SVRangeSpec(text.GetTextSize()), false, false);
        EXPECT_EQ(built.Dump(), "A|Intro / G|[] / A|Out");
        EXPECT_EQ(ColumnsAt(built, 6), "C|JOHN / D|Hi. + C|MARY / D|Yo.");
    }
}

} // namespace
