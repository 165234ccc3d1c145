#include "model/galleytext/walk/SVStyleWalker.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/StyleSlotsTestHelpers.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/walk/SVStyleDiver.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

#include <vector>

using namespace styleslots;

namespace {

struct Seen {
    int start;
    int end;
    int position;
};

// "aaBBBccDDD": three runs of their own around two plain ones.
class SVStyleWalkerTest : public GalleyEngineFixture {
protected:
    SVStyleWalkerTest()
    {
        wrappertest::Insert(text, u"aaBBBccDDD");
        SetSlot(text, 2, 5, kRevisionSet, 4);
        SetSlot(text, 7, 10, kTag, 9);
    }

    std::vector<SVGenericRange<int>> Walk(const SVRangeSpec& range, bool backward)
    {
        std::vector<SVGenericRange<int>> runs;
        SVStyleWalker walker(text, range, backward);
        while (SVStyleRun* run = walker.Next())
            runs.push_back(run->GetRange());
        return runs;
    }

    SVGalleyText text;
};

TEST_F(SVStyleWalkerTest, RunsAreClippedToTheRangeForwardAndBackward)
{
    using Runs = std::vector<SVGenericRange<int>>;
    EXPECT_EQ(Walk(SVRangeSpec(1, 8), false), (Runs{{1, 2}, {2, 5}, {5, 7}, {7, 8}}));
    EXPECT_EQ(Walk(SVRangeSpec(1, 8), true), (Runs{{7, 8}, {5, 7}, {2, 5}, {1, 2}}));
    EXPECT_EQ(Walk(SVRangeSpec(3, 4), false), (Runs{{3, 4}}));
    EXPECT_TRUE(Walk(SVRangeSpec(4, 4), false).empty());
    EXPECT_TRUE(Walk(SVRangeSpec(), false).empty());
    SVGalleyText empty;
    SVStyleWalker walker(empty, SVDocumentRangeSpec());
    EXPECT_EQ(walker.Next(), nullptr);
}

TEST_F(SVStyleWalkerTest, ARunReadsItsFormatAndChangesItsTagAlone)
{
    SVStyleWalker walker(text, SVRangeSpec(0, 10));
    SVStyleRun* run = walker.Next();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetEmbedRecord(), nullptr);
    EXPECT_GT(run->GetPointSize(), 0);
    EXPECT_EQ(walker.GetAlignment(), 0);
    run = walker.Next();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetUserField(), 4);
    EXPECT_EQ(run->GetLength(), 3);
    run->SetTagValue(6);
    EXPECT_EQ(run->GetTagValue(), 6);
    run = walker.Next();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetRange(), SVGenericRange<int>(5, 7));
    run = walker.Next();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetTagValue(), 9);
    EXPECT_EQ(run->GetRange(), SVGenericRange<int>(7, 10, false));
    EXPECT_EQ(walker.Next(), nullptr);

    EXPECT_EQ(FormatAt(text, 3).styles[kTag], 6);
    EXPECT_EQ(FormatAt(text, 3).styles[kRevisionSet], 4);
    EXPECT_EQ(FormatAt(text, 1).styles[kTag], 0);
}

TEST_F(SVStyleWalkerTest, ARunsFontDescriptionIsTheTextsForItsRange)
{
    // Beside the fixture's revision and tag runs: styles, a size, colours, another font and the
    // tracked-change fields, overlapping so that every run differs from its neighbours.
    wrappertest::Insert(text, u" plain bold big coloured");
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold | SVFontSpec::kItalic), SVRangeSpec(16, 20), false);
    text.SetFontDesc(SVFontDesc::OnlySize(18), SVRangeSpec(18, 24), false);
    text.SetFontDesc(SVFontDesc::OnlyTextColor(SVColor::FromRGB8(200, 10, 20)), SVRangeSpec(22, 30), false);
    text.SetFontDesc(SVFontDesc::OnlyBackgroundColor(SVColor::FromRGB8(5, 90, 200)), SVRangeSpec(25, 34), false);
    text.SetFontDesc(SVFontDesc::OnlyName("Courier Prime"), SVRangeSpec(0, 4), false);
    SetSlot(text, 11, 14, kAddedBy, 2);
    SetSlot(text, 12, 16, kDeletedBy, 3);
    int runs = 0;
    SVStyleWalker walker(text, SVDocumentRangeSpec());
    while (const SVStyleRun* run = walker.Next()) {
        ++runs;
        EXPECT_EQ(run->GetFontDesc(), text.GetFontDesc(SVRangeSpec(run->GetRange())))
            << run->GetStart() << ".." << run->GetRange().end;
    }
    EXPECT_GT(runs, 10);
}

TEST_F(SVStyleWalkerTest, ARunsUnitsAreTheCharactersTheTextReadsForItsRange)
{
    // Breaks, a tab, a surrogate pair, hidden and all-capitals runs (read as stored), across runs
    // of their own.
    wrappertest::Insert(text, u" one\rtwo\t\U0001F600 three\r\rfour");
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(12, 19), false);
    constexpr int kHiddenSlot = 10;
    constexpr int kAllCapsSlot = 15;
    SetSlot(text, 14, 17, kHiddenSlot, 1);
    SetSlot(text, 19, 24, kAllCapsSlot, 1);
    int runs = 0;
    for (const SVRangeSpec& range : {SVRangeSpec(0, text.GetTextSize()), SVRangeSpec(3, 15), SVRangeSpec(13, 14)}) {
        SVStyleWalker walker(text, range);
        while (const SVStyleRun* run = walker.Next()) {
            ++runs;
            EXPECT_EQ(run->GetUnits(), text.ImpGetText16(SVRangeSpec(run->GetRange()), 0, 1, 0, 0))
                << run->GetStart() << ".." << run->GetRange().end;
        }
    }
    EXPECT_GT(runs, 8);
}

TEST(CanMergeTrackedRunsTest, TimesLessThanAMinuteApartAndTheSameWriters)
{
    style_info base{};
    base.styles[kAddedBy] = 2;
    base.tracked_addition_timestamp = 1000;
    struct Case {
        const char* what;
        int64_t additionTime;
        int16_t addedBy;
        int16_t bold;
        bool merge;
    };
    const Case cases[] = {
        {"59 seconds later", 1059, 2, 0, true},
        {"60 seconds later", 1060, 2, 0, false},
        {"59 seconds earlier", 941, 2, 0, true},
        {"another writer", 1000, 3, 0, false},
        {"another format", 1000, 2, 1, false},
    };
    for (const Case& c : cases) {
        style_info other = base;
        other.tracked_addition_timestamp = c.additionTime;
        other.styles[kAddedBy] = c.addedBy;
        other.styles[0] = c.bold;
        EXPECT_EQ(CanMergeTrackedRuns(base, other), c.merge) << c.what;
    }
    style_info deleted = base;
    deleted.styles[kDeletedBy] = 2;
    deleted.tracked_deletion_timestamp = 1000;
    EXPECT_FALSE(CanMergeTrackedRuns(base, deleted));
}

TEST_F(SVStyleWalkerTest, TheDiverHandsOverEachRunWithTheRunningPosition)
{
    std::vector<Seen> seen;
    const auto record = [&](SVStyleRun* run, SVGalleyText* holder, int position) {
        EXPECT_EQ(holder, &text);
        seen.push_back({run->GetRange().start, run->GetRange().end, position});
        return kDiveContinue;
    };
    SVStyleDiver diver;
    EXPECT_EQ(diver.PerformDive(&text, SVRangeSpec(1, 9), record), kDiveContinue);
    ASSERT_EQ(seen.size(), 4U);
    const int positions[] = {1, 2, 5, 7};
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].position, positions[i]);

    // The caller's running position goes on from where it stands.
    int position = 100;
    seen.clear();
    EXPECT_EQ(diver.PerformDive(&text, SVRangeSpec(0, 5), record, &position), kDiveContinue);
    EXPECT_EQ(position, 105);
}

TEST_F(SVStyleWalkerTest, AHandlerStopsTheDiveAndNothingToVisitAnswersTwo)
{
    int calls = 0;
    int position = 0;
    const auto stopAtThird = [&](SVStyleRun*, SVGalleyText*, int) { return ++calls == 3 ? 5 : kDiveContinue; };
    SVStyleDiver diver;
    EXPECT_EQ(diver.PerformDive(&text, SVRangeSpec(0, 10), stopAtThird, &position), 5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(position, 5); // after the second run

    calls = 0;
    EXPECT_EQ(diver.PerformDive(&text, SVRangeSpec(4, 4), stopAtThird), kDiveFoundNothing);
    EXPECT_EQ(diver.PerformDive(&text, SVRangeSpec(), stopAtThird), kDiveFoundNothing);
    EXPECT_EQ(diver.PerformDive(nullptr, SVRangeSpec(0, 1), stopAtThird), kDiveFoundNothing);
    EXPECT_EQ(calls, 0);
}

} // namespace
