/*
 * Checks a string class that holds bytes and converts them to and from numbers, UTF-16, Mac OS
 * Roman and Pascal forms with a leading count byte. Lengths, positions and ranges count bytes, not
 * characters; a range excludes its end, and -1 as the end means the end of the text. Many cases
 * place a two-byte UTF-8 character where a cut or a word boundary could split it. XML strings need
 * a shared manager, which one test installs and removes again.
 */
#include "core/strings/SVString.h"

#include "core/kernel/SVException.h"
#include "core/strings/SVXMLStringMgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Replaces the platform transcoder with one that copies ASCII and turns other units into '?'. It
// counts its calls so that a test can see that SVString went through it.
class FakeXMLStringMgr : public SVXMLStringMgr {
public:
    std::string GetString(const std::string&) override { return std::string(); }
    std::string Transcode(const char16_t* xmlText) override {
        std::string text;
        // The input must not be null and must end with a zero unit, since nothing else stops the
        // loop.
        for (; *xmlText; ++xmlText)
            text.push_back(*xmlText < 0x80 ? static_cast<char>(*xmlText) : '?');
        ++calls;
        return text;
    }
    int calls = 0;
};

// Capitalize changes the string in place, so this works on a local string and returns it for use
// within one expression.
SVString Capitalized(const char* text) {
    SVString value(text);
    value.Capitalize();
    return value;
}

} // namespace

TEST(SVString, Construction) {
    EXPECT_EQ(SVString(255, true).str(), "FF");
    EXPECT_EQ(SVString(-1, false).str(), "-1");
    // In hexadecimal a negative number shows its 32-bit two's complement pattern, without a minus
    // sign.
    EXPECT_EQ(SVString(-1, true).str(), "FFFFFFFF");
    EXPECT_EQ(SVString(4294967295u, false).str(), "4294967295");
    EXPECT_EQ(SVString(48879u, true).str(), "BEEF");
    EXPECT_EQ(SVString('x', 3).str(), "xxx");
    EXPECT_EQ(SVString("abcdef", 3).str(), "abc");
    EXPECT_EQ(SVString(static_cast<const char*>(nullptr)).GetLength(), 0);
    EXPECT_EQ(sv::IntToString(-42, false), "-42");

    // The count 3 takes "abc" and leaves out 'd'. The count byte itself stays in the result, so
    // four bytes are held.
    const unsigned char pascal[] = {3, 'a', 'b', 'c', 'd'};
    EXPECT_EQ(SVString::FromPascalBytes(pascal, sizeof pascal).str(), std::string("\x03" "abc"));
    // The count claims 9 bytes, but the given size stops the read after the 2 that exist.
    const unsigned char shortPascal[] = {9, 'a'};
    EXPECT_EQ(SVString::FromPascalBytes(shortPascal, sizeof shortPascal).GetLength(), 2);
}

TEST(SVString, XMLStringsGoThroughThePlatformManager) {
    EXPECT_THROW(SVString(u"x"), SVException); // no manager installed yet
    auto manager = std::make_unique<FakeXMLStringMgr>();
    // Ownership moves into the singleton on the next line, so a plain pointer is kept to read the
    // call count. It is not used after Reset.
    FakeXMLStringMgr* fake = manager.get();
    SVAbstractSingleton<SVXMLStringMgr>::GetInstance(std::move(manager));
    EXPECT_EQ(SVString(u"Scene").str(), "Scene");
    EXPECT_EQ(fake->calls, 1);
    // Removes the fake again; the check for an exception above relies on starting without a
    // manager.
    SVAbstractSingleton<SVXMLStringMgr>::Reset();
}

TEST(SVString, PlatformStringsAreMacRoman) {
    const SVString fromPlatform(std::u16string(u"Caf\u00E9 \u2020"));
    // Each character becomes a single byte here, so é is 8E and not the UTF-8 pair C3 A9.
    EXPECT_EQ(fromPlatform.str(), "Caf\x8E \xA0");
    EXPECT_EQ(fromPlatform.ToCFString(), u"Caf\u00E9 \u2020");
    EXPECT_EQ(SVString(std::u16string(u"\u65E5")).GetLength(), 1); // not in Mac OS Roman: one substitute byte
}

TEST(SVString, NumbersAndPascalForms) {
    EXPECT_EQ(SVString("12ab").ToInt(), 12);
    EXPECT_EQ(SVString("  -7").ToInt(), -7);
    EXPECT_EQ(SVString("").ToInt(), -1);
    EXPECT_EQ(SVString("x1").ToInt(), -1);
    EXPECT_EQ(SVString("99999999999").ToInt(), 2147483647);

    const SVString pascal = SVString(std::string(300, 'a')).ToPascalString();
    // The 300 letters are cut to 255, the most a count byte can express, and the count byte makes
    // 256.
    EXPECT_EQ(pascal.GetLength(), 256);
    EXPECT_EQ(static_cast<unsigned char>(pascal.c_str()[0]), 0xFF);
    // A cut at 255 bytes would split the é that spans bytes 254 and 255.
    EXPECT_EQ(SVString(std::string(254, 'a') + "\xC3\xA9").ToPascalString().GetLength(), 255);

    // The byte C8 is a count of 200. Taken as a signed char it would be -56, so this case needs
    // the count read as unsigned.
    const SVString held(std::string(1, '\xC8') + std::string(200, 'z'));
    EXPECT_EQ(held.PascalText().str(), std::string(200, 'z'));
    // A count past the held bytes takes only what is there.
    EXPECT_EQ(SVString(std::string("\xC8" "abc")).PascalText().str(), "abc");
    EXPECT_TRUE(SVString().PascalText().IsEmpty());
}

TEST(SVString, CaseOfRanges) {
    // A space or hyphen starts a new word but an apostrophe does not, and the rest of each word is
    // lowered. In "3rd" the digit holds the first place, so the "r" stays small.
    EXPECT_EQ(Capitalized("don't stop").str(), "Don't Stop");
    EXPECT_EQ(Capitalized("mARY-ann o'NEIL 3rd").str(), "Mary-Ann O'neil 3rd");
    // Bytes of a multi-byte character belong to the word: no capital after "é".
    EXPECT_EQ(Capitalized("\xC3\xA9lodie \xC3\xA9RIC").str(), "\xC3\xA9lodie \xC3\xA9ric");

    SVString partial("hello world");
    partial.Capitalize(6, -1);
    EXPECT_EQ(partial.str(), "hello World");
    partial.ToUpperRange(0, 2);
    EXPECT_EQ(partial.str(), "HEllo World");
    // A start below 0 and an end past the text are clamped, so this covers the whole string.
    partial.ToLowerRange(-4, 99);
    EXPECT_EQ(partial.str(), "hello world");

    EXPECT_TRUE(SVString("ABC").IsUpperRange());
    // The space is not a capital, so it makes the whole range fail.
    EXPECT_FALSE(SVString("AB C").IsUpperRange());
    EXPECT_TRUE(SVString("abc").IsLowerRange());
    EXPECT_TRUE(SVString("xAbc").IsCapitalized(1, -1));
    EXPECT_FALSE(SVString("ABc").IsCapitalized());
    EXPECT_TRUE(SVString("x").IsUpperRange(1, 1)); // an empty range
    EXPECT_TRUE(SVString("ANN").EqualsIgnoreCase("ann"));
    EXPECT_EQ(SVString("b").CompareIgnoreCase("A"), 1);
}

TEST(SVString, Editing) {
    SVString text("Hello World");
    EXPECT_EQ(text.Find("World", 0), 6);
    EXPECT_EQ(text.Find(text, 0), 0);
    EXPECT_EQ(text.Find("o", 5), 7);
    EXPECT_EQ(text.Find("", 3), 3);
    EXPECT_EQ(text.Find("H", 12), -1); // beyond the end
    EXPECT_EQ(text.FindLast("o"), 7);
    // An empty search text is found last at the very end, position 11.
    EXPECT_EQ(text.FindLast(""), 11);
    EXPECT_EQ(text.FindLast("z"), -1);

    text.Replace("There", 6, -1);
    EXPECT_EQ(text.str(), "Hello There");
    text.Insert(",", 5);
    EXPECT_EQ(text.str(), "Hello, There");
    // The end is excluded, so only the comma at position 5 goes.
    text.Erase(5, 6);
    EXPECT_EQ(text.str(), "Hello There");
    text.Insert("!", 500); // clamped to the end
    EXPECT_EQ(text.str(), "Hello There!");
    text.Erase(20, 30);
    EXPECT_EQ(text.str(), "Hello There!");
    EXPECT_STREQ(text.CharAt(6), "There!");
    EXPECT_STREQ(text.CharAt(99), "");

    // The string holds five bytes, but the substring ends at the embedded zero byte.
    EXPECT_EQ(sv::SubString(SVString(std::string("ab\0cd", 5)), 0, -1).str(), "ab");
    EXPECT_EQ(sv::SubString(SVString("abcdef"), 2, 4).str(), "cd");
    EXPECT_EQ(sv::SubString(SVString("abc"), 5, 9).str(), "");

    SVString padded("\t x");
    padded.TrimLeft();
    EXPECT_EQ(padded.str(), "x");
    SVString tail("x\r");
    tail.TrimRight();
    EXPECT_EQ(tail.str(), "x");
    SVString blanks(" \t\r ");
    blanks.TrimRight();
    EXPECT_TRUE(blanks.IsEmpty());
}

TEST(SVString, Format) {
    SVString value("old");
    value.Format("%s-%d", "scene", 12);
    EXPECT_EQ(value.str(), "scene-12");
    value.Format("%2000d", 7);
    EXPECT_EQ(value.GetLength(), 999);
    value.Format("%s", "");
    EXPECT_EQ(value.GetLength(), 999); // nothing formatted: unchanged
    // The cut at 999 bytes would split the é that spans bytes 998 and 999.
    value.Format("%s\xC3\xA9tait", std::string(998, 'a').c_str());
    EXPECT_EQ(value.GetLength(), 998);
}

TEST(SVString, AccentsQuotesAndWords) {
    // The literal is split before the last "e" because a hexadecimal escape takes every hex digit
    // that follows it.
    SVString dessert("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e");
    dessert.StripAccents();
    EXPECT_EQ(dessert.str(), "Creme brulee");
    SVString quoted("\"Hi\"");
    // The same plain quote becomes an opening mark before the word and a closing mark after it.
    quoted.MakeSmartQuotes();
    EXPECT_EQ(quoted.str(), "\xE2\x80\x9CHi\xE2\x80\x9D");

    struct Case {
        const char* text;
        int position;
        bool dots;
        std::pair<int, int> expected;
    };
    // Each pair is a start and an excluded end in bytes. Position 5 in "hello world" touches the
    // end of "hello" and selects it, while 6 selects "world". With dots set, a dot belongs to the
    // word, so "U.S.A." is found whole instead of just "S". Where no word touches the position,
    // the range is empty, as in {6, 6}.
    const Case cases[] = {
        {"hello world", 8, false, {6, 11}},
        {"hello world", 0, false, {0, 5}},
        {"hello world", 5, false, {0, 5}},
        {"hello world", 6, false, {6, 11}},
        {"see U.S.A. now", 7, false, {6, 7}},
        {"see U.S.A. now", 7, true, {4, 10}},
        {"end.  ", 6, false, {6, 6}},
        {"", 3, false, {0, 0}},
        {"caf\xC3\xA9 au", 2, false, {0, 5}},
        {"x \xC3\xA9t\xC3\xA9", 4, false, {2, 7}},
        {"abc", 50, false, {0, 3}}, // a position past the end is the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(SVString(c.text).GetWordBounds(c.position, c.dots), c.expected) << c.text << " @" << c.position;
}
