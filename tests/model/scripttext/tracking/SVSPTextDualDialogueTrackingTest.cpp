#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/tracking/SVTrackChangesUndoObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using DDRange = SVGenericRange<int>;
constexpr std::int16_t kColumnAnn = TrackedChangeBuilder::kAnn;
constexpr std::int16_t kColumnMe = TrackedChangeBuilder::kMe;
const DDRange kNoColumnRange(0x7fffffff, 0);

const std::vector<ScriptRow> kLeft = {{"C", "JOHN"}, {"D", "Hi."}};
const std::vector<ScriptRow> kRight = {{"C", "MARY"}, {"D", "Yo."}};

// Scripts with dual dialogues whose columns carry tracked changes of two writers.
class SVSPTextDualDialogueTrackingTest : public GalleyEngineFixture {
protected:
    SVSPText& Text() const { return script->Text(); }
    std::string Dump() const { return TrackedChangeBuilder::Dump(Text()); }

    // The rows, with a dual dialogue embedded in each listed (empty General) paragraph; answers
    // the objects' offsets.
    std::vector<int> Build(const std::vector<ScriptRow>& rows, const std::vector<int>& paragraphs)
    {
        script = std::make_unique<ScriptBuilder>(rows);
        std::vector<int> offsets;
        for (auto it = paragraphs.rbegin(); it != paragraphs.rend(); ++it)
            dualtest::Embed(*script, *it, kLeft, kRight);
        for (const int paragraph : paragraphs)
            offsets.push_back(script->ParagraphStart(paragraph));
        changes.Attach(Text());
        Text().SetOwnerUndoMgr(&undo);
        return offsets;
    }
    // Marks the columns of the object at the offset and writes it back.
    void Mark(int at, const std::function<void(SVGalleyText& left, SVGalleyText& right)>& mark)
    {
        std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(Text(), at);
        ASSERT_NE(object, nullptr);
        mark(*object->GetLeftText(), *object->GetRightText());
        object->WriteToRecord();
    }
    void InsertedByAnn(int at)
    {
        Mark(at, [](SVGalleyText& left, SVGalleyText& right) {
            TrackedChangeBuilder::Insert(left, 0, left.GetTextSize(), kColumnAnn);
            TrackedChangeBuilder::Insert(right, 0, right.GetTextSize(), kColumnAnn);
        });
    }
    // "left | right" of the object at the offset.
    std::string Columns(int at) const
    {
        std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(Text(), at);
        if (!object)
            return "none";
        return TrackedChangeBuilder::Dump(*object->GetLeftText()) + " | " +
               TrackedChangeBuilder::Dump(*object->GetRightText());
    }
    int Size() const { return Text().GetTextSize(); }

    TrackedChangeBuilder changes;
    SVUndoMgr undo;
    std::unique_ptr<ScriptBuilder> script;
};

// Over a range holding dual dialogues whose columns are all Ann's insertions: accepting keeps the
// objects with plain columns; rejecting removes each with the paragraph mark before it (none at
// the text's start), and each end of the answer moves back by what went before it.
TEST_F(SVSPTextDualDialogueTrackingTest, AcceptingKeepsAndRejectingRemovesWhollyInsertedDualDialogues)
{
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        std::vector<int> paragraphs;
        bool accept;
        bool whole; // the whole text, else the first object's two characters
        const char* after;
        int answerStart; // -1: the object's offset less one
        int answerShrink;
    };
    const std::vector<ScriptRow> one = {{"A", "They talk."}, {"G", ""}, {"A", "Silence."}};
    const std::vector<ScriptRow> two = {{"A", "They talk."}, {"G", ""}, {"A", "Then."}, {"G", ""}, {"A", "End."}};
    const std::vector<ScriptRow> first = {{"G", ""}, {"A", "Silence."}};
    const std::vector<Case> cases = {
        {"accept", one, {1}, true, true, "They talk./[]/Silence.", 0, 0},
        {"reject", one, {1}, false, true, "They talk./Silence.", 0, 3},
        {"reject the object", one, {1}, false, false, "They talk./Silence.", -1, 2},
        {"reject two", two, {1, 3}, false, true, "They talk./Then./End.", 0, 6},
        {"reject at the start", first, {0}, false, true, "/Silence.", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> offsets = Build(c.rows, c.paragraphs);
        for (const int at : offsets)
            InsertedByAnn(at);
        const DDRange range = c.whole ? DDRange(0, Size()) : DDRange(offsets[0], offsets[0] + 2);
        const std::string before = Dump();
        DDRange answer;
        {
            const SVUndoRecordingScope step(&Text(), c.accept ? SVTrackChangesUndoObject::kAcceptAll
                                                              : SVTrackChangesUndoObject::kRejectAll);
            answer = c.accept ? Text().AcceptTrackedChanges(SVRangeSpec(range.start, range.end))
                              : Text().RejectTrackedChanges(SVRangeSpec(range.start, range.end));
        }
        EXPECT_EQ(Dump(), c.after);
        EXPECT_EQ(answer.start, c.answerStart < 0 ? offsets[0] - 1 : c.answerStart);
        EXPECT_EQ(answer.end - answer.start, range.end - range.start - c.answerShrink);
        if (c.accept) {
            EXPECT_EQ(Columns(offsets[0]), "JOHN/Hi. | MARY/Yo.");
        }
        undo.Undo();
        EXPECT_EQ(Dump(), before) << "undo";
        for (const int at : offsets)
            EXPECT_EQ(Columns(at), "{+1:JOHN/Hi.} | {+1:MARY/Yo.}") << "undo";
        undo.Redo();
        EXPECT_EQ(Dump(), c.after) << "redo";
    }
}

// A change inside a column is addressed by a column range counted on through the right column;
// the other column is left alone, and one undo takes the change back.
TEST_F(SVSPTextDualDialogueTrackingTest, AColumnRangeResolvesTheChangeInItsColumnOnly)
{
    const int at = Build({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}}, {1})[0];
    Mark(at, [](SVGalleyText& left, SVGalleyText& right) {
        TrackedChangeBuilder::Insert(left, 5, 7, kColumnAnn);
        TrackedChangeBuilder::Delete(right, 5, 7, kColumnMe);
    });
    const std::string before = Columns(at);
    ASSERT_EQ(before, "JOHN/{+1:Hi}. | MARY/{-2:Yo}.");
    // The left column holds 8 units: 13 to 15 are the right column's 5 to 7.
    Text().RejectTrackedChange(DDRange(at, at + 2), DDRange(13, 15));
    EXPECT_EQ(Columns(at), "JOHN/{+1:Hi}. | MARY/Yo.");
    Text().AcceptTrackedChange(DDRange(at, at + 2), DDRange(5, 7));
    EXPECT_EQ(Columns(at), "JOHN/Hi. | MARY/Yo.");
    undo.Undo();
    EXPECT_EQ(Columns(at), "JOHN/{+1:Hi}. | MARY/Yo.");
    undo.Undo();
    EXPECT_EQ(Columns(at), before);
    // A column range in neither column changes nothing.
    Text().AcceptTrackedChange(DDRange(at, at + 2), DDRange(40, 42));
    EXPECT_EQ(Columns(at), before);
}

// Three characters from the paragraph mark before a wholly tracked dual dialogue: the object goes
// and takes the mark with it once; the paragraph before keeps its last character.
TEST_F(SVSPTextDualDialogueTrackingTest, TheMarkBeforeAWhollyTrackedDualDialogueGoesOnceWithIt)
{
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accept" : "reject");
        const int at = Build({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}}, {1})[0];
        Mark(at, [accept](SVGalleyText& left, SVGalleyText& right) {
            for (SVGalleyText* column : {&left, &right}) {
                if (accept)
                    TrackedChangeBuilder::Delete(*column, 0, column->GetTextSize(), kColumnAnn);
                else
                    TrackedChangeBuilder::Insert(*column, 0, column->GetTextSize(), kColumnAnn);
            }
        });
        if (accept)
            TrackedChangeBuilder::Delete(Text(), at - 1, at + 2, kColumnAnn);
        else
            TrackedChangeBuilder::Insert(Text(), at - 1, at + 2, kColumnAnn);
        const std::string before = Dump();
        if (accept)
            Text().AcceptTrackedChange(DDRange(at - 1, at + 2), kNoColumnRange);
        else
            Text().RejectTrackedChange(DDRange(at - 1, at + 2), kNoColumnRange);
        EXPECT_EQ(Dump(), "They talk./Silence.");
        undo.Undo();
        EXPECT_EQ(Dump(), before);
    }
}

// A tracked deletion reaches into the columns: another writer's text is marked, the deleting
// writer's own insertions go, and a dual dialogue left empty goes too.
TEST_F(SVSPTextDualDialogueTrackingTest, ATrackedDeletionMarksTheColumnsAndRemovesAnEmptiedDualDialogue)
{
    const std::vector<int> offsets = Build({{"A", "One."}, {"G", ""}, {"A", "Two."}, {"G", ""}, {"A", "Three."}}, {1, 3});
    Mark(offsets[0], [](SVGalleyText& left, SVGalleyText&) { TrackedChangeBuilder::Insert(left, 0, left.GetTextSize(), kColumnMe); });
    Mark(offsets[1], [](SVGalleyText& left, SVGalleyText& right) {
        TrackedChangeBuilder::Insert(left, 0, left.GetTextSize(), kColumnMe);
        TrackedChangeBuilder::Insert(right, 0, right.GetTextSize(), kColumnMe);
    });
    const int size = Size();
    const int removed = Text().TrackDeleteText(DDRange(offsets[0], offsets[1] + 2), kColumnMe, 1);
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(Size(), size - 2);
    EXPECT_EQ(Dump(), "One./{-2:[]/Two./}/Three.");
    EXPECT_EQ(Columns(offsets[0]), " | {-2:MARY/Yo.}");
}

TEST_F(SVSPTextDualDialogueTrackingTest, ARevisedColumnGivesTheRangeItsRevisionAndMakesItMixed)
{
    const int at = Build({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}}, {1})[0];
    SVRevisionMgr& revisions = Text().GetRevisionMgr();
    revisions.GetRevisions().clear();
    for (const int id : {1, 2}) {
        SVRevisionObject set;
        set.SetID(id);
        revisions.GetRevisions().push_back(set);
    }
    Mark(at, [](SVGalleyText&, SVGalleyText& right) { TrackedChangeBuilder::Revise(right, 0, right.GetTextSize(), 2); });
    int revision = -1;
    EXPECT_FALSE(Text().GetRevision(revision, SVRangeSpec(0, Size())));
    EXPECT_EQ(revision, 2);
    TrackedChangeBuilder::Revise(Text(), 0, Size(), 1);
    EXPECT_FALSE(Text().GetRevision(revision, SVRangeSpec(0, Size())));
    EXPECT_EQ(revision, 2) << "a higher column than the text";
}

} // namespace
