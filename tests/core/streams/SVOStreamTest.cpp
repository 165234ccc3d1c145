/*
 * Compares the bytes that SVOStream leaves with layouts written by hand as hex, from single values
 * up to nested object blocks. The layouts are the ones SVIStream reads, so a change to an expected
 * string here needs a matching change in the reader. The later tests run the same writes through a
 * stream made directly over an SVMemObject and through one made over an SVMemStreamIMP, and both
 * must leave the same bytes, size and position. A block class that counts its writes shows that an
 * overridden Write is still called.
 */
#include "core/streams/SVOStream.h"

#include "StreamBytes.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVMemStreamIMP.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/strings/SVString.h"

#include <gtest/gtest.h>

#include <functional>

using streamtest::Block;
using streamtest::Hex;
using streamtest::Written;

namespace {

// One int, so its stored block is 8 bytes: a count of 4 and the value.
class IntObject : public SVStreamObject {
public:
    explicit IntObject(int v = 0) : value(v) {}
    void Read(SVIStream& stream) override { stream.ReadInt(value); }
    void Write(SVOStream& stream) const override { stream.WriteInt(value); }
    int value;
};

// 36 characters long, which gives the count 00 00 00 24 in the expected bytes.
const char kUUIDText[] = "00112233-4455-6677-8899-aabbccddeeff";

struct GoldenCase {
    const char* what;
    std::function<void(SVOStream&)> write;
    // Compared as text with the result of Written, so it needs the same form: upper-case pairs
    // with one space between them.
    std::string bytes;
};

} // namespace

// Every value kind against its layout, written out by hand.
TEST(SVOStream, WritesTheStoredLayoutOfEveryValueKind) {
    // An identifier is stored as a string, a count and its text, not as 16 raw bytes.
    const std::string uuidHex = "00 00 00 24 " + streamtest::HexOfText(kUUIDText);
    // A long is its low 32 bits, highest byte first, then four bytes that repeat bit 7 of the
    // lowest byte: 0x80 is followed by FF bytes, while -256, which ends in 00, is followed by
    // zeros although it is negative. Doubles, 64-bit ints and UTF-16 units are stored lowest byte
    // first, unlike the other numbers. The UTF-16 count is in bytes, so three units give 6. A
    // rectangle is stored as two corners: 10 + 30 = 40 is 28 in hex, and 20 + 40 = 60 is 3C.
    const GoldenCase cases[] = {
        {"char", [](SVOStream& s) { s.WriteChar('A'); }, "41"},
        {"short -2", [](SVOStream& s) { s.WriteShort(-2); }, "FF FE"},
        {"int 1", [](SVOStream& s) { s.WriteInt(1); }, "00 00 00 01"},
        {"int big-endian", [](SVOStream& s) { s.WriteInt(0x12345678); }, "12 34 56 78"},
        {"int -2", [](SVOStream& s) { s.WriteInt(-2); }, "FF FF FF FE"},
        {"unsigned", [](SVOStream& s) { s.WriteUInt(0xA5A5A5A5u); }, "A5 A5 A5 A5"},
        {"bool true", [](SVOStream& s) { s.WriteBool(true); }, "00 01"},
        {"bool false", [](SVOStream& s) { s.WriteBool(false); }, "00 00"},
        {"long 0x80", [](SVOStream& s) { s.WriteLong(0x80); }, "00 00 00 80 FF FF FF FF"},
        {"long 0x7F", [](SVOStream& s) { s.WriteLong(0x7F); }, "00 00 00 7F 00 00 00 00"},
        {"long -256 (low byte bit 7 clear)", [](SVOStream& s) { s.WriteLong(-256); }, "FF FF FF 00 00 00 00 00"},
        {"double 1.0 little-endian", [](SVOStream& s) { s.WriteDouble(1.0); }, "00 00 00 00 00 00 F0 3F"},
        {"double -2.5", [](SVOStream& s) { s.WriteDouble(-2.5); }, "00 00 00 00 00 00 04 C0"},
        {"int64 little-endian", [](SVOStream& s) { s.WriteInt64(0x0102030405060708LL); }, "08 07 06 05 04 03 02 01"},
        {"empty string", [](SVOStream& s) { s.WriteString(""); }, "00 00 00 00"},
        {"string ab", [](SVOStream& s) { s.WriteString("ab"); }, "00 00 00 02 61 62"},
        {"SVString", [](SVOStream& s) { s.WriteSVString(SVString("abc")); }, "00 00 00 03 61 62 63"},
        {"C string", [](SVOStream& s) { s.WriteCString("x"); }, "00 00 00 01 78"},
        {"null C string", [](SVOStream& s) { s.WriteCString(nullptr); }, "00 00 00 00"},
        {"UTF-16 units little-endian", [](SVOStream& s) { s.WriteUTF16String(u"a\u00e9\u20ac"); }, "00 00 00 06 61 00 E9 00 AC 20"},
        {"string vector", [](SVOStream& s) { s.WriteStringVector({"a", "", "bc"}); },
         "00 00 00 03 00 00 00 01 61 00 00 00 00 00 00 00 02 62 63"},
        {"SVString vector", [](SVOStream& s) { s.WriteSVStringVector({SVString("x")}); }, "00 00 00 01 00 00 00 01 78"},
        {"UUID list", [](SVOStream& s) { s.WriteUUIDList({SVUUID(kUUIDText)}); }, "00 00 00 01 " + uuidHex},
        {"offset", [](SVOStream& s) { s.WriteOffset({1, -1}); }, "00 00 00 01 FF FF FF FF"},
        {"point", [](SVOStream& s) { s.WritePoint({2, 3}); }, "00 00 00 02 00 00 00 03"},
        {"dimension", [](SVOStream& s) { s.WriteDimension({4, 5}); }, "00 00 00 04 00 00 00 05"},
        {"rect as corners", [](SVOStream& s) { s.WriteRect({10, 20, 30, 40}); },
         "00 00 00 0A 00 00 00 14 00 00 00 28 00 00 00 3C"},
        {"range without its flag", [](SVOStream& s) { s.WriteRange({5, 9, true}); }, "00 00 00 05 00 00 00 09"},
        {"object block", [](SVOStream& s) { s.WriteObject(IntObject(7)); }, "00 00 00 04 00 00 00 07"},
        {"empty object", [](SVOStream& s) { s.WriteObject(SVNullStreamObject()); }, "00 00 00 00"},
        {"raw bytes", [](SVOStream& s) { s.WriteBytes("\x01\x02", 2); }, "01 02"},
        {"no bytes", [](SVOStream& s) { s.WriteBytes("\x01", 0); }, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Written(c.write), c.bytes) << c.what;
}

// The blocks are added as b, a, c and come out as a, b, c, so the bytes do not depend on the order
// of insertion. An entry is its name as a string, then the block's size and bytes; the empty block
// "c" is written with a size of 0.
TEST(SVOStream, BlobMapsAreWrittenInNameOrder) {
    SVBlobMap blobs;
    blobs["b"] = std::make_unique<SVMemObject>(Block("01"));
    blobs["a"] = std::make_unique<SVMemObject>(Block("02 03"));
    blobs["c"] = std::make_unique<SVMemObject>();
    EXPECT_EQ(Written([&](SVOStream& s) { s.WriteBlobMap(blobs); }),
              "00 00 00 03 00 00 00 01 61 00 00 00 02 02 03 00 00 00 01 62 00 00 00 01 01 00 00 00 01 63 00 00 00 00");
}

TEST(SVOStream, NestedObjectsGetTheirExactByteCounts) {
    struct Outer : SVStreamObject {
        void Read(SVIStream&) override {}
        void Write(SVOStream& s) const override {
            s.WriteShort(1);
            s.WriteObject(IntObject(2));
            s.WriteObject(SVNullStreamObject());
        }
    };
    // The outer count 0x0E is 14: 2 bytes for the short, 8 for the IntObject with its own count,
    // and 4 for the count of the empty object. Inner counts are part of what the outer one
    // measures.
    EXPECT_EQ(Written([](SVOStream& s) { s.WriteObject(Outer()); }),
              "00 00 00 0E 00 01 00 00 00 04 00 00 00 02 00 00 00 00");
}

TEST(SVOStream, StreamContentsCarryTheInputSize) {
    SVMemObject input = Block("01 02 03");
    SVIStream in(input);
    EXPECT_EQ(Written([&](SVOStream& s) { s.WriteStreamContents(in); }), "00 00 00 03 01 02 03");

    // An input that cannot give all of its bytes any more is refused before anything is written.
    SVMemObject output;
    SVOStream out(output);
    // The stored count is the input's whole size, 3, but from position 1 only 2 bytes can follow.
    // The check comes before the count is written, so the output stays empty.
    in.SetPosition(1);
    EXPECT_THROW(out.WriteStreamContents(in), SVException);
    EXPECT_EQ(output.GetSize(), 0);
}

TEST(SVOStream, ConstructionAndRewindEmptyTheStorage) {
    SVMemObject block = Block("01 02 03");
    SVMemStreamIMP storage(&block);
    // Making the stream drops the three bytes that the block held, also when it is reached through
    // a storage object.
    SVOStream stream(&storage);
    EXPECT_EQ(stream.GetSize(), 0);
    stream.WriteInt(5);
    // Going back overwrites and does not insert or cut off: the int is 00 00 00 05, and 'x', 78 in
    // hex, replaces its third byte. The size stays 4 and the position becomes 3, so the stream is
    // not at its end.
    stream.SetPosition(2);
    stream.WriteChar('x');
    EXPECT_EQ(Hex(block), "00 00 78 05");
    EXPECT_FALSE(stream.IsAtEnd());
    // Empties the data and goes back to position 0, but the stream keeps the same storage object.
    stream.RewindForOlderFormat();
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_EQ(stream.GetImp(), &storage);
}

// The stored long keeps 32 bits: wider values are a programming error caught in debug builds.
TEST(SVOStreamDeathTest, LongsWiderThan32BitsAreRefusedInDebugBuilds) {
    // In this style GoogleTest runs the test program anew for the statement that should die, in
    // place of continuing from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SVMemObject block;
    SVOStream out(block);
    // With NDEBUG defined the macro just runs the statement and expects no death. The shift needs
    // a long of 64 bits.
    EXPECT_DEBUG_DEATH(out.WriteLong(1L << 40), "");
}

namespace {

// A block of a derived class: every write it is given goes through its own Write.
class CountingBlock : public SVMemObject {
public:
    using SVMemObject::SVMemObject;
    // Counts calls, not bytes, and then stores the data as the base class does.
    void Write(const void* buffer, int count) override {
        ++writes;
        SVMemObject::Write(buffer, count);
    }
    int writes = 0;
};

struct WriteCase {
    const char* what;
    int room;
    // Also gets the block itself, because one case writes bytes that it takes from that block.
    std::function<void(SVOStream&, SVMemObject&)> write;
};

// The bytes, size and position a writer leaves in a block of the given room.
std::string Outcome(const SVMemObject& block) {
    // Bytes, size and position in one text, so a mismatch in any of them shows up in a single
    // comparison.
    return Hex(block) + " | size " + std::to_string(block.GetSize()) + " at " + std::to_string(block.GetPosition());
}

} // namespace

// A stream made for a memory block writes what fits in the block's room itself: the same bytes,
// size and position as the stream over a storage the caller made for that block, inside the room,
// across its end and over bytes already written.
TEST(SVOStream, WritesIntoAMemoryBlockAsThroughItsStorage) {
    // 510 bytes in all: ten strings of 4 + 8 bytes and thirty of 4 + 9. That is far beyond the
    // rooms of 1 and 64 bytes it is used with.
    const auto text = [](SVOStream& s, SVMemObject&) {
        for (int i = 0; i < 40; ++i)
            s.WriteString("speech " + std::to_string(i));
    };
    const WriteCase cases[] = {
        {"small values inside the room", 256,
         [](SVOStream& s, SVMemObject&) {
             // The seven values take 1 + 2 + 4 + 2 + 8 + 8 + 8 = 33 bytes, so the room of 256 is
             // never filled.
             s.WriteChar('a');
             s.WriteShort(-3);
             s.WriteInt(0x01020304);
             s.WriteBool(true);
             s.WriteLong(0x80);
             s.WriteDouble(0.5);
             s.WriteInt64(-7);
         }},
        {"many strings past a room of one byte", 1, text},
        {"many strings past a room of 64 bytes", 64, text},
        {"nested objects across the end of the room", 10,
         [](SVOStream& s, SVMemObject&) {
             // The room of 10 ends in the middle of the first inner int, which takes bytes 8 to
             // 11. The outer content is six blocks of 8 bytes and a string of 4 + 24, so the count
             // at the very start must come out as 76 although the data has long outgrown the room.
             struct Outer : SVStreamObject {
                 void Read(SVIStream&) override {}
                 void Write(SVOStream& s) const override {
                     for (int i = 0; i < 6; ++i)
                         s.WriteObject(IntObject(i));
                     s.WriteString("tail of the outer object");
                 }
             };
             s.WriteObject(Outer());
             s.WriteObject(SVNullStreamObject());
         }},
        {"a write over bytes already written", 32,
         [](SVOStream& s, SVMemObject&) {
             for (int i = 0; i < 6; ++i)
                 s.WriteInt(i);
             // Goes back to the second int and overwrites its first two bytes, so 00 00 00 01
             // becomes 7F 7F 00 01.
             s.SetPosition(4);
             s.WriteShort(0x7F7F);
             // Without this step the 'z' would land at position 6, inside the second int; at the
             // end it makes the size 25.
             s.SetPosition(s.GetSize());
             s.WriteChar('z');
         }},
        {"the block's own bytes, in the room and past it", 16,
         [](SVOStream& s, SVMemObject& block) {
             // The source of the following writes lies in the block being written. The size goes
             // from 4 to 8 to 14, inside the room of 16, and the last write doubles it to 28. That
             // one has to make the block larger while its source is the block's own data, so the
             // bytes must survive a move of the storage.
             s.WriteInt(0x0A0B0C0D);
             s.WriteBytes(block.GetData(), 4);
             s.WriteBytes(block.GetData() + 2, 6);
             s.WriteBytes(block.GetData(), block.GetSize());
         }},
    };
    for (const auto& c : cases) {
        SVMemObject direct(c.room, 0);
        {
            // The inner scope ends the stream before the block is compared, and the same is done
            // for the second block below.
            SVOStream stream(direct);
            c.write(stream, direct);
        }
        SVMemObject stored(c.room, 0);
        {
            SVMemStreamIMP storage(&stored);
            SVOStream stream(&storage);
            c.write(stream, stored);
        }
        EXPECT_EQ(Outcome(direct), Outcome(stored)) << c.what;
        // Two empty blocks would compare equal, so this makes sure that the case has written
        // something.
        EXPECT_GT(direct.GetSize(), 0) << c.what;
    }
}

// A block of a derived class is written through its own Write, as its storage writes it.
TEST(SVOStream, ABlockOfADerivedClassIsWrittenThroughItsOwnWrite) {
    CountingBlock block(256, 0);
    {
        SVOStream stream(block);
        stream.WriteInt(1);
        stream.WriteObject(IntObject(2));
    }
    EXPECT_EQ(Hex(block), "00 00 00 01 00 00 00 04 00 00 00 02");
    // Three ints are stored but four writes are expected. The number depends on how WriteObject
    // splits its work into writes, so a change there changes it too.
    EXPECT_EQ(block.writes, 4);
}
