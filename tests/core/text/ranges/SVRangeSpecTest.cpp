#include "core/kernel/SVException.h"
#include "core/text/ranges/SVCharacterRangeSpec.h"
#include "core/text/ranges/SVLineRangeSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSentenceRangeSpec.h"
#include "core/text/ranges/SVSmartExtendRangeSpec.h"
#include "core/text/ranges/SVWordRangeSpec.h"
#include "support/SVRangeSpecContract.h"
#include "support/SVTestRangeSpecAccessor.h"

#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace range = sv::textinterface::range;

namespace {

using Range = SVGenericRange<int>;
using Query = SVTestRangeSpecAccessor::Query;
constexpr Range kUnresolvedRange(kUnresolvedRangeStart, 0, false);

} // namespace

INSTANTIATE_TEST_SUITE_P(TestText, SVRangeSpecContract, ::testing::Values(SVTestRangeSpecAccessor::Maker()));

TEST(SVRangeSpec, FixedRangesAreNeverNormalised) {
    const SVTestRangeSpecAccessor text(u"0123456789");
    EXPECT_EQ(text.GetRange(SVRangeSpec()), kUnresolvedRange);
    EXPECT_EQ(text.GetRange(SVRangeSpec(5)), Range(5, 5));
    EXPECT_EQ(text.GetRange(SVRangeSpec(7, 3)), Range(7, 3));
    EXPECT_EQ(text.GetRange(SVRangeSpec(Range(2, 4, true))), Range(2, 4, true));
    int start = 0;
    int end = 0;
    text.GetRangeBounds(SVRangeSpec(Range(2, 4, true)), start, end);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 4);
    EXPECT_EQ(text.GetTotalCalls(), 0); // fixed ranges ask nothing
}

TEST(SVRangeSpec, SelectionAndVisibleArePassedOnWithTheirFlag) {
    SVTestRangeSpecAccessor text(u"0123456789abcdefghij");
    text.Select(9, 3);
    text.SetSelectionFlag(true);
    EXPECT_EQ(text.GetRange(range::SELECTION), Range(3, 9, true));

    text.SetColumns(10);
    text.SetVisibleRect({2, 0, 5, 1});
    EXPECT_EQ(text.GetRange(range::VISIBLE), Range(2, 17));
}

TEST(SVRangeSpec, PagesAreCountedFromZero) {
    SVTestRangeSpecAccessor text(u"a\nb\nc\nd\ne");
    text.SetLinesPerPage(2);
    EXPECT_EQ(text.GetRange(SVPageRangeSpec(0)), Range(0, 4, false));
    EXPECT_EQ(text.GetRange(SVPageRangeSpec(-4)), Range(0, 4, false));
    EXPECT_EQ(SVPageRangeSpec(-4).GetPage(), 0);
    EXPECT_EQ(text.GetRange(SVPageRangeSpec(2)), Range(8, 9, true)); // the flag marks the text end
}

TEST(SVRangeSpec, RectangleAsksOncePerCorner) {
    SVTestRangeSpecAccessor text(u"0123456789abcdefghij");
    text.SetColumns(10);

    EXPECT_EQ(text.GetRange(SVRectangleRangeSpec({3, 1, 0, 0})), Range(13, 13));
    EXPECT_EQ(text.GetCalls(Query::OffsetAtPoint), 1);

    text.ResetCalls();
    EXPECT_EQ(text.GetRange(SVRectangleRangeSpec({3, 1, 2, 0})), Range(13, 15));
    EXPECT_EQ(text.GetCalls(Query::OffsetAtPoint), 2);

    // An end before the start is passed on as it is.
    EXPECT_EQ(text.GetRange(SVRectangleRangeSpec({5, 1, -4, -1})), Range(15, 1));
}

// An accessor that leaves the anchor to the interface.
class SVAccessorWithoutAnchor : public SVTestRangeSpecAccessor {
public:
    using SVTestRangeSpecAccessor::SVTestRangeSpecAccessor;

protected:
    int ImpGetAnchor() const override { return SVRangeSpecAccessor::ImpGetAnchor(); }
};

TEST(SVRangeSpec, WithoutAnAnchorTheSelectionIsAnchoredAtItsStart) {
    SVAccessorWithoutAnchor text(u"0123456789012345678901234");
    text.Select(20, 10);
    EXPECT_EQ(text.GetAnchor(), -1);
    EXPECT_EQ(text.GetRange(SVAnchoredRangeSpec(0)), Range(10, 10));
    EXPECT_EQ(text.GetRange(SVAnchoredRangeSpec(1)), Range(20, 20));
    EXPECT_EQ(text.GetRange(SVAnchoredRangeSpec()), Range(20, 20));
}

TEST(SVRangeSpec, WordRule) {
    SVTestRangeSpecAccessor text(u"say don't go");
    text.Select(5, 5);
    EXPECT_EQ(text.GetRange(SVWordRangeSpec(range::SELECTION)), Range(4, 9));

    struct Case {
        Range selection;
        Range expected;
        const char* what;
    };
    const Case onlyInside[] = {
        {{4, 4}, {4, 4}, "caret on the first letter stays"},
        {{5, 5}, {4, 9}, "caret between the first letters gives the word"},
        {{9, 9}, {9, 9}, "caret at the word end stays"},
        {{5, 11}, {4, 9}, "a selected range gives the word at its start"},
    };
    for (const Case& c : onlyInside) {
        text.Select(c.selection.start, c.selection.end);
        EXPECT_EQ(text.GetRange(SVWordRangeSpec(range::SELECTION, true)), c.expected) << c.what;
    }
}

TEST(SVRangeSpec, LineLeavesOutItsLineEnd) {
    SVTestRangeSpecAccessor text(u"first\nsecond line\rlast");
    text.SetWrapWidth(8);
    struct Case {
        int caret;
        Range expected;
        const char* what;
    };
    const Case cases[] = {
        {2, {0, 5}, "a line ending in LF loses the LF"},
        {7, {6, 14}, "a wrapped line has no line end to drop"},
        {15, {14, 17}, "a line ending in CR loses the CR"},
        {22, {18, 22}, "the text end counts as the last character"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text.GetRange(SVLineRangeSpec(SVRangeSpec(c.caret))), c.expected) << c.what;
    }
    text.SetText(u"");
    EXPECT_EQ(text.GetRange(SVLineRangeSpec(SVRangeSpec(0))), Range(0, 0));
}

TEST(SVRangeSpec, UnresolvedInnerSpecsAskAboutTheLargestOffset) {
    const SVTestRangeSpecAccessor text(u"abc\rdef");
    EXPECT_EQ(text.GetRange(SVParagraphRangeSpec(1, SVRangeSpec())), kUnresolvedRange);
    EXPECT_EQ(text.GetRange(SVSentenceRangeSpec(SVRangeSpec())).start, kUnresolvedRangeStart);
    EXPECT_EQ(text.GetRange(SVRangeSpecStartOrEnd(1, SVRangeSpec())), Range(0, 0));
}

// Every kind, cloned, resolves as its source did after the source is gone.
TEST(SVRangeSpec, ClonesKeepKindAndParameters) {
    SVTestRangeSpecAccessor text(u"One. Two\rthree four\rfive");
    text.Select(6, 7);
    text.SetWrapWidth(4);
    text.SetLinesPerPage(1);
    text.SetColumns(5);
    const SVUUID id = SVUUID::Generate();
    text.SetParagraphID(2, id);

    std::vector<std::function<std::unique_ptr<SVRangeSpec>()>> makers = {
        [] { return std::make_unique<SVRangeSpec>(3, 8); },
        [] { return std::make_unique<SVRangeSpec>(Range(1, 2, true)); },
        [] { return std::make_unique<SVSelectionRangeSpec>(); },
        [] { return std::make_unique<SVDocumentRangeSpec>(); },
        [] { return std::make_unique<SVVisibleRangeSpec>(); },
        [] { return std::make_unique<SVPageRangeSpec>(2); },
        [] { return std::make_unique<SVRectangleRangeSpec>(SVGenericRect<int>{1, 1, 3, 2}); },
        [] { return std::make_unique<SVAnchoredRangeSpec>(0); },
        [] { return std::make_unique<SVRangeSpecStartOrEnd>(1, range::PARAGRAPH); },
        [] { return std::make_unique<SVParagraphRangeSpec>(1, SVRangeSpec(12)); },
        [id] { return std::make_unique<ParagraphIDRangeSpec>(1, id); },
        [] { return std::make_unique<SVWordRangeSpec>(SVRangeSpec(11), true); },
        [] { return std::make_unique<SVLineRangeSpec>(SVRangeSpec(11)); },
        [] { return std::make_unique<SVSentenceRangeSpec>(SVRangeSpec(6)); },
        [] { return std::make_unique<SVCharacterRangeSpec>(SVRangeSpec(2)); },
        [] { return std::make_unique<SVSmartExtendRangeSpec>(SVRangeSpec(10, 15), true); },
    };
    for (const auto& make : makers) {
        std::unique_ptr<SVRangeSpec> source = make();
        const Range expected = text.GetRange(*source);
        std::unique_ptr<SVRangeSpec> clone = source->Clone();
        const SVRangeSpec& sourceRef = *source;
        const SVRangeSpec& cloneRef = *clone;
        EXPECT_EQ(typeid(cloneRef), typeid(sourceRef));
        source.reset();
        EXPECT_EQ(text.GetRange(cloneRef), expected) << typeid(cloneRef).name();
        std::unique_ptr<SVRangeSpec> cloneOfClone = clone->Clone();
        clone.reset();
        EXPECT_EQ(text.GetRange(*cloneOfClone), expected) << typeid(cloneRef).name();
    }
}

TEST(SVRangeSpec, KeptClonesOfAPositionBoundCaretOwnTheirPosition) {
    SVTestRangeSpecAccessor text(u"0123456789");
    text.Select(4, 6);
    auto position = std::make_unique<SVPositionSpec>(SVRangeSpecStartOrEnd(1, range::SELECTION));
    auto caret = std::make_unique<SVRangeSpec>(position.get());
    const std::unique_ptr<SVRangeSpec> kept = caret->Clone();
    const SVParagraphRangeSpec nested(SVRangeSpec(position.get())); // keeps a clone inside
    const SVPositionSpec copied(SVRangeSpecStartOrEnd(0, *caret));
    caret.reset();
    position.reset();

    EXPECT_EQ(text.GetRange(*kept), Range(6, 6));
    EXPECT_EQ(text.GetRange(nested), Range(0, 10));
    EXPECT_EQ(copied.Resolve(&text), 6);
    text.Select(1, 2);
    EXPECT_EQ(text.GetRange(*kept), Range(2, 2)); // still relative to the selection
}

TEST(SVRangeSpec, StartOrEndCopiesAndAssignmentsAreIndependent) {
    SVTestRangeSpecAccessor text(u"One\rTwo\rThree");
    text.Select(5, 5);
    auto source = std::make_unique<SVRangeSpecStartOrEnd>(1, SVParagraphRangeSpec(1, range::SELECTION));
    SVRangeSpecStartOrEnd copy(*source);
    SVRangeSpecStartOrEnd assigned;
    assigned = *source;
    assigned = assigned;
    SVPositionSpec position(*source);
    const SVPositionSpec positionCopy = position;
    position = SVPositionSpec(2);
    source.reset();

    EXPECT_EQ(text.GetRange(copy), Range(7, 7));
    EXPECT_EQ(text.GetRange(assigned), Range(7, 7));
    EXPECT_EQ(assigned.GetWhich(), 1);
    EXPECT_EQ(text.GetPosition(positionCopy), 7);
    EXPECT_EQ(text.GetPosition(position), 2);
}

TEST(SVRangeSpec, CopyIntoAnotherKindIsRefused) {
    const SVPageRangeSpec page(3);
    SVSelectionRangeSpec selection;
    EXPECT_THROW(page.CopyInto(&selection), SVAssert);
    SVParagraphRangeSpec paragraph(range::SELECTION);
    EXPECT_THROW(SVWordRangeSpec(range::SELECTION).CopyInto(&paragraph), SVAssert);
}

TEST(SVRangeSpec, SharedConstantsResolveAgainstAnyText) {
    SVTestRangeSpecAccessor one(u"One.\rTwo");
    SVTestRangeSpecAccessor two(u"A. Bc. C");
    one.Select(6, 6);
    two.Select(4, 4);
    EXPECT_EQ(one.GetRange(range::PARAGRAPH), Range(5, 8));
    EXPECT_EQ(two.GetRange(range::PARAGRAPH), Range(0, 8));
    EXPECT_EQ(one.GetRange(range::SENTENCE), Range(5, 8));
    EXPECT_EQ(two.GetRange(range::SENTENCE), Range(3, 7));
    EXPECT_EQ(two.GetRange(range::VISIBLE), Range(0, 0));
}

TEST(SVRangeSpec, NestedSpecsAskFewQuestions) {
    SVTestRangeSpecAccessor text(u"One. Two! Three\rNext");
    text.Select(6, 6);
    text.ResetCalls();
    text.GetRange(range::PARAGRAPH);
    EXPECT_EQ(text.GetCalls(Query::Selection), 1);
    EXPECT_EQ(text.GetCalls(Query::ParagraphAtOffset), 1);
    EXPECT_EQ(text.GetTotalCalls(), 2);

    text.ResetCalls();
    text.GetRange(SVSmartExtendRangeSpec(SVRangeSpec(5, 8)));
    EXPECT_LE(text.GetTotalCalls(), 6);
}
