#include "model/pagination/breaks/ScriptSentenceEnds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sv::breaks::IsSentenceEnd;
using sv::breaks::IsVisibleCharacter;

struct SentenceCase {
    std::u16string text;
    long index;
    bool end;
};

TEST(ScriptSentenceEndsTest, SentenceEnds)
{
    const std::vector<SentenceCase> cases = {
        {u"Hello. World", 6, true},
        {u"Hello. World", 5, true},       // at the mark itself
        {u"Hello.World", 5, false},       // no white space after the mark
        {u"Stop! Go", 5, true},
        {u"What? No", 5, true},
        {u"One; two", 4, true},
        {u"One, two", 4, false},
        {u"End.\r", 4, true},              // a paragraph end is white space
        {u"End.\u00A0x", 3, true},        // so is a no-break space
        {u"End.\u2003x", 4, true},        // and an em space, which is not visible
        {u"   ", 2, false},
        {u"Dr. Smith", 3, false},         // an abbreviation standing as a word
        {u"Go to DR. X", 9, false},
        {u"A MR. X", 5, false},
        {u"Ms. X", 3, false},
        {u"Main St. X", 8, false},
        {u"ADR. X", 4, true},             // the letters end a longer word
        {u"FIRST. X", 6, true},
        {u"Mrs. X", 4, false},
        {u"Ave. X", 4, false},
        {u"Sunset Blvd. X", 12, false},
        {u"A.B. X", 4, true},
        // Reads nothing outside the text: a mark at the very end is no sentence end, and
        // abbreviations longer than what lies before the mark do not match.
        {u"Hello.", 5, false},
        {u"Hello.", 40, false},
        {u"VE. X", 3, true},
        {u"LVD. X", 4, true},
        {u". X", 1, true},
    };
    for (const SentenceCase& c : cases) {
        EXPECT_EQ(IsSentenceEnd(c.text.data(), static_cast<long>(c.text.size()), c.index), c.end)
            << std::string(c.text.begin(), c.text.end()) << " at " << c.index;
    }
    EXPECT_FALSE(IsSentenceEnd(nullptr, 0, 0));
    EXPECT_FALSE(IsSentenceEnd(u"x. y", 4, -1));
}

TEST(ScriptSentenceEndsTest, VisibleCharacters)
{
    const std::vector<std::pair<char16_t, bool>> cases = {{u' ', false}, {u'!', true}, {0x7F, false}, {0x80, false},
        {0x9F, false}, {0xA0, true}, {0x2000, false}, {0x200A, false}, {0x200B, true}, {u'\r', false}, {u'w', true}};
    for (const auto& [c, visible] : cases)
        EXPECT_EQ(IsVisibleCharacter(c), visible) << int(c);
}

} // namespace
