#include "core/streams/data/SVStructuredStream.h"

#include "core/streams/StreamBytes.h"
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

#include <gtest/gtest.h>

using streamtest::Block;
using streamtest::IsCorrupted;
using streamtest::Written;

namespace {

// Two sections: tag 0 an int, tag 1 a string.
class Sections : public SVStructuredStream {
public:
    explicit Sections(int version = 2) { SetStructureVersion(version); }

    std::list<ReadFunctor> GetReadFunctors() override {
        std::list<ReadFunctor> readers;
        readers.emplace_back(0, [this](SVIStream& s) { s.ReadInt(number); });
        readers.emplace_back(1, [this](SVIStream& s) { s.ReadString(text); });
        for (int extra = 0; extra < extraReads; ++extra)
            readers.emplace_back(0, [this](SVIStream& s) { s.ReadInt(more); });
        return readers;
    }
    std::list<WriteFunctor> GetWriteFunctors() const override {
        std::list<WriteFunctor> writers;
        if (withSections) {
            writers.emplace_back(0, [this](SVOStream& s) { s.WriteInt(number); });
            writers.emplace_back(1, [this](SVOStream& s) { s.WriteString(text); });
        }
        return writers;
    }

    bool withSections = true;
    int extraReads = 0;
    int number = 0;
    int more = 0;
    std::string text;
};

class OneInt : public SVStructuredStream {
public:
    OneInt() { SetStructureVersion(2); }
    std::list<WriteFunctor> GetWriteFunctors() const override { return {{0, [](SVOStream& s) { s.WriteInt(7); }}}; }
};

} // namespace

TEST(SVStructuredStream, WritesVersionTotalAndTaggedSections) {
    Sections empty;
    empty.withSections = false;
    EXPECT_EQ(Written([&](SVOStream& s) { empty.Write(s); }), "00 00 00 02 00 00 00 00");
    EXPECT_EQ(Written([](SVOStream& s) { OneInt().Write(s); }), "00 00 00 02 00 00 00 0C 00 00 00 00 00 00 00 04 00 00 00 07");
    Sections two;
    two.number = -1;
    two.text = "hi";
    EXPECT_EQ(Written([&](SVOStream& s) { two.Write(s); }),
              "00 00 00 02 00 00 00 1A 00 00 00 00 00 00 00 04 FF FF FF FF 00 00 00 01 00 00 00 06 00 00 00 02 68 69");
}

TEST(SVStructuredStream, ReadsKnownSectionsAndSkipsTheRest) {
    // Tag 5 (100 bytes, no reader), then tag 0 with 12 bytes of which the reader takes 4, then tag 1.
    std::string hex = "00 00 00 02 00 00 00 8D 00 00 00 05 00 00 00 64";
    for (int i = 0; i < 100; ++i)
        hex += " EE";
    hex += " 00 00 00 00 00 00 00 0C 00 00 00 2A 00 00 00 63 00 00 00 63";
    hex += " 00 00 00 01 00 00 00 05 00 00 00 01 7A";
    hex += " 00 00 00 09"; // after the object
    SVMemObject block = Block(hex);
    SVIStream in(block);
    Sections read;
    read.Read(in);
    EXPECT_EQ(read.number, 42);
    EXPECT_EQ(read.text, "z");
    int after = 0;
    in.ReadInt(after);
    EXPECT_EQ(after, 9);
}

TEST(SVStructuredStream, AnotherStructureVersionIsNotRead) {
    SVMemObject block = Block("00 00 00 01 00 00 00 0C 00 00 00 00 00 00 00 04 00 00 00 07");
    SVIStream in(block);
    Sections read;
    read.number = 3;
    read.Read(in);
    EXPECT_EQ(read.number, 3);
    EXPECT_EQ(in.GetPosition(), 0);

    SVMemObject empty;
    SVIStream emptyIn(empty);
    Sections zero(0);
    zero.Read(emptyIn);
    EXPECT_EQ(zero.number, 0);
}

// A section reader cannot run into the next section; the stream always resumes at the section end.
TEST(SVStructuredStream, SectionReadersStayInsideTheirSection) {
    // Tag 0 holds two bytes only; two readers for tag 0 find no more data; tag 1 reads normally.
    SVMemObject block = Block("00 00 00 02 00 00 00 17 00 00 00 00 00 00 00 02 AB CD "
                              "00 00 00 01 00 00 00 05 00 00 00 01 79");
    SVIStream in(block);
    Sections read;
    read.extraReads = 1;
    EXPECT_TRUE(IsCorrupted([&] { read.Read(in); })); // an int cut short by its section

    SVMemObject wholeInts = Block("00 00 00 02 00 00 00 19 00 00 00 00 00 00 00 04 00 00 00 05 "
                                  "00 00 00 01 00 00 00 05 00 00 00 01 79");
    SVIStream wholeIn(wholeInts);
    Sections twice;
    twice.extraReads = 1;
    twice.more = -9;
    twice.Read(wholeIn);
    EXPECT_EQ(twice.number, 5);
    EXPECT_EQ(twice.more, -9); // the second reader of tag 0 found its section used up
    EXPECT_EQ(twice.text, "y");
}

TEST(SVStructuredStream, BadCountsAreCorruptAndNeverLoop) {
    const char* bad[] = {
        "00 00 00 02 00 00 00 10 00 00 00 05 FF FF FF F8 00 00 00 00 00 00 00 00", // section count -8
        "00 00 00 02 7F FF FF FF 00 00 00 00 00 00 00 00",                         // total past the data
        "00 00 00 02 FF FF FF FE",                                                 // negative total
        "00 00 00 02 00 00 00 0C 00 00 00 00 00 00 00 08 00 00 00 01",             // section past the total
        "00 00 00 02 00 00 00 06 00 00 00 00 00 00",                               // header cut by the total
    };
    for (const char* hex : bad) {
        SVMemObject block = Block(hex);
        SVIStream in(block);
        Sections read;
        EXPECT_TRUE(IsCorrupted([&] { read.Read(in); })) << hex;
    }
    // A version with nothing after it reads nothing.
    SVMemObject truncated = Block("00 00 00 02");
    SVIStream in(truncated);
    Sections read;
    read.Read(in);
    EXPECT_EQ(read.number, 0);
}
