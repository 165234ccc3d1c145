/*
 * Checks the snapshot of a text range: its bounds, the paragraphs at both ends, and the questions
 * about paragraph breaks and the text end. The snapshot comes either from the current selection or
 * from a given range. All expected values count in the fixture's text, where the breaks are units
 * 3 and 7, the paragraphs start at 0, 4 and 8, and the text ends at 13.
 */
#include "core/text/ranges/SVTextRangeSnapshot.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"

namespace {

class SVTextRangeSnapshotTest : public GalleyEngineFixture {
protected:
    SVTextRangeSnapshotTest() { wrappertest::Insert(text, u"one\rtwo\rthree"); }
    SVGalleyText text;
};

TEST_F(SVTextRangeSnapshotTest, TakesTheSelectionOrASpecOnce)
{
    wrappertest::Select(text, 5, 9);
    const SVTextRangeSnapshot selection(text);
    EXPECT_EQ(selection.GetRange(), (SVGenericRange<int>{5, 9, false}));
    EXPECT_EQ(&selection.GetText(), &text);
    EXPECT_EQ(selection.GetLength(), 4);
    // A paragraph's range includes its break: "two" is units 4 to 6 and its mark is 7, hence {4,
    // 8}. The end at 9 lies in the third paragraph, which has no mark and stops at 13.
    EXPECT_EQ(selection.GetStartParagraph(), (SVGenericRange<int>{4, 8, false}));
    EXPECT_EQ(selection.GetEndParagraph(), (SVGenericRange<int>{8, 13, false}));
    // Moving the selection afterwards must leave the snapshot as it was, still starting at 5.
    wrappertest::Select(text, 0, 0);
    EXPECT_EQ(selection.GetRange().start, 5);
    const SVTextRangeSnapshot spec(text, SVRangeSpec(0, 2));
    EXPECT_TRUE(spec.StartsAtTextStart());
    EXPECT_FALSE(selection.StartsAtTextStart());
}

TEST_F(SVTextRangeSnapshotTest, ParagraphBreaksAtTheEndsAndTheLastParagraph)
{
    struct Case {
        int start, end;
        bool endsWithBreak, startsWithBreak, endsAtEnd, endParagraphIsLast;
    };
    // An empty range holds no unit, so {3, 3} neither starts nor ends with the break it stands on,
    // while {3, 5} does start with it.
    const std::vector<Case> cases = {
        {4, 8, true, false, false, true},   // "two\r": its end is in the last paragraph
        {4, 7, false, false, false, false}, // "two" without the mark
        {3, 3, false, false, false, false}, // a caret on a mark
        {3, 5, false, true, false, false},
        {9, 11, false, false, false, true}, // inside the last paragraph, before the text end
        {8, 13, false, false, true, true},
        {0, 13, false, false, true, true},
    };
    for (const Case& c : cases) {
        const SVTextRangeSnapshot snapshot(text, SVRangeSpec(c.start, c.end));
        EXPECT_EQ(snapshot.EndsWithParagraphBreak(), c.endsWithBreak) << c.start << "-" << c.end;
        EXPECT_EQ(snapshot.StartsWithParagraphBreak(), c.startsWithBreak) << c.start << "-" << c.end;
        EXPECT_EQ(snapshot.EndsAtTextEnd(), c.endsAtEnd) << c.start << "-" << c.end;
        EXPECT_EQ(snapshot.EndParagraphIsLast(), c.endParagraphIsLast) << c.start << "-" << c.end;
    }
}

} // namespace
