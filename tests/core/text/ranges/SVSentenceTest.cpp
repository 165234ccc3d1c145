#include "core/text/ranges/SVSentence.h"

#include "support/recording/SVTextPrinters.h"

#include <gtest/gtest.h>

using Range = SVGenericRange<int>;

TEST(SVSentence, TrimmedRangesLeaveOutTheSpacesAndReturnsAtTheEnd) {
    EXPECT_EQ(SVSentence("Hi.  \r", 10).GetRange(), Range(10, 16));
    EXPECT_EQ(SVSentence("Hi.  \r", 10).GetTrimmedRange(), Range(10, 13));
    EXPECT_EQ(SVSentence("Hi. Yes.", 10).GetTrimmedRange(), Range(10, 18));
    EXPECT_EQ(SVSentence(" \r \r", 10).GetTrimmedRange(), Range(10, 10));
    EXPECT_EQ(SVSentence().GetRange(), Range(0, 0));
    EXPECT_EQ(SVSentence().GetText(), "");
}

TEST(SVSentence, RangesCountUnitsOfTheOriginalText) {
    // Outside ASCII the range counts UTF-16 units, not UTF-8 bytes: "Œuvre" is 5 units, 6 bytes,
    // and the musical symbol is one character of two units and four bytes.
    EXPECT_EQ(SVSentence("Œuvre.", 3).GetRange(), Range(3, 9));
    EXPECT_EQ(SVSentence("\U0001D11E ok. ", 3).GetTrimmedRange(), Range(3, 9));

    // Normalisation may change the length; the text object then gives the original end. Here the
    // original had the accents as combining marks, one unit more for each.
    const SVSentence sentence("Creme brulee. ", 40, 57);
    EXPECT_EQ(sentence.GetText(), "Creme brulee. ");
    EXPECT_EQ(sentence.GetRange(), Range(40, 57));
    EXPECT_EQ(sentence.GetTrimmedRange(), Range(40, 56));

    // An empty sentence is a caret where it starts.
    EXPECT_EQ(SVSentence("", 12).GetTrimmedRange(), Range(12, 12));
}
