/*
 * Checks that a byte view over existing memory decodes like a memory block holding the same bytes,
 * and that the view refuses changes. One block is filled through an output stream, then each
 * prefix of it goes through the same decoder twice, once copied into a fresh block and once in
 * place. The two text descriptions are compared, so values, positions and failures must all agree.
 */
#include "core/streams/SVByteViewStreamIMP.h"

#include "core/kernel/SVException.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVString.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Everything a stream decodes from the bytes, in one description: the values, where each read
// left the stream, and how the read ended.
std::string DecodeAll(SVIStream& in)
{
    // Declared outside the try so that whatever was decoded before a cut stays in the description,
    // ahead of the failure text.
    std::ostringstream out;
    try {
        char c = 0;
        short s = 0;
        int i = 0;
        bool b = false;
        double d = 0;
        std::int64_t i64 = 0;
        std::string str;
        std::u16string units;
        SVString svs;
        std::vector<std::string> strings;
        std::list<SVUUID> ids;
        in.ReadChar(c);
        out << int(c) << '@' << in.GetPosition() << ' ';
        in.ReadShort(s).ReadInt(i).ReadBool(b);
        out << s << ',' << i << ',' << b << '@' << in.GetPosition() << ' ';
        in.ReadDouble(d).ReadInt64(i64);
        out << d << ',' << i64 << '@' << in.GetPosition() << ' ';
        in.ReadString(str).ReadUTF16String(units).ReadSVString(svs);
        out << str << ',' << units.size() << ',' << svs.str() << '@' << in.GetPosition() << ' ';
        {
            // The bound is relative to the current position and lifts when this inner scope ends,
            // so the reads after it run without it.
            const SVIStream::ScopedEndLimit limit(in, in.GetPosition() + 9);
            in.ReadStringVector(strings);
            out << strings.size() << '@' << in.GetPosition() << ' ' << in.GetBytesLeft() << ' ';
        }
        in.ReadStringVector(strings).ReadUUIDList(ids);
        out << strings.size() << ',' << ids.size() << '@' << in.GetPosition() << ' ';
        in.SetPosition(in.GetSize() + 5);
        out << "end@" << in.GetPosition() << ' ' << in.IsAtEnd() << in.CanRead();
        in.Rewind();
        in.ReadInt(i);
        out << " again " << i;
    } catch (const SVException& e) {
        out << "threw " << e.what() << '@' << in.GetPosition();
    }
    return out.str();
}

} // namespace

// Every prefix of a block of every value kind reads through the view over its bytes as through
// the block itself: the same values, positions, limits and the same failure where it is cut.
TEST(SVByteViewStreamIMP, ReadsEveryPrefixAsTheMemoryBlockDoes)
{
    // The views point into this block's memory, so it has to outlive them and stay unwritten
    // during the loop.
    SVMemObject whole;
    {
        SVOStream out(whole);
        out.WriteChar('A').WriteShort(-2).WriteInt(-7).WriteBool(true).WriteDouble(-2.5).WriteInt64(-9);
        out.WriteString("ab").WriteUTF16String(u"a\u20ac").WriteSVString(SVString("sv"));
        out.WriteStringVector({"x", "", "yz"}).WriteStringVector({"q"}).WriteUUIDList({SVUUID::Repeated('c')});
    }
    // Size 0 gives empty input, and the last round gives the complete, uncut block.
    for (int size = 0; size <= whole.GetSize(); ++size) {
        SVMemObject block;
        block.Write(whole.GetData(), size);
        SVIStream fromBlock(block);
        const std::string expected = DecodeAll(fromBlock);

        SVByteViewStreamIMP view(whole.GetData(), size);
        SVIStream fromView(&view);
        EXPECT_EQ(DecodeAll(fromView), expected) << "prefix of " << size << " bytes";
    }
}

TEST(SVByteViewStreamIMP, RefusesWritesAndNegativePositions)
{
    const unsigned char bytes[] = {1, 2, 3};
    SVByteViewStreamIMP view(bytes, 3);
    EXPECT_THROW(view.Write(bytes, 1), std::logic_error);
    EXPECT_THROW(view.SetSize(1), std::logic_error);
    EXPECT_THROW(view.SetPosition(-1), std::out_of_range);
    EXPECT_EQ(view.GetSize(), 3);
    // A null pointer makes an empty view whatever length comes with it: the size is 0, not 4, and
    // reading yields 0 bytes.
    SVByteViewStreamIMP none(nullptr, 4);
    unsigned char into = 0;
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_EQ(none.Read(&into, 1), 0);
}
