/*
 * Checks how SVIStream turns stored bytes back into values, using bytes written as hex text and
 * bytes written through SVOStream. The tests lay a stream over an SVMemObject and read in the
 * stored order, because the data carries no type marks and a read starts where the one before it
 * stopped. Three outcomes are kept apart: a value that is there, no data at all, which leaves the
 * target alone, and damaged data, which raises an SVException. Object blocks add a limit of their
 * own, which nested reads may not pass. The version and the legacy encoding set on the stream
 * change how longs and strings are read.
 */
#include "core/streams/SVIStream.h"

#include "StreamBytes.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/text/SVLegacyEncoding.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/strings/SVString.h"

#include <gtest/gtest.h>

#include <unicode/ucnv.h>

#include <cmath>
#include <functional>
#include <limits>

using streamtest::Block;
using streamtest::Hex;
using streamtest::IsCorrupted;

namespace {

// True only for an SVException whose text is exactly "Corrupted file" and whose code is 0. A read
// that returns normally gives false, and so does an SVException with another text or code; an
// exception of an unrelated type is not caught here and goes on to the test.
bool ReadIsCorrupted(const std::function<void()>& read) {
    try {
        read();
    } catch (const SVException& e) {
        return std::string(e.what()) == "Corrupted file" && e.GetCode() == 0;
    }
    return false;
}

// Reads as many ints as it was told to, whatever its block holds, so a test can make it ask for
// less or more than is stored. The number of ints is not written, so the reader must be built with
// it.
class IntsObject : public SVStreamObject {
public:
    explicit IntsObject(int n) : wanted(n) {}
    void Read(SVIStream& stream) override {
        // 99 marks a slot that no read has filled, since an int read with no data left keeps its
        // target.
        values.assign(static_cast<std::size_t>(wanted), 99);
        for (int& v : values)
            stream.ReadInt(v);
    }
    void Write(SVOStream& stream) const override {
        for (int v : values)
            stream.WriteInt(v);
    }
    int wanted;
    // Empty until Read runs, so an empty vector after ReadObject shows that Read was not called.
    std::vector<int> values;
};

// The starting text lets a test see whether a failed read touched the target.
class StringObject : public SVStreamObject {
public:
    void Read(SVIStream& stream) override { stream.ReadString(text); }
    void Write(SVOStream& stream) const override { stream.WriteString(text); }
    std::string text = "before";
};

} // namespace

TEST(SVIStream, ReadsBackEveryValueKind) {
    SVMemObject block;
    {
        SVOStream out(block);
        // 0x80 is stored as 00 00 00 80 followed by four FF bytes, so a reader that joined all
        // eight bytes into one number would not get 0x80 back. The sign of -5 has to come from the
        // first four bytes.
        out.WriteChar('A').WriteShort(-2).WriteInt(-7).WriteBool(true).WriteLong(0x80).WriteLong(-5);
        out.WriteDouble(-2.5).WriteInt64(std::numeric_limits<std::int64_t>::min()).WriteString("ab");
        // The empty string in the middle is stored as a count of 0 and must come back as an item
        // of its own.
        out.WriteUTF16String(u"a\u20ac").WriteSVString(SVString("sv")).WriteStringVector({"x", "", "yz"});
        out.WriteUUIDList({SVUUID::Repeated('c')}).WriteRect({10, 20, 30, 40}).WriteRange({3, 8, true});
        // The unsigned 0xFFFFFFFE has the same four bytes as the int -2, which is why the last
        // ReadInt below is expected to give -2.
        out.WriteOffset({-1, 2}).WritePoint({3, 4}).WriteDimension({5, 6}).WriteUInt(0xFFFFFFFEu);
    }
    SVIStream in(block);
    char c = 0;
    short s = 0;
    int i = 0;
    bool b = false;
    long l1 = 0;
    long l2 = 0;
    double d = 0;
    std::int64_t i64 = 0;
    std::string str;
    std::u16string units;
    SVString svs;
    std::vector<std::string> strings{"kept"};
    std::list<SVUUID> ids;
    SVGenericRect<int> rect;
    // Starts with its flag true and is expected to end with it false: a stored range has only its
    // two numbers, and reading one clears the flag.
    SVGenericRange<int> range(0, 0, true);
    SVGenericOffset<int> offset;
    SVGenericPoint<int> point;
    SVGenericDimension<int> dimension;
    int u = 0;
    in.ReadChar(c).ReadShort(s).ReadInt(i).ReadBool(b).ReadLong(l1).ReadLong(l2).ReadDouble(d).ReadInt64(i64);
    in.ReadString(str).ReadUTF16String(units).ReadSVString(svs).ReadStringVector(strings).ReadUUIDList(ids);
    in.ReadRect(rect).ReadRange(range).ReadOffset(offset).ReadPoint(point).ReadDimension(dimension).ReadInt(u);
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, -7);
    EXPECT_TRUE(b);
    EXPECT_EQ(l1, 0x80);
    EXPECT_EQ(l2, -5);
    EXPECT_EQ(d, -2.5);
    EXPECT_EQ(i64, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(str, "ab");
    EXPECT_EQ(units, u"a\u20ac");
    EXPECT_EQ(svs.str(), "sv");
    EXPECT_EQ(strings, (std::vector<std::string>{"kept", "x", "", "yz"})); // appended
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids.front(), SVUUID::Repeated('c'));
    EXPECT_EQ(rect, (SVGenericRect<int>{10, 20, 30, 40}));
    EXPECT_EQ(range, (SVGenericRange<int>{3, 8, false}));
    EXPECT_EQ(offset, (SVGenericOffset<int>{-1, 2}));
    EXPECT_EQ(point, (SVGenericPoint<int>{3, 4}));
    EXPECT_EQ(dimension, (SVGenericDimension<int>{5, 6}));
    EXPECT_EQ(u, -2);
    // Ending exactly at the last byte shows that the reads together took as many bytes as the
    // writes made.
    EXPECT_TRUE(in.IsAtEnd());
    EXPECT_FALSE(in.CanRead());
}

TEST(SVIStream, DecodesStoredFormsWrittenByHand) {
    // Two bytes for the bool, eight for the long and eight for the double. The double is stored
    // lowest byte first, so the bytes end in F0 3F and stand for 0x3FF0000000000000, which is 1.0.
    SVMemObject block = Block("00 05 00 00 00 80 FF FF FF FF 00 00 00 00 00 00 F0 3F");
    SVIStream in(block);
    bool flag = false;
    long value = 0;
    double d = 0;
    in.ReadBool(flag).ReadLong(value).ReadDouble(d);
    EXPECT_TRUE(flag); // any non-zero short is true
    EXPECT_EQ(value, 0x80);
    EXPECT_EQ(d, 1.0);
}

TEST(SVIStream, OlderStreamVersionsReadLongsAsFourBytes) {
    SVMemObject block = Block("FF FF FF FE 00 00 00 07");
    SVIStream in(block);
    // Must be set before the longs are read. At the default version the first ReadLong would take
    // all eight bytes, and b would stay 0 because nothing was left for it.
    in.SetVersion(9);
    long a = 0;
    long b = 0;
    in.ReadLong(a).ReadLong(b);
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, 7);
}

// Having no bytes left is not damage: the reads return without an exception and the targets keep
// their defaults. A value that has begun but is cut short is an error instead, as the table of
// corrupt cases below shows.
TEST(SVIStream, ReadingFromNoDataLeavesEveryTargetUnchanged) {
    SVMemObject empty;
    SVIStream in(empty);
    int i = 5;
    short s = 6;
    char c = 'q';
    bool b = true;
    double d = 1.5;
    long l = 9;
    std::string str = "keep";
    std::u16string units = u"keep";
    SVString svs("keep");
    SVGenericRange<int> range(1, 2, true);
    // Had ReadObject called Read here, values would hold one 99; it stays empty because there is
    // no block to read.
    IntsObject object(1);
    in.ReadInt(i).ReadShort(s).ReadChar(c).ReadBool(b).ReadDouble(d).ReadLong(l).ReadString(str);
    in.ReadUTF16String(units).ReadSVString(svs).ReadRange(range).ReadObject(object);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(s, 6);
    EXPECT_EQ(c, 'q');
    EXPECT_TRUE(b);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(l, 9);
    EXPECT_EQ(str, "keep");
    EXPECT_EQ(units, u"keep");
    EXPECT_EQ(svs.str(), "keep");
    EXPECT_EQ(range, (SVGenericRange<int>{1, 2, true}));
    EXPECT_TRUE(object.values.empty());
}

TEST(SVIStream, StringCounts) {
    {
        // A negative count leaves the string; an empty stored string empties it.
        SVMemObject block = Block("FF FF FF FF 00 00 00 00");
        // The counts are -1 and then 0, and neither is followed by text, so the second read starts
        // right after the first count.
        SVIStream in(block);
        std::string text = "old";
        in.ReadString(text);
        EXPECT_EQ(text, "old");
        in.ReadString(text);
        EXPECT_EQ(text, "");
    }
    {
        // SVString keeps its value for 0 as well.
        SVMemObject block = Block("00 00 00 00 FF FF FF FF");
        // Here 0 comes first and then -1. Both leave the text alone but still use up their four
        // bytes, so the stream ends at its end.
        SVIStream in(block);
        SVString text("old");
        in.ReadSVString(text).ReadSVString(text);
        EXPECT_EQ(text.str(), "old");
        EXPECT_TRUE(in.IsAtEnd());
    }
}

// Every length is checked against the bytes left, not the whole size; the target keeps its
// value and the stream stands just after the count.
TEST(SVIStream, LengthsLargerThanTheBytesLeftAreCorrupt) {
    struct Case {
        const char* what;
        std::string bytes;
        // Makes its own target, as only the error matters here; what happens to a target is
        // checked in the next test.
        std::function<void(SVIStream&)> read;
    };
    // Some cases rest on arithmetic. In the second, the empty string takes 4 of the 10 bytes, so
    // the count 6 is below the whole size but above the 2 bytes that follow it. A UTF-16 count is
    // in bytes, so 3 cannot be whole units. Two strings need at least 8 bytes for their counts and
    // only 4 are left; this has to be seen from the vector's count, because a string read at the
    // end of the data raises nothing.
    const Case cases[] = {
        {"string count 5 in 4 bytes", "00 00 00 05", [](SVIStream& s) { std::string t; s.ReadString(t); }},
        {"string count below size but past the bytes left", "00 00 00 00 00 00 00 06 61 62",
         [](SVIStream& s) { std::string t; s.ReadString(t); s.ReadString(t); }},
        {"SVString", "00 00 00 03 61 62", [](SVIStream& s) { SVString t; s.ReadSVString(t); }},
        {"UTF-16 odd count", "00 00 00 03 61 00 62", [](SVIStream& s) { std::u16string t; s.ReadUTF16String(t); }},
        {"UTF-16 negative count", "FF FF FF FE 61 00", [](SVIStream& s) { std::u16string t; s.ReadUTF16String(t); }},
        {"UTF-16 too long", "00 00 00 04 61 00", [](SVIStream& s) { std::u16string t; s.ReadUTF16String(t); }},
        {"embedded stream too long", "00 00 00 09 01 02",
         [](SVIStream& s) { SVMemObject m; SVOStream o(m); s.ReadEmbeddedStream(o); }},
        {"embedded stream negative", "FF FF FF F0 01 02",
         [](SVIStream& s) { SVMemObject m; SVOStream o(m); s.ReadEmbeddedStream(o); }},
        {"string vector count past the data", "00 00 00 02 00 00 00 00",
         [](SVIStream& s) { std::vector<std::string> v; s.ReadStringVector(v); }},
        {"string vector negative", "80 00 00 00", [](SVIStream& s) { std::vector<std::string> v; s.ReadStringVector(v); }},
        {"SVString vector huge", "7F FF FF FF 00 00 00 00", [](SVIStream& s) { std::vector<SVString> v; s.ReadSVStringVector(v); }},
        {"UUID list shorter than 40 bytes an item", "00 00 00 01 00 00 00 00",
         [](SVIStream& s) { std::list<SVUUID> v; s.ReadUUIDList(v); }},
        {"blob map huge", "7F FF FF FF 00 00 00 00 00 00 00 00", [](SVIStream& s) { SVBlobMap m; s.ReadBlobMap(m); }},
        {"blob block negative", "00 00 00 01 00 00 00 01 61 FF FF FF FF", [](SVIStream& s) { SVBlobMap m; s.ReadBlobMap(m); }},
        {"blob block too long", "00 00 00 01 00 00 00 01 61 00 00 00 05 01", [](SVIStream& s) { SVBlobMap m; s.ReadBlobMap(m); }},
        {"object count below -1", "FF FF FF FE 00 00", [](SVIStream& s) { IntsObject o(1); s.ReadObject(o); }},
        {"object count past the data", "00 00 00 08 00 00 00 01", [](SVIStream& s) { IntsObject o(1); s.ReadObject(o); }},
        {"int cut short", "00 00", [](SVIStream& s) { int v = 0; s.ReadInt(v); }},
        {"double cut short", "00 00 00 00 00", [](SVIStream& s) { double v = 0; s.ReadDouble(v); }},
        {"raw bytes past the data", "01 02", [](SVIStream& s) { char b[3]; s.ReadBytes(b, 3); }},
        // A pair or a rectangle is one value: cut between its parts it is damaged.
        {"size cut after the width", "00 00 00 78", [](SVIStream& s) { SVGenericDimension<int> v; s.ReadDimension(v); }},
        {"point cut inside y", "00 00 00 01 00 00", [](SVIStream& s) { SVGenericPoint<int> v; s.ReadPoint(v); }},
        {"offset cut after x", "00 00 00 01", [](SVIStream& s) { SVGenericOffset<int> v; s.ReadOffset(v); }},
        {"range cut after the start", "00 00 00 01", [](SVIStream& s) { SVGenericRange<int> v; s.ReadRange(v); }},
        {"rectangle cut after three corners", "00 00 00 01 00 00 00 02 00 00 00 03",
         [](SVIStream& s) { SVGenericRect<int> v; s.ReadRect(v); }},
    };
    for (const auto& c : cases) {
        // A new block and stream for each case, so the place where one failed read stopped cannot
        // affect the next.
        SVMemObject block = Block(c.bytes);
        SVIStream in(block);
        EXPECT_TRUE(ReadIsCorrupted([&] { c.read(in); })) << c.what;
    }
}

TEST(SVIStream, AFailedReadKeepsItsTargetAndStandsAfterTheCount) {
    SVMemObject block = Block("00 00 00 05 61 62");
    SVIStream in(block);
    std::string text = "kept";
    EXPECT_TRUE(ReadIsCorrupted([&] { in.ReadString(text); }));
    EXPECT_EQ(text, "kept");
    // The four bytes of the count are used up, but the two letters after it are not.
    EXPECT_EQ(in.GetPosition(), 4);

    // Three strings need at least 12 bytes and 5 follow the count. The first string is complete
    // and is itself "a", so a reader that appended items before checking the count would leave two
    // of them in the vector.
    SVMemObject list = Block("00 00 00 03 00 00 00 01 61");
    SVIStream listIn(list);
    std::vector<std::string> values{"a"};
    EXPECT_TRUE(ReadIsCorrupted([&] { listIn.ReadStringVector(values); }));
    EXPECT_EQ(values, std::vector<std::string>{"a"});

    // Only the width, 0x78 or 120, is stored. The size must stay 5 by 6 and not become 120 by 6,
    // so both parts have to be read before either is handed over.
    SVMemObject half = Block("00 00 00 78");
    SVIStream halfIn(half);
    SVGenericDimension<int> size(5, 6);
    EXPECT_TRUE(IsCorrupted([&] { halfIn.ReadDimension(size); }));
    EXPECT_EQ(size, SVGenericDimension<int>(5, 6));
}

// An object is stored as a four-byte count followed by that many bytes. After a successful
// ReadObject the stream stands behind the block, however much of it the object took.
TEST(SVIStream, ObjectBlocks) {
    {
        // A reader that takes less than its block is moved past the block.
        SVMemObject block = Block("00 00 00 04 00 00 00 07 00 00 00 09");
        SVIStream in(block);
        SVNullStreamObject nothing;
        in.ReadObject(nothing);
        // 4 bytes of count and 4 of content, though the object read nothing.
        EXPECT_EQ(in.GetPosition(), 8);
        int next = 0;
        in.ReadInt(next);
        EXPECT_EQ(next, 9);
    }
    {
        // -1 is an absent object: 4 bytes, the object as constructed.
        SVMemObject block = Block("FF FF FF FF 00 00 00 02");
        SVIStream in(block);
        IntsObject object(1);
        in.ReadObject(object);
        EXPECT_TRUE(object.values.empty());
        EXPECT_EQ(in.GetPosition(), 4);
    }
    {
        // A reader that wants more than its block finds no data at the block's end, and what
        // follows the block is read by the caller, not by the object.
        SVMemObject block = Block("00 00 00 04 00 00 00 07 00 00 00 09");
        SVIStream in(block);
        // Asks for three ints from a block that holds one. Without the block's limit the second
        // read would take the 9 that belongs to the caller.
        IntsObject object(3);
        in.ReadObject(object);
        EXPECT_EQ(object.values, (std::vector<int>{7, 99, 99}));
        int next = 0;
        in.ReadInt(next);
        EXPECT_EQ(next, 9);
    }
}

TEST(SVIStream, NoReadPassesTheEndOfItsBlock) {
    // The block holds 6 bytes: a string count of 4 with two bytes inside the block is corrupt,
    // even though the data after the block could fill it.
    SVMemObject block = Block("00 00 00 06 00 00 00 04 61 62 63 64 65 66");
    SVIStream in(block);
    StringObject object;
    // The string's count uses 4 of the 6 bytes, which leaves 61 62 inside the block against a
    // count of 4.
    EXPECT_TRUE(ReadIsCorrupted([&] { in.ReadObject(object); }));
    EXPECT_EQ(object.text, "before");

    // Raw bytes stop at the block's end too.
    struct RawObject : SVStreamObject {
        // Four bytes do follow the count in the data, but only two of them belong to the block.
        void Read(SVIStream& s) override { s.ReadBytes(bytes, 4); }
        void Write(SVOStream&) const override {}
        char bytes[4] = {};
    } raw;
    SVMemObject rawBlock = Block("00 00 00 02 01 02 03 04");
    SVIStream rawIn(rawBlock);
    EXPECT_TRUE(ReadIsCorrupted([&] { rawIn.ReadObject(raw); }));

    // An inner block may not claim more than its outer block holds.
    struct Outer : SVStreamObject {
        void Read(SVIStream& s) override { s.ReadObject(inner); }
        void Write(SVOStream&) const override {}
        IntsObject inner{1};
    } outer;
    // The inner count of 8 would fit in the data, which has 8 bytes after it. The outer block ends
    // 4 bytes after the inner count, so the claim is refused.
    SVMemObject nested = Block("00 00 00 08 00 00 00 08 00 00 00 01 00 00 00 02");
    SVIStream nestedIn(nested);
    EXPECT_TRUE(ReadIsCorrupted([&] { nestedIn.ReadObject(outer); }));
}

TEST(SVIStream, TheEndLimitIsRestoredAfterAFailedObject) {
    // The block holds nothing but a string count of 9, so the read fails at position 8, the
    // block's very end. If the block's limit stayed in force after the exception, no bytes would
    // seem to be left and the int 2 could not be read.
    SVMemObject block = Block("00 00 00 04 00 00 00 09 00 00 00 02");
    SVIStream in(block);
    StringObject object;
    EXPECT_TRUE(ReadIsCorrupted([&] { in.ReadObject(object); }));
    EXPECT_EQ(in.GetPosition(), 8);
    EXPECT_EQ(in.GetBytesLeft(), 4); // only the data's end limits reading now
    int value = 0;
    in.ReadInt(value);
    EXPECT_EQ(value, 2);
}

TEST(SVIStream, EmbeddedStreamsAndCopies) {
    SVMemObject block = Block("00 00 00 03 01 02 03 AA");
    SVIStream in(block);
    // The FF is gone from the expected result because making an output stream over a block empties
    // it first.
    SVMemObject target = Block("FF");
    SVOStream out(target);
    out.WriteChar('\x10');
    // The count of 3 says how much to take but is not copied: the three bytes land behind the 10
    // already written, and the AA after them stays unread.
    in.ReadEmbeddedStream(out);
    EXPECT_EQ(Hex(target), "10 01 02 03");
    EXPECT_EQ(in.GetPosition(), 7);

    SVMemObject all;
    SVOStream allOut(all);
    // Copies from the first byte although the stream stands at 7, so the count and the bytes
    // already read are in the result too.
    in.CopyAllTo(allOut);
    EXPECT_EQ(Hex(all), "00 00 00 03 01 02 03 AA");

    // Copies larger than one piece.
    std::string big(3000, 'z');
    SVMemObject bigBlock = streamtest::BlockOfText(big);
    SVIStream bigIn(bigBlock);
    SVMemObject copy;
    SVOStream copyOut(copy);
    bigIn.CopyTo(copyOut, 2500);
    EXPECT_EQ(copy.GetSize(), 2500);
    // 500 of the 3000 bytes are left after the first copy, so 501 is one too many.
    EXPECT_TRUE(ReadIsCorrupted([&] { bigIn.CopyTo(copyOut, 501); }));
}

TEST(SVIStream, BlobMapsReplaceBlocksOfTheSameName) {
    // Two blocks, both named "a": the first holds 01, the second 02 03, and the later one wins.
    SVMemObject block = Block("00 00 00 02 00 00 00 01 61 00 00 00 01 01 00 00 00 01 61 00 00 00 02 02 03");
    SVIStream in(block);
    SVBlobMap blobs;
    // A block that was in the map before the read and is not named in the data. It stays, so the
    // size of 2 counts "z" and a single "a".
    blobs["z"] = std::make_unique<SVMemObject>();
    in.ReadBlobMap(blobs);
    ASSERT_EQ(blobs.size(), 2u);
    EXPECT_EQ(Hex(*blobs["a"]), "02 03");
}

TEST(SVIStream, UUIDListsParseTheirText) {
    SVMemObject block;
    {
        SVOStream out(block);
        // The layout of a UUID list made by hand: a count, then strings of 36 characters. The
        // second has the right length but is no identifier, so it passes the length check and
        // fails only when its text is parsed.
        out.WriteInt(2).WriteString(SVUUID::Repeated('a').ToString()).WriteString(std::string(36, 'x'));
    }
    SVIStream in(block);
    std::list<SVUUID> ids;
    in.ReadUUIDList(ids);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids.front(), SVUUID::Repeated('a'));
    EXPECT_NE(ids.back(), SVUUID::Nil()); // text that does not parse gives a new identifier
}

TEST(SVIStream, LegacyEncodingsConvertStringsOfOlderVersions) {
    // Three strings: 8E B0, 80 81 and 8E. The byte 8E comes twice, to be converted at version 9
    // and left alone at version 13.
    SVMemObject block = Block("00 00 00 02 8E B0 00 00 00 02 80 81 00 00 00 01 8E");
    SVIStream in(block);
    in.SetVersion(9);
    in.SetLegacyEncoding(kLegacyEncodingMacRoman);
    std::string mac;
    in.ReadString(mac);
    // Converted text is UTF-8, so it can be longer than the stored count: these two bytes become
    // five.
    EXPECT_EQ(mac, "\u00e9\u221e");
    in.SetLegacyEncoding(kLegacyEncodingWindows1252);
    std::string windows;
    in.ReadString(windows);
    // 80 is the euro sign in Windows-1252, while 81 has no character there and becomes U+25AF, a
    // hollow box.
    EXPECT_EQ(windows, "\u20ac\u25af");
    // At the current version the bytes stay as stored.
    in.SetVersion(13);
    // The Windows encoding is still set, so it is the version alone that switches the conversion
    // off.
    std::string raw;
    in.ReadString(raw);
    EXPECT_EQ(raw, "\x8e");
}

// The fixed tables agree with ICU's converters wherever those define the byte.
TEST(SVIStream, LegacyTablesMatchTheCharsets) {
    struct Charset {
        int encoding;
        const char* name;
    };
    for (const Charset& charset : {Charset{kLegacyEncodingWindows1252, "windows-1252"}, Charset{kLegacyEncodingMacRoman, "macos-0_2-10.2"}}) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(charset.name, &status);
        // Stops the test if ICU does not know the charset, as the converter is used right below.
        ASSERT_TRUE(U_SUCCESS(status)) << charset.name;
        for (int byte = 0; byte < 256; ++byte) {
            const char in = static_cast<char>(byte);
            UChar out[4] = {};
            // ICU functions return at once when they are given a failed status, so an error left
            // over from one byte would turn the following calls into no-ops.
            status = U_ZERO_ERROR;
            ucnv_toUChars(converter, out, 4, &in, 1, &status);
            const char16_t ours = ConvertLegacyChar(static_cast<unsigned char>(byte), charset.encoding);
            // Windows-1252 gives these five byte values no character. They are checked against
            // U+25AF and not against what ICU returns.
            const bool undefinedInWindows = charset.encoding == kLegacyEncodingWindows1252 &&
                                            (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D);
            if (undefinedInWindows)
                EXPECT_EQ(ours, 0x25AF) << byte;
            else
                EXPECT_EQ(ours, out[0]) << charset.name << " byte " << byte;
        }
        ucnv_close(converter);
    }
    // With no legacy encoding the byte's own value comes back as the character.
    EXPECT_EQ(ConvertLegacyChar(0xE9, kLegacyEncodingNone), 0xE9);
}
