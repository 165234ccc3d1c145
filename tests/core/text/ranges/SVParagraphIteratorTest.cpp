#include "core/text/ranges/SVParagraphIterator.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "support/fakes/SVFakeText.h"
#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

#include <vector>

using Range = SVGenericRange<int>;

namespace {

std::vector<Range> Walk(SVFakeText& text, int from = 0) {
    std::vector<Range> paragraphs;
    const SVParagraphIterator end = SVParagraphIterator::End(&text);
    for (SVParagraphIterator it = SVParagraphIterator::Begin(&text, SVPositionSpec(from)); it != end; ++it)
        paragraphs.push_back(it.GetRange());
    return paragraphs;
}

} // namespace

TEST(SVParagraphIterator, StepsThroughTheParagraphsWithTheirEndMarks) {
    SVFakeText text{std::string("One\rTwo\rThree")};
    EXPECT_EQ(Walk(text), (std::vector<Range>{{0, 4}, {4, 8}, {8, 13}}));
    EXPECT_EQ(Walk(text, 5), (std::vector<Range>{{4, 8}, {8, 13}}));

    SVFakeText closed{std::string("One\rTwo\r")};
    EXPECT_EQ(Walk(closed), (std::vector<Range>{{0, 4}, {4, 8}}));

    // Past the end the iterator stays at the last paragraph.
    SVParagraphIterator it = SVParagraphIterator::Begin(&text, SVPositionSpec(9));
    ++it;
    EXPECT_TRUE(it.IsAtEnd());
    EXPECT_EQ(it.GetRange(), Range(8, 13));
    ++it;
    EXPECT_TRUE(it.IsAtEnd());
}

TEST(SVParagraphIterator, CopiesAdvanceTogetherButPostfixKeepsTheOldPlace) {
    SVFakeText text{std::string("One\rTwo\rThree")};
    SVParagraphIterator it = SVParagraphIterator::Begin(&text, SVPositionSpec(0));
    SVParagraphIterator copy = it;
    ++copy;
    EXPECT_EQ(it.GetRange(), Range(4, 8));

    SVParagraphIterator before = it++;
    EXPECT_EQ(before.GetRange(), Range(4, 8));
    EXPECT_EQ(it.GetRange(), Range(8, 13));
    EXPECT_EQ(copy.GetRange(), Range(8, 13));
    ++it;
    EXPECT_EQ(before.GetRange(), Range(4, 8));
}

TEST(SVParagraphIterator, IteratorsPastTheEndAreAllEqual) {
    SVFakeText first{std::string("One\rTwo")};
    SVFakeText second{std::string("Other text")};
    EXPECT_TRUE(SVParagraphIterator::End(&first) == SVParagraphIterator::End(&second));
    EXPECT_FALSE(SVParagraphIterator::Begin(&first, SVPositionSpec(0)) == SVParagraphIterator::End(&first));
    EXPECT_TRUE(SVParagraphIterator::Begin(&first, SVPositionSpec(1)) ==
                SVParagraphIterator::Begin(&first, SVPositionSpec(3)));
}

TEST(SVParagraphIterator, DistanceCountsTheStepsBetweenTwoIterators) {
    SVFakeText text{std::string("One\rTwo\rThree")};
    const SVParagraphIterator begin = SVParagraphIterator::Begin(&text, SVPositionSpec(0));
    const SVParagraphIterator third = SVParagraphIterator::Begin(&text, SVPositionSpec(10));
    const SVParagraphIterator end = SVParagraphIterator::End(&text);
    EXPECT_EQ(SVParagraphIterator::Distance(begin, begin), 0);
    EXPECT_EQ(SVParagraphIterator::Distance(begin, third), 2);
    EXPECT_EQ(SVParagraphIterator::Distance(begin, end), 3);
    EXPECT_EQ(SVParagraphIterator::Distance(third, begin), -1);
    // Measuring moves neither iterator.
    EXPECT_EQ(begin.GetRange(), Range(0, 4));
}

TEST(SVParagraphIterator, ParagraphsAreFoundByIndex) {
    SVFakeText text{std::string("One\rTwo\rThree")};
    const Range unresolved(0x7fffffff, 0);
    EXPECT_EQ(SVParagraphIterator::GetParagraphRangeAt(&text, 0), Range(0, 4));
    EXPECT_EQ(SVParagraphIterator::GetParagraphRangeAt(&text, 2), Range(8, 13));
    EXPECT_EQ(SVParagraphIterator::GetParagraphRangeAt(&text, 3), unresolved);
    EXPECT_EQ(SVParagraphIterator::GetParagraphRangeAt(&text, -1), unresolved);
    EXPECT_EQ(SVParagraphIterator::GetParagraphRangeAt(nullptr, 0), unresolved);

    // The start of the document is found at the time of the call.
    text.SetContent(u"Zero\rOne");
    EXPECT_EQ(SVParagraphIterator::GetParagraphRangeAt(&text, 1), Range(5, 8));
}
