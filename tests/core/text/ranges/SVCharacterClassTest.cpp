#include "core/text/ranges/SVCharacterClass.h"

#include "support/scoped/SVScopedLocale.h"

#include <gtest/gtest.h>

// Classes come from the unit itself, never from the process locale or from a C table indexed
// with values above 255.
TEST(SVCharacterClass, UnitsAcrossTheWholeRange) {
    struct Case {
        char16_t unit;
        bool space;
        bool punctuation;
    };
    const Case cases[] = {
        {u' ', true, false},     {u'\t', true, false},    {u'\n', true, false},    {u'\r', true, false},
        {0x0B, true, false},     {0x0C, true, false},     {0x1C, false, false},    {0, false, false},
        {u'a', false, false},    {u'Z', false, false},    {u'7', false, false},    {u'.', false, true},
        {u'$', false, true},     {u'~', false, true},     {u'\'', false, true},    {0x7F, false, false},
        {0x00A0, true, false},   {0x2003, true, false},   {0x2028, true, false},   {0x3000, true, false},
        {0x2014, false, true},   {0x201D, false, true},   {0x00AB, false, true},   {0x20AC, false, true},
        {0x00E9, false, false},  {0x0100, false, false},  {0x4E00, false, false},  {0xD800, false, false},
        {0xDC00, false, false},  {0xFFFF, false, false},  {0x0120, false, false},  {0x0121, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sv::IsWhiteSpaceUnit(c.unit), c.space) << std::hex << int(c.unit);
        EXPECT_EQ(sv::IsPunctuationUnit(c.unit), c.punctuation) << std::hex << int(c.unit);
    }
}

TEST(SVCharacterClass, ProcessLocaleDoesNotMatter) {
    const SVScopedLocale locale("C.UTF-8");
    EXPECT_TRUE(sv::IsWhiteSpaceUnit(0x00A0));
    EXPECT_FALSE(sv::IsPunctuationUnit(0x00E9));
    EXPECT_FALSE(sv::IsWhiteSpaceUnit(0x1C));
}
