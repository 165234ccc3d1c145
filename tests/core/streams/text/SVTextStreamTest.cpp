/*
 * Checks reading and writing numbers, words and lines as plain text, over memory blocks and a real
 * file. The reader has to look ahead to find where an item ends and hands back what it did not
 * use, so the stream position tells where the next read starts. Several cases therefore check
 * positions as well as values, or mix number and line reads on one stream.
 */
#include "core/streams/text/SVITextStream.h"
#include "core/streams/text/SVOTextStream.h"

#include "core/streams/StreamBytes.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/streams/SVFileStream.h"
#include "core/strings/SVString.h"

#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <clocale>

using streamtest::BlockOfText;
using streamtest::Written;

TEST(SVITextStream, ReadsDecimalNumbers) {
    struct Case {
        const char* text;
        int value;
        int nextPosition;
    };
    const Case cases[] = {
        {"  -42x", -42, 5},     // the byte that ends the number is given back
        {"+7", 7, 2},           // the data ended: nothing to give back
        {"\t\r\n12 3", 12, 5},
        {"x12", -1, 0},         // not a number
        {"-x", -1, 1},
        {"99999999999", -1, 11}, // past 32 bits
        {"   ", -1, 3},
    };
    for (const auto& c : cases) {
        SVMemObject block = BlockOfText(c.text);
        SVITextStream in(block);
        // 1000 is none of the expected results, so a target left unset would show.
        int value = 1000;
        in.ReadInt(value);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(in.GetPosition(), c.nextPosition) << c.text;
    }
    // With no data at all the targets keep their values, unlike the case of blanks alone, which
    // gives -1.
    SVMemObject empty;
    SVITextStream in(empty);
    int untouched = 5;
    short shortValue = 3;
    in.ReadInt(untouched).ReadShort(shortValue);
    EXPECT_EQ(untouched, 5);
    EXPECT_EQ(shortValue, 3);
}

TEST(SVITextStream, NumbersIgnoreTheProcessLocale) {
    // The string is copied because the next setlocale call may overwrite what the returned pointer
    // refers to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C.UTF-8");
    // C2 A0 is a no-break space in UTF-8. The literal is split so that the 2 is not taken into the
    // escape \xa0.
    SVMemObject block = BlockOfText("1\xc2\xa0" "2");
    SVITextStream in(block);
    int a = 0;
    in.ReadInt(a);
    EXPECT_EQ(a, 1);
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(SVITextStream, WordsAppendToTheTarget) {
    SVMemObject block = BlockOfText("one two\nthree");
    SVITextStream in(block);
    SVString text;
    in.ReadSVString(text).ReadSVString(text);
    EXPECT_EQ(text.str(), "onetwo");
    char c = 0;
    in.ReadChar(c);
    EXPECT_EQ(c, '\n'); // the white space that ended the word was given back
}

TEST(SVITextStream, LinesSkipTheLineEndsThatFollow) {
    SVMemObject block = BlockOfText("a\r\n\r\nb");
    SVITextStream in(block);
    EXPECT_EQ(in.ReadLine(), "a");
    EXPECT_EQ(in.ReadLine(), "b");
    // An empty answer also comes at the end of the data, so IsAtEnd is needed to tell it from an
    // empty line.
    EXPECT_EQ(in.ReadLine(), "");
    EXPECT_TRUE(in.IsAtEnd());

    // Lines longer than one read-ahead piece.
    const std::string longLine(250, 'q');
    SVMemObject longBlock = BlockOfText(longLine + "\n" + longLine);
    SVITextStream longIn(longBlock);
    EXPECT_EQ(longIn.ReadLine(), longLine);
    EXPECT_EQ(longIn.GetPosition(), 251);
    EXPECT_EQ(longIn.ReadLine(), longLine);
}

TEST(SVOTextStream, WritesText) {
    using W = SVOTextStream;
    EXPECT_EQ(Written<W>([](SVOStream& s) { s.WriteInt(-7); }), "2D 37");
    EXPECT_EQ(Written<W>([](SVOStream& s) { s.WriteShort(12).WriteBool(true).WriteBool(false); }), "31 32 31 30");
    EXPECT_EQ(Written<W>([](SVOStream& s) { s.WriteString("ab").WriteSVString(SVString("c")).WriteCString("d"); }), "61 62 63 64");
    EXPECT_EQ(Written<W>([](SVOStream& s) { s.WriteChar('z'); }), "7A");
    EXPECT_EQ(Written<W>([](SVOStream& s) { static_cast<SVOTextStream&>(s).WriteLine("x", false); }), "78 0D");
    EXPECT_EQ(Written<W>([](SVOStream& s) { static_cast<SVOTextStream&>(s).WriteLine("x", true); }), "78 0D 0A");
}

TEST(SVTextStream, NumbersAndLinesRoundTrip) {
    SVMemObject block;
    {
        SVOTextStream out(block);
        // 2147483648 does not fit a 32-bit int, so the smallest value is built by subtraction.
        out.WriteInt(-2147483647 - 1);
        out.WriteChar(' ');
        out.WriteInt(2147483647);
        out.WriteLine("", true);
        out.WriteLine("second line", true);
    }
    SVITextStream in(block);
    int a = 0;
    int b = 0;
    in.ReadInt(a).ReadInt(b);
    EXPECT_EQ(a, -2147483647 - 1);
    EXPECT_EQ(b, 2147483647);
    // Reading b stopped at the line end, so this call takes the empty rest of that line, not the
    // second one.
    EXPECT_EQ(in.ReadLine(), "");
    EXPECT_EQ(in.ReadLine(), "second line");
}

TEST(SVTextStreamFile, LinesThroughARealFile) {
    SVTempHome home;
    const SVFile file(SVFileSpec(home.Path("list.txt")));
    {
        SVFileStream stream(file, SVFileStream::kReplace);
        SVOTextStream out(stream);
        out.WriteLine("## Core", true);
        out.WriteLine("first", false);
        out.WriteInt(42);
        out.WriteLine("", true);
        stream.Close();
    }
    SVFileStream stream(file, SVFileStream::kRead);
    SVITextStream in(stream);
    EXPECT_EQ(in.ReadLine(), "## Core");
    // This line ends in a carriage return alone; the 4 that follows must stay for ReadInt.
    EXPECT_EQ(in.ReadLine(), "first");
    int value = 0;
    in.ReadInt(value);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(in.ReadLine(), "");
    EXPECT_TRUE(in.IsAtEnd());
}
