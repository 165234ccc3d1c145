/*
 * Checks how stream objects and named values are laid out in bytes and read back. An object
 * written through WriteObject is preceded by its length in bytes, which bounds what its Read may
 * take, whereas a direct call to Write gives the contents alone. Named values carry a name in the
 * code only, so writer and reader must go through the same types in the same order.
 */
#include "core/streams/objects/SVStreamObject.h"

#include "core/streams/StreamBytes.h"
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNameObject.h"
#include "core/streams/objects/SVNamedValue.h"

#include <gtest/gtest.h>

#include <cstdint>

using streamtest::Block;
using streamtest::Written;

TEST(SVStreamObject, NewObjectsAreUnversionedAtTheCurrentEncoding) {
    SVNullStreamObject object;
    EXPECT_EQ(object.GetStructureVersion(), -1);
    EXPECT_EQ(object.GetStreamVersion(), 13);
    EXPECT_EQ(object.GetLegacyEncoding(), 0);
    object.SetLegacyEncoding(-2);
    EXPECT_EQ(object.GetLegacyEncoding(), -2); // widened with its sign
    object.SetStructureVersion(4);
    SVNullStreamObject copy = object;
    EXPECT_EQ(copy.GetStructureVersion(), 4);
}

TEST(SVStreamObject, NullObjectIsAnEmptyBlock) {
    EXPECT_EQ(Written([](SVOStream& s) { s.WriteObject(SVNullStreamObject()); }), "00 00 00 00");
    SVMemObject block = Block("00 00 00 00 00 00 00 01");
    SVIStream in(block);
    SVNullStreamObject object;
    in.ReadObject(object);
    // The length of 0 ends the object, so the integer behind it stays unread.
    EXPECT_EQ(in.GetPosition(), 4);
}

TEST(SVNameObject, IsStoredAsOneString) {
    EXPECT_EQ(Written([](SVOStream& s) { SVNameObject("Abc").Write(s); }), "00 00 00 03 41 62 63");
    // The block of 5 bytes holds a string length of 1 and x; the four bytes after it belong to
    // whatever comes next, which leaves the position at 4 + 5 = 9.
    SVMemObject block = Block("00 00 00 05 00 00 00 01 78 00 00 00 00");
    SVIStream in(block);
    SVNameObject object("old");
    in.ReadObject(object);
    EXPECT_EQ(object.GetName(), "x");
    EXPECT_EQ(in.GetPosition(), 9);
}

TEST(SVNameObject, ComparesNamesIgnoringCase) {
    const SVNameObject lower("dialogue");
    const SVNameObject upper("DIALOGUE");
    const SVNameObject action("Action");
    EXPECT_TRUE(SVNameObject::IsEqualIgnoringCase(lower, upper));
    // Names that differ only in case must be neither less nor greater than each other, or a
    // container ordered this way would keep both.
    EXPECT_FALSE(SVNameObject::IsLessIgnoringCase(lower, upper));
    EXPECT_FALSE(SVNameObject::IsLessIgnoringCase(upper, lower));
    EXPECT_TRUE(SVNameObject::IsLessIgnoringCase(action, lower));
    EXPECT_FALSE(SVNameObject::IsEqualIgnoringCase(action, lower));
}

TEST(SVNamedValue, NamesAreNotStored) {
    const int size = 2;
    EXPECT_EQ(Written([&](SVOStream& s) { WriteNamedValue(s, SVNamedValue(size, "VectorSize")); }), "00 00 00 02");
    const std::uint64_t one = 1;
    EXPECT_EQ(Written([&](SVOStream& s) { WriteNamedValue(s, SVNamedValue(one, "Key")); }), "00 00 00 00 00 00 00 01");
    const unsigned long long big = 0x0102030405060708ULL;
    EXPECT_EQ(Written([&](SVOStream& s) { WriteNamedValue(s, SVNamedValue(big, "Key")); }), "01 02 03 04 05 06 07 08");
    const SVUUID id("00112233-4455-6677-8899-aabbccddeeff");
    // An id is stored as its text with a length in front: 0x24 is 36 characters.
    EXPECT_EQ(Written([&](SVOStream& s) { WriteNamedValue(s, SVNamedValue(id, "ID")); }),
              "00 00 00 24 " + streamtest::HexOfText("00112233-4455-6677-8899-aabbccddeeff"));
    const SVNameObject name("a");
    // A name object gets an object block, 4 + 1 = 5 bytes long, around its string.
    EXPECT_EQ(Written([&](SVOStream& s) { WriteNamedValue(s, SVNamedValue(name, "Name")); }), "00 00 00 05 00 00 00 01 61");
}

TEST(SVNamedValue, ReadsBackAndKeepsDefaultsWithoutData) {
    SVMemObject block;
    {
        SVOStream out(block);
        const int i = -3;
        const double d = 0.25;
        const std::string text = "hi";
        const SVUUID id = SVUUID::Repeated('7');
        // The two 32-bit halves differ and the top bit is set, so swapped halves or a lost half
        // would show.
        const std::uint64_t u = 0xFEDCBA9876543210ULL;
        WriteNamedValue(out, SVNamedValue(i, "I"));
        WriteNamedValue(out, SVNamedValue(d, "D"));
        WriteNamedValue(out, SVNamedValue(text, "T"));
        WriteNamedValue(out, SVNamedValue(id, "U"));
        WriteNamedValue(out, SVNamedValue(u, "L"));
    }
    SVIStream in(block);
    int i = 0;
    double d = 0;
    std::string text;
    SVUUID id = SVUUID::Nil();
    std::uint64_t u = 0;
    int missing = 42;
    ReadNamedValue(in, SVNamedValue(i, "I"));
    ReadNamedValue(in, SVNamedValue(d, "D"));
    ReadNamedValue(in, SVNamedValue(text, "T"));
    ReadNamedValue(in, SVNamedValue(id, "U"));
    ReadNamedValue(in, SVNamedValue(u, "L"));
    // The five stored values are used up, so this read finds no data and leaves 42 in place.
    ReadNamedValue(in, SVNamedValue(missing, "M"));
    EXPECT_EQ(i, -3);
    EXPECT_EQ(d, 0.25);
    EXPECT_EQ(text, "hi");
    EXPECT_EQ(id, SVUUID::Repeated('7'));
    EXPECT_EQ(u, 0xFEDCBA9876543210ULL);
    EXPECT_EQ(missing, 42);
}

TEST(SVNamedValue, A64BitValueCutByItsBlockIsCorrupt) {
    struct Holder : SVStreamObject {
        void Read(SVIStream& s) override { ReadNamedValue(s, SVNamedValue(value, "V")); }
        void Write(SVOStream&) const override {}
        std::uint64_t value = 5;
    } holder;
    // The block holds four of the eight bytes needed. Four more follow it, but the read must not
    // cross the block's end to fetch them, and the value stays 5.
    SVMemObject block = Block("00 00 00 04 00 00 00 01 00 00 00 02");
    SVIStream in(block);
    EXPECT_THROW(in.ReadObject(holder), SVException);
    EXPECT_EQ(holder.value, 5u);
}
