/*
 * Checks how a stretch of script text is cut into the elements that a comparison works on, once by
 * paragraph and once by word. Each test builds a script, fills a sequence from a character range
 * and a side number, and looks at the texts, the ranges and the mark for the document's end. The
 * ranges must join without gaps, since they lead from an element back to its place in the script.
 */
#include "model/revisions/compare/SVCompareSequences.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/ScriptBuilder.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sv::compare::BuildParagraphSequence;
using sv::compare::BuildWordSequence;
using sv::compare::SVParagraphElement;
using sv::compare::SVParagraphSequence;
using sv::compare::SVWordSequence;

// Works for paragraph and word sequences alike, as it needs no more than GetText from an element.
template <class Sequence>
std::vector<std::string> Texts(const Sequence& sequence)
{
    std::vector<std::string> texts;
    for (const auto& element : sequence)
        texts.push_back(element.GetText());
    return texts;
}

SVGenericRange<int> Whole(const ScriptBuilder& script)
{
    return {0, script.Text().GetTextSize()};
}

TEST(SVCompareSequences, ParagraphsLeaveOutTheirEndMarkAndFollowEachOther)
{
    // The empty second paragraph must give an element of its own with empty text, not be skipped.
    ScriptBuilder script({{"SH", "INT. HOUSE - DAY"}, {"A", ""}, {"C", "JOHN"}, {"D", "Hello there."}});
    SVParagraphSequence sequence;
    BuildParagraphSequence(&script.Script(), sequence, Whole(script), 1);
    EXPECT_EQ(Texts(sequence), (std::vector<std::string>{"INT. HOUSE - DAY", "", "JOHN", "Hello there."}));
    // The size is asserted first because the checks below index into the sequence and call front
    // and back.
    ASSERT_EQ(sequence.size(), 4u);
    for (std::size_t k = 0; k + 1 < sequence.size(); ++k) {
        // An element's range takes in the paragraph break that its text omits: "INT. HOUSE - DAY"
        // has 16 characters, but its range runs from 0 to 17, where the next one starts.
        EXPECT_EQ(sequence[k].GetEnd(), sequence[k + 1].GetStart());
        EXPECT_FALSE(sequence[k].IsLastOfDocument());
        EXPECT_EQ(sequence[k].GetSide(), 1);
        EXPECT_EQ(sequence[k].GetScript(), &script.Script());
    }
    EXPECT_EQ(sequence.front().GetStart(), 0);
    EXPECT_EQ(sequence.back().GetEnd(), script.Text().GetTextSize());
    EXPECT_TRUE(sequence.back().IsLastOfDocument());
}

TEST(SVCompareSequences, AParagraphOfAnotherElementIsEqualButNotOneOfAnotherCaseOrSpacing)
{
    ScriptBuilder first({{"A", "Hello."}, {"A", "Hello."}, {"A", "Hello."}});
    ScriptBuilder second({{"D", "Hello."}, {"A", "hello."}, {"A", "Hello. "}});
    SVParagraphSequence a;
    SVParagraphSequence b;
    BuildParagraphSequence(&first.Script(), a, Whole(first), 1);
    // The second sequence is built for side 0 and the first for side 1, so the equality below also
    // shows that the side does not count.
    BuildParagraphSequence(&second.Script(), b, Whole(second), 0);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_NE(a[1], b[1]);
    EXPECT_NE(a[2], b[2]);
}

TEST(SVCompareSequences, WordsKeepTheSpacesAfterThemAndARangeInsideIsNotTheEnd)
{
    ScriptBuilder script({{"A", "Hello  big world, again."}, {"A", "Next\tline"}});
    SVWordSequence words;
    BuildWordSequence(&script.Script(), words, Whole(script), 0);
    const std::vector<std::string> texts = Texts(words);
    // The spaces go with the word before them; punctuation, tabs and paragraph ends do not.
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Hello  ");
    EXPECT_EQ(texts[1], "big ");
    EXPECT_EQ(texts[2], "world");
    std::string joined;
    for (const std::string& text : texts)
        joined += text;
    // Joining the words must give back the whole text, tab and paragraph break included, so no
    // character is lost or taken twice.
    EXPECT_EQ(joined, script.Text().GetText(SVRangeSpec(0, script.Text().GetTextSize()), 0, 0, 0, 0));
    for (std::size_t k = 0; k + 1 < words.size(); ++k)
        EXPECT_EQ(words[k].GetEnd(), words[k + 1].GetStart());
    EXPECT_TRUE(words.back().IsLastOfDocument());

    SVWordSequence inner;
    // A word is cut whole, with its spaces, also where the range ends inside it.
    BuildWordSequence(&script.Script(), inner, {0, 3}, 1);
    EXPECT_EQ(Texts(inner), std::vector<std::string>{"Hello  "});
    EXPECT_FALSE(inner.back().IsLastOfDocument());
    SVWordSequence empty;
    // An empty range gives no element, even though offset 5 lies within the first word's stretch
    // of 7 characters.
    BuildWordSequence(&script.Script(), empty, {5, 5}, 1);
    EXPECT_TRUE(empty.empty());
}

} // namespace
