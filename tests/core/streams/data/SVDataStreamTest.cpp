#include "core/streams/data/SVIDataStream.h"
#include "core/streams/data/SVODataStream.h"

#include "core/streams/StreamBytes.h"
#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/streams/SVFileStream.h"
#include "core/streams/objects/SVNameObject.h"

#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <functional>

using streamtest::Block;
using streamtest::IsCorrupted;
using streamtest::Hex;

namespace {

class Versioned : public SVStreamObject {
public:
    Versioned(int version, int v) : value(v) { SetStructureVersion(version); }
    void Read(SVIStream& s) override { s.ReadInt(value); }
    void Write(SVOStream& s) const override { s.WriteInt(value); }
    int value;
};

// An object holding another object: nested blocks are records of the data file as well.
class Holder : public SVStreamObject {
public:
    Holder() { SetStructureVersion(7); }
    void Read(SVIStream& s) override { s.ReadObject(inner); }
    void Write(SVOStream& s) const override { s.WriteObject(inner); }
    Versioned inner{2, 0};
};

} // namespace

TEST(SVODataStream, WritesTheHeaderAndChainsVersionedRecords) {
    SVMemObject block;
    {
        SVODataStream out(block);
    }
    EXPECT_EQ(Hex(block), "A5 A5 A5 A5 FF FF FF FF");
    {
        SVODataStream out(block);
        out.WriteObject(Versioned(3, 1));
        out.WriteObject(Versioned(-1, 2)); // outside the chain
        out.WriteObject(Versioned(5, 3));
    }
    EXPECT_EQ(Hex(block),
              "A5 A5 A5 A5 00 00 00 08 "
              "00 00 00 28 00 00 00 03 00 00 00 04 00 00 00 01 "
              "FF FF FF FF FF FF FF FF 00 00 00 04 00 00 00 02 "
              "FF FF FF FF 00 00 00 05 00 00 00 04 00 00 00 03");
    {
        SVODataStream out(block);
        out.RewindForOlderFormat();
    }
    EXPECT_EQ(Hex(block), "A5 99 99 99 FF FF FF FF");
}

TEST(SVIDataStream, ReadsRecordsInOrderOrByVersion) {
    SVMemObject block;
    {
        SVODataStream out(block);
        out.WriteObject(Versioned(3, 10));
        out.WriteObject(Versioned(-1, 20));
        out.WriteObject(Versioned(5, 30));
    }
    SVIDataStream in(block);
    EXPECT_TRUE(in.HasDataFileCode());
    EXPECT_FALSE(in.HasOlderFileCode());
    Versioned a(0, 0), b(0, 0), c(0, 0);
    in.ReadObject(a).ReadObject(b).ReadObject(c);
    EXPECT_EQ(a.value, 10);
    EXPECT_EQ(b.value, 20);
    EXPECT_EQ(c.value, 30);

    Versioned found(0, 0);
    EXPECT_TRUE(in.ReadRecord(found, 5));
    EXPECT_EQ(found.value, 30);
    Versioned missing(0, -4);
    EXPECT_FALSE(in.ReadRecord(missing, -1)); // unversioned records are not in the chain
    EXPECT_FALSE(in.ReadRecord(missing, 4));
    EXPECT_EQ(missing.value, -4);
}

TEST(SVIDataStream, NestedObjectsAreRecordsToo) {
    SVMemObject block;
    {
        SVODataStream out(block);
        Holder holder;
        holder.inner.value = 77;
        out.WriteObject(holder);
    }
    SVIDataStream in(block);
    Holder read;
    in.ReadObject(read);
    EXPECT_EQ(read.inner.value, 77);
    Versioned inner(0, 0);
    EXPECT_TRUE(in.ReadRecord(inner, 2));
    EXPECT_EQ(inner.value, 77);
}

TEST(SVIDataStream, FileCodes) {
    SVMemObject older;
    {
        SVODataStream out(older);
        out.RewindForOlderFormat();
    }
    SVIDataStream olderIn(older);
    EXPECT_TRUE(olderIn.HasDataFileCode());
    EXPECT_TRUE(olderIn.HasOlderFileCode());
    EXPECT_TRUE(olderIn.Open());

    SVMemObject foreign = Block("12 34 56 78 00 00 00 08");
    SVIDataStream foreignIn(foreign);
    EXPECT_FALSE(foreignIn.HasDataFileCode());
    EXPECT_FALSE(foreignIn.Open());
    EXPECT_EQ(foreignIn.GetPosition(), 8);

    SVMemObject tiny = Block("A5 A5");
    SVIDataStream tinyIn(tiny);
    EXPECT_FALSE(tinyIn.HasDataFileCode());
    EXPECT_FALSE(tinyIn.Open());
}

TEST(SVIDataStream, AcceptsDataBehindA128BytePrefix) {
    SVMemObject file;
    {
        SVODataStream out(file);
        out.WriteObject(Versioned(3, 11));
        out.WriteObject(Versioned(5, 22));
    }
    SVMemObject prefixed = Block(std::string(128 * 2, '7'));
    prefixed.SetPosition(prefixed.GetSize());
    prefixed.Write(file.GetData(), file.GetSize());

    SVIDataStream in(prefixed);
    EXPECT_FALSE(in.HasDataFileCode());
    ASSERT_TRUE(in.Open());
    EXPECT_EQ(in.GetPosition(), 136);
    Versioned first(0, 0);
    in.ReadObject(first);
    EXPECT_EQ(first.value, 11);
    // The stored offsets count from the end of the prefix.
    Versioned second(0, 0);
    EXPECT_TRUE(in.ReadRecord(second, 5));
    EXPECT_EQ(second.value, 22);
}

// A chain that loops, points backwards, into the header or past the data never loops and
// never reads outside the data.
TEST(SVIDataStream, BrokenChainsAreCorrupt) {
    const char* chains[] = {
        "A5 A5 A5 A5 00 00 00 08 00 00 00 08 00 00 00 03 00 00 00 00",  // record links to itself
        "A5 A5 A5 A5 00 00 00 14 FF FF FF FF 00 00 00 01 00 00 00 00 "
        "00 00 00 08 00 00 00 02 00 00 00 00",                          // second links back to the first
        "A5 A5 A5 A5 00 00 00 04 FF FF FF FF 00 00 00 01 00 00 00 00",  // into the header
        "A5 A5 A5 A5 00 00 00 40 FF FF FF FF 00 00 00 01 00 00 00 00",  // past the data
        "A5 A5 A5 A5 80 00 00 00",                                      // negative
        "A5 A5 A5 A5 00 00 00 0A 00 00 00 00 00 00",                    // record header cut short
    };
    for (const char* chain : chains) {
        SVMemObject block = Block(chain);
        SVIDataStream in(block);
        Versioned target(0, 0);
        EXPECT_TRUE(IsCorrupted([&] { in.ReadRecord(target, 9); })) << chain;
    }
}

TEST(SVDataStreamFile, WritesAndReadsARealFile) {
    SVTempHome home;
    const SVFile file(SVFileSpec(home.Path("records.dat")));
    {
        SVFileStream stream(file, SVFileStream::kReplace);
        ASSERT_EQ(stream.GetOpenError(), 0);
        SVODataStream out(stream);
        for (int i = 0; i < 3000; ++i) // past several file windows
            out.WriteObject(Versioned(i % 2 ? 5 : -1, i));
        out.WriteObject(Versioned(9, -9));
        stream.Close();
    }
    SVFileStream stream(file, SVFileStream::kRead);
    SVIDataStream in(stream);
    EXPECT_TRUE(in.HasDataFileCode());
    Versioned first(0, 0);
    Versioned second(0, 0);
    in.ReadObject(first).ReadObject(second);
    EXPECT_EQ(first.value, 0);
    EXPECT_EQ(second.value, 1);
    Versioned last(0, 0);
    EXPECT_TRUE(in.ReadRecord(last, 9));
    EXPECT_EQ(last.value, -9);
}

TEST(SVDataStreamFile, ATruncatedFileIsCorrupt) {
    SVTempHome home;
    const SVFile file(SVFileSpec(home.Path("cut.dat")));
    {
        SVFileStream stream(file, SVFileStream::kReplace);
        SVODataStream out(stream);
        SVNameObject name(std::string(50, 'n'));
        name.SetStructureVersion(1);
        out.WriteObject(name);
        stream.SetSize(40);
        stream.Close();
    }
    SVFileStream stream(file, SVFileStream::kRead);
    SVIDataStream in(stream);
    SVNameObject name;
    EXPECT_TRUE(IsCorrupted([&] { in.ReadRecord(name, 1); }));
    EXPECT_EQ(name.GetName(), "");
}
