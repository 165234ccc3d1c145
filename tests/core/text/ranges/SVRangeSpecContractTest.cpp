// Range-spec behaviour that every text must give, whatever its own word, line and page layout.
// Instantiated for the test text in SVRangeSpecTest.cpp; see support/SVRangeSpecContract.h.
#include "core/text/ranges/SVCharacterRangeSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVSentenceRangeSpec.h"
#include "core/text/ranges/SVSmartExtendRangeSpec.h"
#include "support/SVRangeSpecContract.h"

#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

namespace range = sv::textinterface::range;

namespace {

using Range = SVGenericRange<int>;
constexpr Range kUnresolved(kUnresolvedRangeStart, 0, false);

} // namespace

TEST_P(SVRangeSpecContract, DocumentAlwaysStartsAtZero) {
    Make(u"");
    EXPECT_EQ(Accessor().GetRange(SVDocumentRangeSpec()), Range(0, 0));
    EXPECT_EQ(Accessor().GetRange(range::DOCUMENT_END), Range(0, 0));
    Make(u"Hello\rWorld");
    Text().Select(3, 8);
    EXPECT_EQ(Accessor().GetRange(range::DOCUMENT), Range(0, 11));
    EXPECT_EQ(Accessor().GetRange(range::DOCUMENT_START), Range(0, 0));
    EXPECT_EQ(Accessor().GetRange(range::DOCUMENT_END), Range(11, 11));
}

TEST_P(SVRangeSpecContract, CharacterOutsideTheTextIsZero) {
    Make(u"ab");
    EXPECT_EQ(Accessor().GetCharacter(1), u'b');
    EXPECT_EQ(Accessor().GetCharacter(2), 0);
    EXPECT_EQ(Accessor().GetCharacter(-1), 0);
}

TEST_P(SVRangeSpecContract, AnchoredEndsFollowTheAnchor) {
    Make(u"0123456789012345678901234567890");
    Text().Select(10, 20); // anchored at 10, moving end 20
    EXPECT_EQ(Accessor().GetRange(range::SELECTION), Range(10, 20));
    EXPECT_EQ(Accessor().GetRange(SVAnchoredRangeSpec(1)), Range(20, 20));
    EXPECT_EQ(Accessor().GetRange(SVAnchoredRangeSpec(0)), Range(10, 10));
    EXPECT_EQ(Accessor().GetPosition(range::ACTIVE_END_POSITION), 20);
    EXPECT_EQ(Accessor().GetPosition(range::ANCHORED_END_POSITION), 10);

    Text().Select(20, 10); // extended backwards from 20
    EXPECT_EQ(Accessor().GetRange(range::SELECTION), Range(10, 20));
    EXPECT_EQ(Accessor().GetRange(SVAnchoredRangeSpec(1)), Range(10, 10));
    EXPECT_EQ(Accessor().GetRange(SVAnchoredRangeSpec(0)), Range(20, 20));
    EXPECT_EQ(Accessor().GetRange(SVAnchoredRangeSpec(7)), Range(10, 10)); // any non-zero is the moving end
}

TEST_P(SVRangeSpecContract, PositionsResolveAtTheTimeOfUse) {
    Make(u"0123456789");
    Text().Select(2, 6);
    EXPECT_EQ(Accessor().GetPosition(range::SELECTION_START_POSITION), 2);
    EXPECT_EQ(Accessor().GetPosition(range::SELECTION_END_POSITION), 6);
    const SVRangeSpec caretAtEnd(&range::SELECTION_END_POSITION);
    EXPECT_EQ(Accessor().GetRange(caretAtEnd), Range(6, 6));
    Text().Select(4, 9);
    EXPECT_EQ(Accessor().GetRange(caretAtEnd), Range(9, 9));

    const SVPositionSpec fixed(7);
    EXPECT_EQ(Accessor().GetPosition(fixed), 7);
    EXPECT_EQ(fixed.Resolve(&Accessor()), 7);
    EXPECT_EQ(Accessor().GetRange(SVRangeSpec(&fixed)), Range(7, 7));
}

TEST_P(SVRangeSpecContract, StartOrEndOfAnySpec) {
    Make(u"Hello\rWorld\r");
    Text().Select(7, 9);
    EXPECT_EQ(Accessor().GetRange(SVRangeSpecStartOrEnd(0, range::SELECTION)), Range(7, 7));
    EXPECT_EQ(Accessor().GetRange(SVRangeSpecStartOrEnd(1, range::SELECTION)), Range(9, 9));
    EXPECT_EQ(Accessor().GetRange(SVRangeSpecStartOrEnd(2, range::SELECTION)), Range(9, 9));
    EXPECT_EQ(Accessor().GetRange(SVRangeSpecStartOrEnd()), Range(7, 7));
    EXPECT_EQ(Accessor().GetRange(range::PARAGRAPH_START), Range(6, 6));
    EXPECT_EQ(Accessor().GetRange(range::PARAGRAPH_END), Range(12, 12));
    EXPECT_EQ(Accessor().GetRange(range::PARAGRAPH_TEXT_START), Range(6, 6));
    EXPECT_EQ(Accessor().GetRange(range::PARAGRAPH_TEXT_END), Range(11, 11));
}

struct ParagraphCase {
    const char16_t* text;
    int caret;
    int mode;
    Range expected;
};


TEST_P(SVRangeSpecContract, ParagraphModes) {
    const ParagraphCase cases[] = {
        {u"Hello\rmore text", 2, 1, {0, 5}},    // end mark left out
        {u"Hello\rmore text", 2, 0, {0, 6}},    // end mark included
        {u"Hello\rmore text", 5, 0, {0, 6}},    // caret before the CR
        {u"Hello\rmore text", 6, 0, {6, 15}},   // caret after the CR: the next paragraph
        {u"First\rEnd", 7, 1, {6, 9}},          // last paragraph without a final CR
        {u"First\rEnd\r", 7, 1, {6, 9}},        // last paragraph with a final CR
        {u"First\rEnd\r", 7, 0, {6, 10}},
        {u"First\rEnd", 9, 1, {6, 9}},          // the text end belongs to the last paragraph
        {u"", 0, 1, {0, 0}},
        {u"", 0, 0, {0, 0}},
        {u"\r\r", 1, 1, {1, 1}},                // a paragraph of its end mark alone
    };
    for (const ParagraphCase& c : cases) {
        Make(c.text);
        Text().Select(c.caret, c.caret);
        const SVParagraphRangeSpec spec(c.mode, range::SELECTION);
        const Range got = Accessor().GetRange(spec);
        EXPECT_EQ(got.start, c.expected.start) << "caret " << c.caret << " mode " << c.mode;
        EXPECT_EQ(got.end, c.expected.end) << "caret " << c.caret << " mode " << c.mode;
    }
    Make(u"One\rTwo\rThree");
    Text().Select(5, 6);
    EXPECT_EQ(Accessor().GetRange(range::PARAGRAPH).end, 8);
    EXPECT_EQ(Accessor().GetRange(range::PARAGRAPH_TEXT).end, 7);
    EXPECT_EQ(Accessor().GetRange(SVParagraphRangeSpec(SVRangeSpec(9))).start, 8);
}

TEST_P(SVRangeSpecContract, ParagraphByIdentifier) {
    Make(u"One\rTwo\rThree");
    const SVUUID second = SVUUID::Generate();
    Text().SetParagraphID(1, second);
    EXPECT_EQ(Accessor().GetRange(ParagraphIDRangeSpec(second)).start, 4);
    EXPECT_EQ(Accessor().GetRange(ParagraphIDRangeSpec(second)).end, 8);
    EXPECT_EQ(Accessor().GetRange(ParagraphIDRangeSpec(1, second)).end, 7);

    const SVUUID unknown = SVUUID::Generate();
    EXPECT_EQ(Accessor().GetRange(ParagraphIDRangeSpec(unknown)), kUnresolved);
    EXPECT_EQ(Accessor().GetRange(ParagraphIDRangeSpec(1, unknown)), kUnresolved);

    // Clones keep the identifier and the mode.
    const ParagraphIDRangeSpec spec(1, second);
    const auto clone = spec.Clone();
    EXPECT_EQ(Accessor().GetRange(*clone).end, 7);
}

struct SentenceCase {
    const char16_t* text;
    int caret;
    Range expected;
    const char* what;
};

TEST_P(SVRangeSpecContract, Sentences) {
    const SentenceCase cases[] = {
        {u"One. Two! Three\rNext.", 6, {5, 10}, "inside Two: the following space included"},
        {u"One. Two! Three\rNext.", 12, {10, 15}, "inside Three: to the paragraph end, end mark left out"},
        {u"One. Two! Three\rNext.", 1, {0, 5}, "inside the first sentence"},
        {u"One. Two! Three\rNext.", 5, {0, 10}, "on the first letter of Two: the start does not move"},
        {u"One. Two! Three\rNext.", 18, {16, 21}, "last paragraph: up to the text end"},
        {u"Go.   Now\rx", 7, {6, 9}, "a run of spaces after the terminator"},
        {u"Stop.  ", 1, {0, 5}, "spaces running to the paragraph end are left out"},
        {u"Why?\rx", 1, {0, 4}, "terminator right before the end mark"},
        {u"Wait... What", 9, {8, 12}, "several terminators in a row"},
        {u"", 0, {0, 0}, "empty text"},
    };
    for (const SentenceCase& c : cases) {
        Make(c.text);
        Text().Select(c.caret, c.caret);
        EXPECT_EQ(Accessor().GetRange(range::SENTENCE), c.expected) << c.what;
        EXPECT_EQ(Accessor().GetRange(SVSentenceRangeSpec(SVRangeSpec(c.caret))), c.expected) << c.what;
    }
}

TEST_P(SVRangeSpecContract, CharacterAfterTheInnerStart) {
    Make(u"abc");
    Text().Select(1, 3);
    EXPECT_EQ(Accessor().GetRange(SVCharacterRangeSpec()), Range(1, 2));
    EXPECT_EQ(Accessor().GetRange(SVCharacterRangeSpec(SVRangeSpec(0, 3))), Range(0, 1));
    // At the text end the range reaches one past it; the text objects clamp before using it.
    EXPECT_EQ(Accessor().GetRange(SVCharacterRangeSpec(range::DOCUMENT_END)), Range(3, 4));
    EXPECT_EQ(Accessor().GetRange(SVCharacterRangeSpec(SVRangeSpec())), kUnresolved);
}

struct SmartExtendCase {
    const char16_t* text;
    Range selection;
    Range expected;
    const char* what;
};

TEST_P(SVRangeSpecContract, SmartExtend) {
    const SmartExtendCase cases[] = {
        {u"a word here", {2, 6}, {2, 7}, "space before and after: one trailing space"},
        {u"a word. Next", {2, 6}, {1, 6}, "space before, full stop after: the leading space"},
        {u"a\twordy", {2, 6}, {1, 6}, "tab before, letter after: the tab"},
        {u"word here", {0, 4}, {0, 5}, "at the text start with a space after"},
        {u"word", {0, 4}, {0, 4}, "the whole document stays"},
        {u"wordy here", {0, 3}, {0, 3}, "at the text start, a letter after"},
        {u"a-word-b", {2, 6}, {2, 6}, "punctuation before, punctuation after"},
        {u"big word\rNext", {4, 8}, {4, 8}, "the white space after is the paragraph end"},
        {u"xwordy", {1, 5}, {1, 5}, "inside a word: nothing taken"},
        {u"a \u00A0word\u00A0here", {3, 7}, {3, 8}, "no-break spaces count as white space"},
        {u"a\u2014word here", {2, 6}, {2, 7}, "an em dash before counts as punctuation"},
        {u"\u00AB word\u00BB", {2, 6}, {1, 6}, "a space before, a closing guillemet after"},
        {u"\u4E00 word\u3000b", {2, 6}, {2, 7}, "an ideographic space after is white space"},
        {u"\u0100word x", {1, 5}, {1, 5}, "a letter above ASCII before is not punctuation"},
    };
    for (const SmartExtendCase& c : cases) {
        Make(c.text);
        Text().Select(c.selection.start, c.selection.end);
        EXPECT_EQ(Accessor().GetRange(SVSmartExtendRangeSpec(range::SELECTION)), c.expected) << c.what;
    }
}

TEST_P(SVRangeSpecContract, SmartExtendOfWholeParagraphs) {
    Make(u"One\rTwo\rThree");
    Text().Select(0, 3);
    EXPECT_EQ(Accessor().GetRange(SVSmartExtendRangeSpec(range::SELECTION, true)), Range(0, 4));
    Text().Select(0, 7);
    EXPECT_EQ(Accessor().GetRange(SVSmartExtendRangeSpec(range::SELECTION, true)), Range(0, 8));
    Text().Select(8, 13); // the last paragraph has no end mark to take
    EXPECT_EQ(Accessor().GetRange(SVSmartExtendRangeSpec(range::SELECTION, true)), Range(8, 13));
    Text().Select(0, 3);
    EXPECT_EQ(Accessor().GetRange(SVSmartExtendRangeSpec(range::SELECTION, false)), Range(0, 3));
}
