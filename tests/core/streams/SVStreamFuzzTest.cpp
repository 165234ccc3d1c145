// Random and damaged bytes through every reader of the stream layer: each read either succeeds
// or raises "Corrupted file", never crashes, over-reads, allocates from an unchecked count or
// loops. Runs under the sanitizers with a fixed seed and a bounded number of inputs; a reader
// that loops is caught by the test runner's time limit.
#include "core/kernel/SVException.h"
#include "core/kernel/SVUUID.h"
#include "core/streams/data/SVIDataStream.h"
#include "core/streams/text/SVITextStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVNameObject.h"
#include "core/streams/data/SVODataStream.h"
#include "core/streams/text/SVOTextStream.h"
#include "core/streams/objects/SVSet.h"
#include "core/streams/objects/SVStreamObjectList.h"
#include "core/streams/objects/SVStreamObjectMap.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/streams/data/SVStructuredStream.h"
#include "core/strings/SVString.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Every input goes through all 17 readers, which makes 85,000 runs.
constexpr int kInputs = 5000;
// Limits the passes over one input, so that data read in tiny steps cannot take up the time of the
// whole test.
constexpr int kMaxReadsPerInput = 200;

// Sections holding values, containers and nested objects.
class Everything : public SVStructuredStream {
public:
    Everything() { SetStructureVersion(3); }

    // Pairs a section number with the function that reads that section. Numbers and field order
    // must match GetWriteFunctors, or the seeds would not read back. The functions capture this,
    // so the list must not outlive the object.
    std::list<ReadFunctor> GetReadFunctors() override {
        return {
            {0, [this](SVIStream& s) { s.ReadInt(number).ReadString(text).ReadDouble(real); }},
            {1, [this](SVIStream& s) { SVStreamObjectVector<SVNameObject>(names).Read(s); }},
            {2, [this](SVIStream& s) { s.ReadObject(set); }},
            {3, [this](SVIStream& s) { SVStreamObjectMap<SVUUID, unsigned long long>(data).Read(s); }},
            {4, [this](SVIStream& s) { s.ReadUUIDList(ids).ReadRect(rect); }},
        };
    }
    // The set is written as an object with its own byte count, while the vector and the map are
    // written straight into their section through temporary wrappers around the members.
    std::list<WriteFunctor> GetWriteFunctors() const override {
        return {
            {0, [this](SVOStream& s) { s.WriteInt(number).WriteString(text).WriteDouble(real); }},
            {1, [this](SVOStream& s) { SVStreamObjectVector<SVNameObject>(names).Write(s); }},
            {2, [this](SVOStream& s) { s.WriteObject(set); }},
            {3, [this](SVOStream& s) { SVStreamObjectMap<SVUUID, unsigned long long>(data).Write(s); }},
            {4, [this](SVOStream& s) { s.WriteUUIDList(ids).WriteRect(rect); }},
        };
    }

    // The starting values are also the seed's content: a default object is written with no further
    // setup except for the set.
    int number = 12;
    std::string text = "scene";
    double real = 2.5;
    std::vector<SVNameObject> names{SVNameObject("INT."), SVNameObject("EXT.")};
    SVSet set;
    std::map<SVUUID, unsigned long long> data{{SVUUID::Repeated('1'), 5}};
    std::list<SVUUID> ids{SVUUID::Repeated('2')};
    SVGenericRect<int> rect{1, 2, 3, 4};
};

// Every typed read in turn, with nested blocks.
class AllValues : public SVStreamObject {
public:
    // Reads in exactly the order in which Write writes. The values are dropped at the end, as only
    // the way the reads finish matters here.
    void Read(SVIStream& s) override {
        char c;
        short sh;
        long l;
        int i;
        double d;
        bool b;
        std::int64_t i64;
        std::string str;
        std::u16string units;
        SVString svs;
        std::vector<SVString> svv;
        std::vector<std::string> sv;
        std::list<SVUUID> ids;
        SVBlobMap blobs;
        SVGenericOffset<int> offset;
        SVGenericPoint<int> point;
        SVGenericRect<int> rect;
        SVGenericDimension<int> dimension;
        SVGenericRange<int> range;
        SVMemObject embedded;
        SVOStream embeddedOut(embedded);
        unsigned char raw[6];
        SVNameObject name;
        s.ReadChar(c).ReadShort(sh).ReadLong(l).ReadInt(i).ReadDouble(d).ReadBool(b).ReadInt64(i64);
        s.ReadString(str).ReadUTF16String(units).ReadSVString(svs).ReadSVStringVector(svv).ReadStringVector(sv);
        s.ReadUUIDList(ids).ReadBlobMap(blobs).ReadOffset(offset).ReadPoint(point).ReadRect(rect);
        s.ReadDimension(dimension).ReadRange(range).ReadEmbeddedStream(embeddedOut).ReadBytes(raw, 6);
        s.ReadObject(name);
        // Depth runs from 0 to 3, so there are four levels. The limit comes from the object and
        // not from the data, so damaged bytes cannot make the recursion deeper.
        if (depth < 3) {
            AllValues inner;
            inner.depth = depth + 1;
            s.ReadObject(inner);
        }
    }
    void Write(SVOStream& s) const override {
        SVBlobMap blobs;
        blobs["img"] = std::make_unique<SVMemObject>();
        blobs["img"]->Write("\x01\x02\x03", 3);
        SVMemObject embedded;
        embedded.Write("emb", 3);
        // WriteStreamContents puts a count in front of the bytes, which is what ReadEmbeddedStream
        // expects on the other side.
        SVIStream embeddedIn(embedded);
        s.WriteChar('c').WriteShort(-3).WriteLong(0x80).WriteInt(77).WriteDouble(0.5).WriteBool(true).WriteInt64(-9);
        s.WriteString("str").WriteUTF16String(u"u\u00e9").WriteSVString(SVString("sv"));
        s.WriteSVStringVector({SVString("a"), SVString("")}).WriteStringVector({"x", "yz"});
        s.WriteUUIDList({SVUUID::Repeated('3')}).WriteBlobMap(blobs).WriteOffset({1, 2}).WritePoint({3, 4});
        s.WriteRect({5, 6, 7, 8}).WriteDimension({9, 10}).WriteRange({11, 12}).WriteStreamContents(embeddedIn);
        s.WriteBytes("rawraw", 6).WriteObject(SVNameObject("Name"));
        // The six raw bytes have no count, so the reader must know the number: it asks for 6 as
        // well.
        if (depth < 3) {
            AllValues inner;
            inner.depth = depth + 1;
            s.WriteObject(inner);
        }
    }
    // Set by the enclosing level before the nested read or write; it is not stored.
    int depth = 0;
};

// A block with a large nested object followed by one int. The nested object has its own count, so
// the int is found after it even when the object takes less than its block.
class Record : public SVStreamObject {
public:
    explicit Record(int version = -1) { SetStructureVersion(version); }
    void Read(SVIStream& s) override { s.ReadObject(values).ReadInt(number); }
    void Write(SVOStream& s) const override { s.WriteObject(values).WriteInt(number); }
    AllValues values;
    int number = 4;
};

using Reader = std::function<void(SVMemObject&)>;

// Runs the read until the data ends, the limit of passes is reached or a pass leaves the position
// unchanged. The last rule is needed because a read can succeed without moving, and would then be
// repeated to the limit for nothing. Callers name the stream type, since it cannot be deduced from
// a lambda passed as a std::function.
template <class Stream>
void Repeat(Stream& stream, const std::function<void(Stream&)>& read) {
    for (int i = 0; i < kMaxReadsPerInput && stream.CanRead(); ++i) {
        const int before = stream.GetPosition();
        read(stream);
        if (stream.GetPosition() == before)
            break;
    }
}

// Picks the wrapper from what the container offers: a mapped_type means a map, a splice member
// means a list, and anything else is treated as a vector. A container of another kind would need a
// branch of its own here.
template <class Container>
Reader ContainerReader() {
    return [](SVMemObject& data) {
        SVIStream in(data);
        // Lives across the passes, so the later reads meet a container that may already hold
        // items.
        Container values;
        Repeat<SVIStream>(in, [&](SVIStream& s) {
            if constexpr (requires { typename Container::mapped_type; })
                SVStreamObjectMap<typename Container::key_type, typename Container::mapped_type>(values).Read(s);
            else if constexpr (requires { values.splice(values.begin(), values); })
                SVStreamObjectList<typename Container::value_type>(values).Read(s);
            else
                SVStreamObjectVector<typename Container::value_type>(values).Read(s);
        });
    };
}

// Each reader opens its own stream over the data it is given and lets exceptions out to the test,
// which sorts them. The name appears only in failure messages.
std::vector<std::pair<const char*, Reader>> AllReaders() {
    std::vector<std::pair<const char*, Reader>> readers;
    readers.emplace_back("typed reads", [](SVMemObject& data) {
        SVIStream in(data);
        Repeat<SVIStream>(in, [](SVIStream& s) { AllValues().Read(s); });
    });
    readers.emplace_back("typed reads, old Mac encoding", [](SVMemObject& data) {
        SVIStream in(data);
        // Version 9 selects four-byte longs and converted strings. The seeds have longs of eight
        // bytes, so this reader falls out of step with them after the first long.
        in.SetVersion(9);
        in.SetLegacyEncoding(2);
        Repeat<SVIStream>(in, [](SVIStream& s) { AllValues().Read(s); });
    });
    readers.emplace_back("object blocks", [](SVMemObject& data) {
        SVIStream in(data);
        Repeat<SVIStream>(in, [](SVIStream& s) {
            Record record;
            s.ReadObject(record);
        });
    });
    readers.emplace_back("structured", [](SVMemObject& data) {
        SVIStream in(data);
        Repeat<SVIStream>(in, [](SVIStream& s) {
            Everything everything;
            s.ReadObject(everything);
        });
        // A second look at the same bytes, now without ReadObject, so the first four bytes are
        // taken as the start of the sections and not as a byte count. It is reached only when the
        // reads above raised nothing.
        in.Rewind();
        Everything direct;
        direct.Read(in);
    });
    readers.emplace_back("set", [](SVMemObject& data) {
        SVIStream in(data);
        Repeat<SVIStream>(in, [](SVIStream& s) {
            SVSet set;
            s.ReadObject(set);
        });
    });
    readers.emplace_back("vector<int>", ContainerReader<std::vector<int>>());
    readers.emplace_back("vector<double>", ContainerReader<std::vector<double>>());
    readers.emplace_back("vector<string>", ContainerReader<std::vector<std::string>>());
    readers.emplace_back("vector<SVString>", ContainerReader<std::vector<SVString>>());
    readers.emplace_back("vector<SVUUID>", ContainerReader<std::vector<SVUUID>>());
    readers.emplace_back("vector<u64>", ContainerReader<std::vector<unsigned long long>>());
    readers.emplace_back("vector<SVNameObject>", ContainerReader<std::vector<SVNameObject>>());
    readers.emplace_back("list<SVNameObject>", ContainerReader<std::list<SVNameObject>>());
    readers.emplace_back("map<SVUUID,SVUUID>", ContainerReader<std::map<SVUUID, SVUUID>>());
    readers.emplace_back("map<SVUUID,u64>", ContainerReader<std::map<SVUUID, unsigned long long>>());
    readers.emplace_back("data file", [](SVMemObject& data) {
        SVIDataStream in(data);
        // The answers of the two checks are not used: what counts is that they cope with damaged
        // bytes, and that Open and the record reads after them do so whatever the answers were.
        in.HasDataFileCode();
        in.HasOlderFileCode();
        in.Open();
        Repeat<SVIStream>(in, [](SVIStream& s) {
            Record record;
            s.ReadObject(record);
        });
        // Here the version is given by the caller, starting with the -1 that Record uses by
        // default.
        for (int version : {-1, 0, 1, 3, 5}) {
            Record record;
            in.ReadRecord(record, version);
        }
    });
    readers.emplace_back("text", [](SVMemObject& data) {
        SVITextStream in(data);
        Repeat<SVITextStream>(in, [](SVITextStream& s) {
            int i = 0;
            short sh = 0;
            char c = 0;
            SVString word;
            s.ReadInt(i).ReadShort(sh).ReadSVString(word).ReadChar(c);
            s.ReadLine();
        });
    });
    return readers;
}

// Valid data from four kinds of writer: plain objects, a data file, bare containers and text.
// Damaging these, and not only making noise, gives inputs that stay well-formed for a while before
// they go wrong.
std::vector<SVMemObject> Seeds() {
    // Sized once, before the streams below take references to its items; adding items later could
    // move the blocks away from under a stream.
    std::vector<SVMemObject> seeds(4);
    {
        SVOStream out(seeds[0]);
        out.WriteObject(Record());
        Everything everything;
        everything.set.Add("action");
        everything.set.Uncheck("dialogue");
        out.WriteObject(everything);
    }
    {
        SVODataStream out(seeds[1]);
        // Three records with different versions, so that damage can fall on more than one form of
        // record.
        out.WriteObject(Record(3));
        out.WriteObject(Record(-1));
        out.WriteObject(Record(5));
    }
    {
        SVOStream out(seeds[2]);
        const std::vector<SVNameObject> names{SVNameObject("A"), SVNameObject("B")};
        const std::map<SVUUID, SVUUID> links{{SVUUID::Repeated('4'), SVUUID::Repeated('5')}};
        // Written without an object block around them, one straight after the other, so a reader
        // has only the containers' own counts to go by.
        SVStreamObjectVector<SVNameObject>(names).Write(out);
        SVStreamObjectMap<SVUUID, SVUUID>(links).Write(out);
    }
    {
        SVOTextStream out(seeds[3]);
        out.WriteInt(-42);
        out.WriteLine(" word\tother", true);
        out.WriteLine("", false);
        out.WriteLine("12x", true);
    }
    return seeds;
}

// Works on a copy of the seed's bytes and changes it in one of five ways, each equally likely. The
// seed is left as it was, ready for the next input.
SVMemObject Mutated(const SVMemObject& seed, std::mt19937& random) {
    std::vector<unsigned char> bytes(seed.GetData(), seed.GetData() + seed.GetSize());
    // The upper bound is included: pick(4) gives 0 to 4, so the default branch below is the case
    // of 4. For an index the callers pass the size less one, which would wrap around to a huge
    // number for an empty vector; hence the checks for emptiness.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(random); };
    switch (pick(4)) {
    case 0: // truncated
        // May pick the full size, and then the data stays as it is.
        bytes.resize(pick(bytes.size()));
        break;
    case 1: // random bytes flipped
        // Changes one to nine places, and the same place can be picked twice.
        for (std::size_t n = pick(8) + 1; n > 0 && !bytes.empty(); --n)
            bytes[pick(bytes.size() - 1)] = static_cast<unsigned char>(random());
        break;
    case 2: { // a hostile count written over any position
        // Read as signed counts these are -1, -2, -8, the largest and the smallest int, 65536 and
        // 12. So there are negative counts, counts far beyond the data, and a small one that may
        // well fit but be wrong.
        static const std::uint32_t counts[] = {0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFF8, 0x7FFFFFFF, 0x80000000, 0x00010000, 0x0000000C};
        const std::uint32_t count = counts[pick(std::size(counts) - 1)];
        if (bytes.size() >= 4) {
            // The last place with room for four bytes: with 10 bytes it is at most 6, and the
            // count then fills bytes 6 to 9.
            const std::size_t at = pick(bytes.size() - 4);
            // Highest byte first, with shifts of 24, 16, 8 and 0, which is how the streams store
            // their counts.
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<unsigned char>(count >> (24 - 8 * i));
        }
        break;
    }
    case 3: // bytes cut out of the middle
        if (!bytes.empty()) {
            // Removes up to 16 bytes from here on. The end is held to the size: with 20 bytes, a
            // start of 15 and a length of 10, only the last 5 go.
            const std::size_t at = pick(bytes.size() - 1);
            bytes.erase(bytes.begin() + static_cast<long>(at),
                        bytes.begin() + static_cast<long>(std::min(bytes.size(), at + pick(16))));
        }
        break;
    default: // noise
        // Up to 300 bytes that owe nothing to the seed, possibly none at all.
        bytes.resize(pick(300));
        for (auto& b : bytes)
            b = static_cast<unsigned char>(random());
        break;
    }
    SVMemObject block;
    // An empty vector may have a null data pointer, so nothing is written and the block stays
    // empty.
    if (!bytes.empty())
        block.Write(bytes.data(), static_cast<int>(bytes.size()));
    // Writing leaves the position behind the last byte; the readers are meant to start at the
    // first.
    block.SetPosition(0);
    return block;
}

} // namespace

TEST(SVStreamFuzz, EveryReaderSucceedsOrReportsACorruptedFile) {
    const auto readers = AllReaders();
    const auto seeds = Seeds();
    // The generator gives the same numbers everywhere, but the distribution used in Mutated is
    // left to the standard library, so the inputs are repeatable with one library and may differ
    // with another.
    std::mt19937 random(20240611);
    // The two counters together cover the runs that end in a permitted way. Both must pass 1000:
    // without corrupt runs the damage would have no effect, and without clean ones the readers
    // would be refusing nearly everything.
    int corrupt = 0;
    int clean = 0;
    for (int input = 0; input < kInputs; ++input) {
        // The unchanged seeds come first: they must read without any error.
        const bool pristine = input < static_cast<int>(seeds.size());
        SVMemObject data = pristine ? SVMemObject(seeds[static_cast<std::size_t>(input)])
                                    : Mutated(seeds[random() % seeds.size()], random);
        for (const auto& [name, read] : readers) {
            // The readers share one block for the same input, so the position is set back before
            // each of them.
            data.SetPosition(0);
            // The try stands inside the loop over the readers, so a corrupt result in one does not
            // keep the others from seeing the same input.
            try {
                read(data);
                ++clean;
            } catch (const SVException& e) {
                ASSERT_STREQ(e.what(), "Corrupted file") << name << ", input " << input;
                ++corrupt;
            } catch (const std::exception& e) {
                // Errors of other kinds end here, such as std::bad_alloc or std::length_error from
                // a count used before it was checked.
                FAIL() << name << " raised \"" << e.what() << "\" on input " << input;
            }
        }
    }
    // Both outcomes occur: the inputs reach past the first checks.
    EXPECT_GT(corrupt, 1000);
    EXPECT_GT(clean, 1000);
}

TEST(SVStreamFuzz, SeedsReadBackCleanly) {
    auto seeds = Seeds();
    SVIStream in(seeds[0]);
    Record record;
    Everything everything;
    // The number and the names are moved away from their defaults first; otherwise the checks
    // below would pass even if the read had changed nothing.
    everything.number = 0;
    everything.names.clear();
    // In the order in which the seed was written, since nothing in a block says which type it
    // holds.
    in.ReadObject(record).ReadObject(everything);
    EXPECT_EQ(record.number, 4);
    EXPECT_EQ(everything.number, 12);
    EXPECT_EQ(everything.names.size(), 2u);
    EXPECT_TRUE(everything.set.Contains("action"));
    EXPECT_FALSE(everything.set.IsMemberChecked("dialogue"));
    EXPECT_EQ(everything.rect, (SVGenericRect<int>{1, 2, 3, 4}));
    // Both blocks are used up to the last byte, with nothing left over between or after them.
    EXPECT_TRUE(in.IsAtEnd());
}
