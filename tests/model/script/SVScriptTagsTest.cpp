/*
 * Checks how a script reads, clears, sets and replaces the tag numbers that its text's font
 * descriptions carry. The fixture tags three ranges of one nineteen-character paragraph, so a test
 * starts from the runs [0,5)=7, [5,10)=0, [10,15)=3 and [15,19)=7. Queries are compared directly.
 * Edits whose undo reports matter go through Record, which runs them inside an undo recording
 * scope and returns the tag records that the scope's step was told of. The expected offsets are
 * tied to the sample string and its tagged ranges.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/filters/SVFilterSetManager.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagUndoRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class TagUndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    // Mutable because the const GetUndoMgr hands out a non-const pointer to it.
    mutable SVUndoMgr manager;
};

// Copies every tag number a step is told of.
class TagNumberLog : public SVUndoObject {
public:
    explicit TagNumberLog(std::vector<SVTagNumberRecord>* log) : mLog(log) {}
    void Notify(int code, void* data) override
    {
        // The data pointer is untyped and the code alone tells what it points to, so the cast
        // waits for the matching code; other codes are passed over.
        if (code == sv::tags::kTagNumberWritten)
            mLog->push_back(*static_cast<SVTagNumberRecord*>(data));
    }

private:
    // Not owned. The vector must outlive the step, so Record declares the log first.
    std::vector<SVTagNumberRecord>* mLog;
};

// "aaaa bbbb cccc dddd" in one Action paragraph, its runs tagged 7, 0, 3 and 7.
class SVScriptTagsTest : public GalleyEngineFixture {
protected:
    SVScriptTagsTest() : built(std::vector<ScriptRow>{{"A", "aaaa bbbb cccc dddd"}}, &owner)
    {
        // Ends are exclusive: {0, 5} covers "aaaa" and its space, {10, 15} "cccc" and its space,
        // {15, 19} "dddd". The gap from 5 to 10 stays untagged and reads as 0.
        const std::pair<SVGenericRange<int>, std::uint16_t> tags[] = {{{0, 5}, 7}, {{10, 15}, 3}, {{15, 19}, 7}};
        for (const auto& [range, number] : tags)
            built.Text().SetFontDesc(SVFontDesc::OnlyTagNumber(number), SVRangeSpec(range), false);
    }

    SVScript& Script() { return built.Script(); }

    // Returns what the step was told during the edit; an empty result means that no tag number was
    // reported as written. The inner block closes the scope before the log is returned.
    std::vector<SVTagNumberRecord> Record(const std::function<void()>& edit)
    {
        std::vector<SVTagNumberRecord> log;
        std::unique_ptr<SVUndoObject> step = std::make_unique<TagNumberLog>(&log);
        {
            SVUndoRecordingScope scope(&Script(), step);
            edit();
        }
        return log;
    }

    // Asks for one-character ranges, which cannot straddle two runs and give 0 for that reason.
    std::vector<std::uint16_t> NumbersAt(const std::vector<int>& offsets)
    {
        std::vector<std::uint16_t> numbers;
        for (const int offset : offsets)
            numbers.push_back(Script().GetTagNumAt(SVRangeSpec(offset, offset + 1)));
        return numbers;
    }

    // Declared before built, which is given its address: members are destroyed in reverse order,
    // so the owner outlives the script.
    TagUndoOwner owner;
    ScriptBuilder built;
};

TEST_F(SVScriptTagsTest, QueriesOverARangeOfTaggedRuns)
{
    const SVRangeSpec all(0, 19);
    // Each number is mapped to its first place in the range: 7 stands at 0 and at 15 and gives 0.
    // When the range starts inside a run, as at 12 below, the place is the range's start, not the
    // run's.
    EXPECT_EQ(Script().LocateTagsInRange(all), (SVScript::TagLocations{{3, 10}, {7, 0}}));
    EXPECT_EQ(Script().GetTagNumsInRange(all), (std::set<std::uint16_t>{3, 7}));
    // Counts runs, not numbers: 7 counts twice.
    EXPECT_EQ(Script().CountTaggedRuns(all), 3);
    EXPECT_EQ(Script().LocateTagsInRange(SVRangeSpec(12, 19)), (SVScript::TagLocations{{3, 12}, {7, 15}}));

    // One run covering the range exactly gives its number; two runs give 0.
    EXPECT_EQ(Script().GetTagNumAt(SVRangeSpec(0, 5)), 7);
    EXPECT_EQ(Script().GetTagNumAt(SVRangeSpec(10, 15)), 3);
    EXPECT_EQ(Script().GetTagNumAt(SVRangeSpec(0, 10)), 0);
    EXPECT_EQ(Script().GetTagNumAt(SVRangeSpec(5, 10)), 0);

    // Tagged runs from the text's start to the range's end, and the tagged ones straight after it.
    const auto runs = [&](int start, int end) {
        std::string described;
        for (const SVTaggedRun& run : Script().GetTaggedRuns(SVRangeSpec(start, end)))
            described += "[" + std::to_string(run.range.start) + "," + std::to_string(run.range.end) +
                         ")=" + std::to_string(run.tagNumber) + " ";
        return described;
    };
    // The untagged run at 5 ends the answer here, so the tagged runs further on are left out.
    EXPECT_EQ(runs(0, 3), "[0,5)=7 ");
    EXPECT_EQ(runs(12, 13), "[0,5)=7 [10,15)=3 [15,19)=7 ");
    EXPECT_EQ(runs(6, 8), "[0,5)=7 [10,15)=3 [15,19)=7 ") << "the runs after the untagged one follow on";

    // A caret and an unresolved range answer nothing and change nothing.
    const auto answersNothing = [&](const SVRangeSpec& empty) {
        EXPECT_TRUE(Script().LocateTagsInRange(empty).empty());
        EXPECT_TRUE(Script().GetTagNumsInRange(empty).empty());
        EXPECT_TRUE(Script().GetTaggedRuns(empty).empty());
        EXPECT_EQ(Script().GetTagNumAt(empty), 0);
        EXPECT_EQ(Script().CountTaggedRuns(empty), 0);
        EXPECT_TRUE(Record([&] { Script().ClearTagsInRange(empty, {7}); }).empty());
    };
    // Offset 3 lies inside a run of 7, so the empty answers come from the caret having no length,
    // not from untagged text.
    answersNothing(SVRangeSpec(3));
    answersNothing(SVRangeSpec());
}

TEST_F(SVScriptTagsTest, ClearingAndSettingNumbersChangeOnlyTheRangeAndTellTheUndoStep)
{
    // A run that reaches into the range from outside keeps its number outside it.
    const auto cleared = Record([&] { Script().ClearTagsInRange(SVRangeSpec(2, 19), {7}); });
    // The first run is clipped from [0,5) to [2,5). The run of 3 is not reported, since its number
    // is not in the set.
    ASSERT_EQ(cleared.size(), 2U);
    EXPECT_EQ(cleared[0].tagNumber, 7);
    EXPECT_EQ(cleared[0].range, (SVGenericRange<int>{2, 5}));
    EXPECT_EQ(cleared[1].range, (SVGenericRange<int>{15, 19}));
    EXPECT_EQ(NumbersAt({0, 1, 2, 4, 10, 15, 18}), (std::vector<std::uint16_t>{7, 7, 0, 0, 3, 0, 0}));
    // What remains is [0,2) with 7 and [10,15) with 3.
    EXPECT_EQ(Script().CountTaggedRuns(SVRangeSpec(0, 19)), 2);

    // Setting a number needs one run covering the range exactly.
    const auto set = Record([&] { Script().SetTagAtRange(SVRangeSpec(10, 15), 9); });
    ASSERT_EQ(set.size(), 1U);
    EXPECT_EQ(set[0].tagNumber, 3) << "the old number";
    EXPECT_EQ(Script().GetTagNumAt(SVRangeSpec(10, 15)), 9);
    // Starting at 9 takes in one untagged character before the run, so the call changes nothing
    // and reports nothing.
    EXPECT_TRUE(Record([&] { Script().SetTagAtRange(SVRangeSpec(9, 15), 4); }).empty());
    EXPECT_EQ(Script().GetTagNumAt(SVRangeSpec(10, 15)), 9);

    // Replacing a number inside a range leaves it outside.
    Script().ReplaceTagNumberInRange(SVRangeSpec(0, 1), 7, 8);
    EXPECT_EQ(NumbersAt({0, 1}), (std::vector<std::uint16_t>{8, 7}));
}

TEST_F(SVScriptTagsTest, TheScriptAnswersItsTagManagerAndKeepsMarkupsAndFilterSets)
{
    EXPECT_EQ(Script().GetTagManager()->GetScript(), &Script());
    // The manager's text-wide clearing goes through the script.
    Script().GetTagManager()->ClearTagNumbersFromText({7});
    EXPECT_EQ(Script().GetTagNumsInRange(SVRangeSpec(0, 19)), (std::set<std::uint16_t>{3}));

    Script().GetTrackChangeMarkups().SetMarkup(SVUUID::Repeated('5'), "TextAdded", "writer-1");
    EXPECT_EQ(Script().GetTrackChangeMarkups().GetMap().at(SVUUID::Repeated('5')).writerID, "writer-1");

    // The script takes the pointer by reference: it empties it when it accepts the manager and
    // leaves it alone when the name is taken. The raw pointer is kept to recognise the manager
    // afterwards.
    std::unique_ptr<SVFilterSetManagerBase> first = std::make_unique<SVFilterSetManager<SVNavCharacterFilterSetHasher>>();
    SVFilterSetManagerBase* kept = first.get();
    EXPECT_EQ(Script().AddFilterSetManager("Scenes", first), kept);
    EXPECT_EQ(first, nullptr);
    std::unique_ptr<SVFilterSetManagerBase> second = std::make_unique<SVFilterSetManager<SVNavCharacterFilterSetHasher>>();
    EXPECT_EQ(Script().AddFilterSetManager("Scenes", second), nullptr);
    EXPECT_NE(second, nullptr) << "the caller keeps a manager the name refused";
    EXPECT_EQ(Script().GetFilterSetManager("Scenes"), kept);
    EXPECT_EQ(Script().GetFilterSetManager("Cast"), nullptr);
}

} // namespace
