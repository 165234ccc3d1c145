#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/kernel/SVUUID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tracking/SVActiveRevisionUndoObject.h"
#include "model/scripttext/tracking/SVTrackChangesUndoObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;
constexpr std::int16_t kAnn = TrackedChangeBuilder::kAnn;
constexpr std::int16_t kMe = TrackedChangeBuilder::kMe;

class TrackingRefusingDelegate : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    bool AllowTokenRequest(SVSPTextTokenPublisher*) override { return false; }
};

// Remembers the tracked deletions the text hands on.
class WriterRangeDelegate : public SVSPTextCommandDelegate {
public:
    using SVSPTextCommandDelegate::SVSPTextCommandDelegate;
    void NoteWriterRange(SVSPTextTokenPublisher*, const Range& range, int caret, const std::string& writer) override
    {
        noted.push_back(std::to_string(range.start) + "-" + std::to_string(range.end) + "@" + std::to_string(caret) +
                        " " + writer);
    }
    std::vector<std::string> noted;
};

std::shared_ptr<SVGalleyText> AlternateText(const std::string& words)
{
    auto text = std::make_shared<SVGalleyText>();
    text->InsertString(words, SVRangeSpec(0, 0));
    return text;
}

// "Walks home." / "JOHN" / "We go now." with tracked changes marked by two writers.
class SVSPTextTrackedChangesTest : public GalleyEngineFixture {
protected:
    SVSPTextTrackedChangesTest()
    {
        changes.Attach(Text());
        Text().SetOwnerUndoMgr(&undo);
    }

    SVSPText& Text() const { return script.Text(); }
    // The rows again, written while tracking is off.
    void Reset()
    {
        Text().SetChangeTracker(nullptr);
        script.SetRows({{"A", "Walks home."}, {"C", "JOHN"}, {"D", "We go now."}});
        // New rows take the format of the text they replace.
        TrackedChangeBuilder::Clear(Text());
        changes.Attach(Text());
        undo.ClearUndoStacks();
    }
    std::string Dump() const { return TrackedChangeBuilder::Dump(Text()); }
    int Start(int paragraph) const { return script.ParagraphStart(paragraph); }

    // Gives the dialogue line (paragraph 2) an alternate text with a tracked insertion ("We
    // leave.", "leave" inserted by Ann) and one without ("We stay."); answers their ids.
    std::vector<std::int32_t> SeedAlternates(int paragraph = 2)
    {
        std::vector<std::int32_t> ids;
        for (const char* words : {"We leave.", "We stay."}) {
            std::shared_ptr<SVGalleyText> alternate = AlternateText(words);
            if (ids.empty())
                TrackedChangeBuilder::Insert(*alternate, 3, 8, kAnn);
            ids.push_back(Text().GetAltManager().AddAlt(alternate));
        }
        SVSPParagraphRun run;
        std::vector<std::int32_t> copy = ids;
        run.SwapAltIds(copy);
        Text().GetScriptParagraphDataMgr()->SetRunData(run, Start(paragraph));
        return ids;
    }
    std::string AltDump(std::int32_t id) const
    {
        return TrackedChangeBuilder::Dump(*Text().GetAltManager().GetAltText(id));
    }

    TrackedChangeBuilder changes;
    SVUndoMgr undo;
    ScriptBuilder script{{{"A", "Walks home."}, {"C", "JOHN"}, {"D", "We go now."}}};
};

// Accepting and rejecting over a range touch only the changes: a deletion goes on accept, an
// insertion on reject, and untracked text and the other kind of change stay as they are.
TEST_F(SVSPTextTrackedChangesTest, AcceptAndRejectOverARangeResolveOnlyTrackedRuns)
{
    struct Case {
        const char* name;
        bool accept;
        Range range;
        const char* after;
        Range answer;
    };
    const std::vector<Case> cases = {
        {"accept all", true, {0, 11}, "lks home/JOHN/We go now.", {0, 8}},
        {"reject all", false, {0, 11}, "Walks ./JOHN/We go now.", {0, 7}},
        {"accept part", true, {0, 3}, "lks {+1:home}{-2:.}/JOHN/We go now.", {0, 1}},
        {"reject part", false, {6, 11}, "{-2:Wa}lks ./JOHN/We go now.", {6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        TrackedChangeBuilder::Delete(Text(), 0, 2, kMe);
        TrackedChangeBuilder::Insert(Text(), 6, 10, kAnn);
        TrackedChangeBuilder::Delete(Text(), 10, 11, kMe);
        const Range answer = c.accept ? Text().AcceptTrackedChanges(SVRangeSpec(c.range.start, c.range.end))
                                      : Text().RejectTrackedChanges(SVRangeSpec(c.range.start, c.range.end));
        EXPECT_EQ(Dump(), c.after);
        EXPECT_EQ(answer.start, c.answer.start);
        EXPECT_EQ(answer.end, c.answer.end);
    }
}

// Accepting or rejecting over a range is an undo step of its own when no step is open and joins
// the caller's step when one is: either way undo takes it back whole, and undoing the edit before
// it gives back the start, text and elements.
TEST_F(SVSPTextTrackedChangesTest, ResolvingOverARangeIsOneUndoStepWithOrWithoutTheCallersStep)
{
    for (const bool accept : {true, false}) {
        for (const bool callersStep : {false, true}) {
            SCOPED_TRACE(std::string(accept ? "accept" : "reject") + (callersStep ? " in the caller's step" : ""));
            Reset();
            TrackedChangeBuilder::Delete(Text(), 0, 2, kMe);
            TrackedChangeBuilder::Insert(Text(), 6, 10, kAnn);
            undo.ClearUndoStacks();
            const std::string start = Dump() + " " + script.Dump();
            Text().SetSelection(SVRangeSpec(Start(2) + 3), false);
            Text().TypeText("x");
            ASSERT_EQ(undo.GetUndoCount(), 1u);
            const std::string typed = Dump() + " " + script.Dump();
            {
                std::optional<SVUndoRecordingScope> step;
                if (callersStep)
                    step.emplace(&Text(), accept ? SVTrackChangesUndoObject::kAcceptAll : SVTrackChangesUndoObject::kRejectAll);
                const SVRangeSpec whole(0, Text().GetTextSize());
                accept ? Text().AcceptTrackedChanges(whole) : Text().RejectTrackedChanges(whole);
            }
            const std::string resolved = Dump() + " " + script.Dump();
            ASSERT_NE(resolved, typed);
            EXPECT_EQ(undo.GetUndoCount(), 2u);
            undo.Undo();
            EXPECT_EQ(Dump() + " " + script.Dump(), typed);
            undo.Undo();
            EXPECT_EQ(Dump() + " " + script.Dump(), start);
            undo.Redo();
            undo.Redo();
            EXPECT_EQ(Dump() + " " + script.Dump(), resolved);
        }
    }
}

TEST_F(SVSPTextTrackedChangesTest, ARefusedTokenChangesNothingAndAnswersTheRange)
{
    TrackedChangeBuilder::Insert(Text(), 0, 5, kAnn);
    const std::string before = Dump();
    TrackingRefusingDelegate refusing(Text());
    Text().SetCommandDelegate(&refusing);
    const Range answer = Text().RejectTrackedChanges(SVRangeSpec(0, 11));
    Text().AcceptTrackedChange(Range(0, 5));
    Text().RejectTrackedChange(Range(0, 5), Range(0, 2));
    Text().SetTrackChangesState(SVChangeTracker::kTrackingOff, false);
    Text().SetCommandDelegate(&Text().GetLocalCommandDelegate());
    EXPECT_EQ(answer.start, 0);
    EXPECT_EQ(answer.end, 11);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(changes.GetState(), SVChangeTracker::kTrackingOn);
    EXPECT_FALSE(undo.CanUndo());
}

// One change at a time, each as one undo step that undo takes back whole and redo repeats.
TEST_F(SVSPTextTrackedChangesTest, OneChangeIsResolvedAsOneUndoStep)
{
    struct Case {
        const char* name;
        bool accept;
        Range range;
        const char* after;
    };
    // "Walks home." with "Wa" deleted by me, "home" inserted by Ann (its "me" bold), "." deleted.
    const std::vector<Case> cases = {
        {"accept deletion", true, {0, 2}, "lks {+1:home}{-2:.}/JOHN/We go now."},
        {"reject deletion", false, {0, 2}, "Walks {+1:home}{-2:.}/JOHN/We go now."},
        {"accept insertion", true, {6, 10}, "{-2:Wa}lks home{-2:.}/JOHN/We go now."},
        {"reject insertion of two runs", false, {6, 10}, "{-2:Wa}lks {-2:.}/JOHN/We go now."},
        // The range reaches past the change: untracked text and the other kind stay.
        {"accept deletion with neighbours", true, {0, 8}, "lks {+1:home}{-2:.}/JOHN/We go now."},
        {"reject insertion with neighbours", false, {5, 11}, "{-2:Wa}lks {-2:.}/JOHN/We go now."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        TrackedChangeBuilder::Delete(Text(), 0, 2, kMe);
        TrackedChangeBuilder::Insert(Text(), 6, 10, kAnn);
        TrackedChangeBuilder::Delete(Text(), 10, 11, kMe);
        Text().SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(8, 10), false, false);
        undo.ClearUndoStacks();
        const std::string before = Dump();
        if (c.accept)
            Text().AcceptTrackedChange(c.range);
        else
            Text().RejectTrackedChange(c.range);
        EXPECT_EQ(Dump(), c.after);
        ASSERT_TRUE(undo.CanUndo());
        undo.Undo();
        EXPECT_EQ(Dump(), before) << "undo";
        EXPECT_FALSE(undo.CanUndo()) << "one step";
        undo.Redo();
        EXPECT_EQ(Dump(), c.after) << "redo";
    }
}

// A column range outside a dual dialogue (the range is no object) is the one-range form.
TEST_F(SVSPTextTrackedChangesTest, AColumnRangeOverPlainTextActsAsTheOneRangeForm)
{
    TrackedChangeBuilder::Insert(Text(), 6, 10, kAnn);
    Text().RejectTrackedChange(Range(6, 10), Range(0, 2));
    EXPECT_EQ(Dump(), "Walks ./JOHN/We go now.");
    Text().AcceptTrackedChange(Range(0, 2), Range(1, 2));
    EXPECT_EQ(Dump(), "Walks ./JOHN/We go now.");
}

// The alternates of the lines a range touches are resolved with it, each in an undo step of
// its own text, which gets an undo manager when it had none; the whole text resolves every one.
TEST_F(SVSPTextTrackedChangesTest, AlternatesOfTheRangesLinesAreResolvedInStepsOfTheirOwn)
{
    const std::vector<std::int32_t> ids = SeedAlternates();
    std::shared_ptr<SVGalleyText> elsewhere = AlternateText("Not here.");
    TrackedChangeBuilder::Insert(*elsewhere, 0, 4, kAnn);
    const std::int32_t loose = Text().GetAltManager().AddAlt(elsewhere);

    // A range on the first line touches no alternate.
    Text().AcceptTrackedChanges(SVRangeSpec(0, 3));
    EXPECT_EQ(AltDump(ids[0]), "We {+1:leave}.");

    Text().RejectTrackedChanges(SVRangeSpec(Start(2), Start(2) + 2));
    EXPECT_EQ(AltDump(ids[0]), "We .");
    EXPECT_EQ(AltDump(ids[1]), "We stay.");
    EXPECT_EQ(AltDump(loose), "{+1:Not }here.") << "an alternate of no line in the range";
    SVGalleyText& first = *Text().GetAltManager().GetAltText(ids[0]);
    ASSERT_NE(first.GetUndoMgr(), nullptr);
    EXPECT_TRUE(first.GetUndoMgr()->CanUndo());
    first.GetUndoMgr()->Undo();
    EXPECT_EQ(AltDump(ids[0]), "We {+1:leave}.");

    Text().AcceptTrackedChanges(SVRangeSpec(0, Text().GetTextSize()));
    EXPECT_EQ(AltDump(ids[0]), "We leave.");
    EXPECT_EQ(AltDump(loose), "Not here.");
}

// Undoing accept-all restores the text and exactly the alternates it resolved; an alternate's own
// later step is left alone, and redo repeats the step.
TEST_F(SVSPTextTrackedChangesTest, UndoingAcceptAllRestoresTheTextAndOnlyTheAlternatesItResolved)
{
    const std::vector<std::int32_t> ids = SeedAlternates();
    TrackedChangeBuilder::Insert(Text(), 6, 10, kAnn);
    TrackedChangeBuilder::Delete(Text(), 0, 2, kMe);
    // The second alternate, which has no tracked change, has a step of its own.
    SVGalleyText& second = *Text().GetAltManager().GetAltText(ids[1]);
    SVUndoMgr secondUndo;
    second.SetOwnerUndoMgr(&secondUndo);
    second.InsertText("Oh. ", SVRangeSpec(0, 0), false, false);
    ASSERT_TRUE(secondUndo.CanUndo());
    const std::string before = Dump();
    const std::string firstBefore = AltDump(ids[0]);
    const std::string secondBefore = AltDump(ids[1]);
    {
        const SVUndoRecordingScope step(&Text(), SVTrackChangesUndoObject::kAcceptAll);
        Text().AcceptTrackedChanges(SVRangeSpec(0, Text().GetTextSize()));
    }
    const std::string after = Dump();
    const std::string firstAfter = AltDump(ids[0]);
    const std::string secondAfter = AltDump(ids[1]);
    EXPECT_EQ(after, "lks home./JOHN/We go now.");
    EXPECT_EQ(secondAfter, "Oh. We stay.");
    EXPECT_EQ(firstAfter, "We leave.");

    undo.Undo();
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(AltDump(ids[0]), firstBefore);
    EXPECT_EQ(AltDump(ids[1]), secondBefore);
    EXPECT_TRUE(secondUndo.CanUndo()) << "the alternate's own step is not taken";
    undo.Redo();
    EXPECT_EQ(Dump(), after);
    EXPECT_EQ(AltDump(ids[0]), firstAfter);
    EXPECT_EQ(AltDump(ids[1]), secondAfter);
    undo.Undo();
    EXPECT_EQ(AltDump(ids[0]), firstBefore);
    second.SetOwnerUndoMgr(nullptr);
}

// The step of accept-all puts the text back as attributed strings: an object in it comes back
// whole (a picture keeps its size), not as a bare reference.
TEST_F(SVSPTextTrackedChangesTest, UndoingAcceptAllPutsAnEmbeddedPictureBackWhole)
{
    const SVEmbeddedImage picture(SVUUID::Generate(), {120, 90});
    Text().SetChangeTracker(nullptr);
    ASSERT_NE(Text().InsertEmbeddedRef(picture, SVPositionSpec(6), false), nullptr);
    changes.Attach(Text());
    TrackedChangeBuilder::Insert(Text(), 8, 12, kAnn);
    undo.ClearUndoStacks();
    const auto sizeAt = [this](int offset) {
        const std::unique_ptr<SVEmbeddedRef> object = SVEmbeddedRef::FromRecord(Text().GetEmbedRecordAt(offset));
        return object ? object->GetSize(nullptr) : SVGenericDimension<int>(-1, -1);
    };
    ASSERT_EQ(sizeAt(6), SVGenericDimension<int>(120, 90));
    const std::string before = Dump();
    {
        const SVUndoRecordingScope step(&Text(), SVTrackChangesUndoObject::kAcceptAll);
        Text().AcceptTrackedChanges(SVRangeSpec(0, Text().GetTextSize()));
    }
    undo.Undo();
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(Text().GetEmbeddedRef(6).GetKind(), kEmbeddedImage);
    EXPECT_EQ(sizeAt(6), SVGenericDimension<int>(120, 90));
}

// Switching tracking off resolves the whole script's pending changes; undo gives back the changes
// and the tracking; a step that only switches tracking on leaves every alternate alone.
TEST_F(SVSPTextTrackedChangesTest, TheTrackingSwitchIsUndoneWithTheStateAndTheChanges)
{
    const std::vector<std::int32_t> ids = SeedAlternates();
    TrackedChangeBuilder::Insert(Text(), 6, 10, kAnn);
    const std::string before = Dump();
    Text().SetTrackChangesState(SVChangeTracker::kTrackingOff, false);
    EXPECT_EQ(changes.GetState(), SVChangeTracker::kTrackingOff);
    EXPECT_EQ(Dump(), "Walks ./JOHN/We go now.");
    EXPECT_EQ(AltDump(ids[0]), "We .");
    undo.Undo();
    EXPECT_EQ(changes.GetState(), SVChangeTracker::kTrackingOn);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(AltDump(ids[0]), "We {+1:leave}.");
    undo.Redo();
    EXPECT_EQ(changes.GetState(), SVChangeTracker::kTrackingOff);
    EXPECT_EQ(AltDump(ids[0]), "We .");

    undo.ClearUndoStacks();
    Text().SetTrackChangesState(SVChangeTracker::kTrackingOn, true);
    EXPECT_EQ(changes.GetState(), SVChangeTracker::kTrackingOn);
    TrackedChangeBuilder::Insert(*Text().GetAltManager().GetAltText(ids[1]), 0, 2, kMe);
    undo.Undo();
    EXPECT_EQ(changes.GetState(), SVChangeTracker::kTrackingOff);
    EXPECT_EQ(AltDump(ids[1]), "{+2:We} stay.");
    undo.Redo();
    EXPECT_EQ(changes.GetState(), SVChangeTracker::kTrackingOn);
}

TEST_F(SVSPTextTrackedChangesTest, ATrackedDeletionIsHandedToTheCommandDelegate)
{
    WriterRangeDelegate recording(Text());
    Text().SetCommandDelegate(&recording);
    Text().DeleteText(SVRangeSpec(0, 5), kAnn);
    Text().SetCommandDelegate(&Text().GetLocalCommandDelegate());
    EXPECT_EQ(Dump(), "{-1:Walks} home./JOHN/We go now.");
    EXPECT_EQ(recording.noted, std::vector<std::string>{"0-5@5 Ann"});
}

// The script text's undo table: the revision steps have their classes, one change at a time
// the general step.
TEST_F(SVSPTextTrackedChangesTest, TheRevisionStepsComeFromTheUndoTable)
{
    EXPECT_NE(dynamic_cast<SVActiveRevisionUndoObject*>(Text().CreateUndo(27).get()), nullptr);
    for (const int code : {1100, 1101, 1106, 1107})
        EXPECT_NE(dynamic_cast<SVTrackChangesUndoObject*>(Text().CreateUndo(code).get()), nullptr) << code;
    for (const int code : {1102, 1103, 1104, 1105})
        EXPECT_EQ(dynamic_cast<SVTrackChangesUndoObject*>(Text().CreateUndo(code).get()), nullptr) << code;
}

TEST_F(SVSPTextTrackedChangesTest, ATrackingStepKeepsTheStateAsAValueAndIsEmptyWithoutATracker)
{
    SVTrackChangesUndoObject step(SVTrackChangesUndoObject::kTrackingOn, Text());
    EXPECT_FALSE(step.IsEmpty());
    EXPECT_EQ(step.GetSavedState(), SVChangeTracker::kTrackingOn);
    step.SetUndoData(SVTrackChangesUndoObject::kTrackingStateKind, SVChangeTracker::kTrackingSuspended);
    EXPECT_EQ(step.GetSavedState(), SVChangeTracker::kTrackingSuspended);
    step.SetUndoData(SVTrackChangesUndoObject::kTrackingStateKind, 0x1234567890);
    EXPECT_EQ(step.GetSavedState(), SVChangeTracker::kTrackingSuspended) << "no state";
    EXPECT_FALSE(step.GetName().empty());

    Text().SetChangeTracker(nullptr);
    SVTrackChangesUndoObject untracked(SVTrackChangesUndoObject::kAcceptAll, Text());
    EXPECT_TRUE(untracked.IsEmpty());
}

// Changing the active set from 0 to 2 in a step of kind 27 is undone to 0 and redone to 2.
TEST_F(SVSPTextTrackedChangesTest, AChangeOfTheActiveRevisionSetIsUndoneAndRedone)
{
    SVRevisionMgr& revisions = Text().GetRevisionMgr();
    revisions.EnsureDefaultRevision();
    while (revisions.GetRevisionCount() < 3)
        revisions.AddDefaultRevision();
    revisions.SetActiveRevisionIndex(0);
    {
        const SVUndoRecordingScope step(&Text(), SVActiveRevisionUndoObject::kKind);
        Text().NotifyUndoDelegate(SVActiveRevisionUndoObject::kKind, revisions.GetActiveRevisionIndex());
        revisions.SetActiveRevisionIndex(2);
    }
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(revisions.GetActiveRevisionIndex(), 0);
    undo.Redo();
    EXPECT_EQ(revisions.GetActiveRevisionIndex(), 2);
    undo.Undo();
    EXPECT_EQ(revisions.GetActiveRevisionIndex(), 0);
}

} // namespace
