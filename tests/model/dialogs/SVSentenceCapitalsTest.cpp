// Which typed letters start a sentence in a board item's text field.
#include "model/dialogs/SVSentenceCapitals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SVSentenceCapitals, ALetterAfterASentenceEndAndWhiteSpaceIsCapitalised) {
    const struct {
        const char16_t* text;
        int index;
        bool upper;
    } cases[] = {
        {u"a", 0, true},
        {u"", 0, false},
        {u"ab", 2, false},
        {u"ab", -1, false},
        {u"1", 0, false},
        {u"Done. n", 6, true},
        {u"Done.n", 5, false},
        {u"  a", 2, false},
        {u"Why? w", 5, true},
        {u"Go! g", 4, true},
        {u"Done.  (a", 8, true},
        {u"Done. \"a", 7, true},
        {u"Done. ,a", 7, true},
        {u"one two", 4, false},
        {u"end. 7", 5, false},
        {u"Fin.\tq", 5, true},
        // A letter outside the basic plane, after a sentence end.
        {u"End. \U0001D4D0", 5, true},
        // An accented letter; a code point before it outside the basic plane is no letter here.
        {u"x. \u00e9", 3, true},
        {u"\U0001F600 a", 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sv::dialogs::IsMakeUpper(c.text, c.index), c.upper) << "case " << &c - cases;
}

} // namespace
