#include "core/streams/objects/SVStreamObjectList.h"
#include "core/streams/objects/SVStreamObjectMap.h"
#include "core/streams/objects/SVStreamObjectVector.h"

#include "core/streams/StreamBytes.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVScopeGuard.h"
#include "core/streams/objects/SVNameObject.h"
#include "core/text/formats/SVFontDesc.h"
#include "support/runtime/SVHeapWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

using streamtest::Block;
using streamtest::IsCorrupted;
using streamtest::Written;

namespace {

const std::string kIdA = "aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa";
const std::string kIdB = "bbbbbbbb-bbbb-bbbb-bbbb-bbbbbbbbbbbb";

std::string StoredId(const std::string& text) { return "00 00 00 24 " + streamtest::HexOfText(text); }

template <class Container>
void ReadInto(const std::string& hex, Container& container) {
    SVMemObject block = Block(hex);
    SVIStream in(block);
    container.Read(in);
}

} // namespace

TEST(SVStreamObjectContainers, WriteACountThenTheItems) {
    const std::vector<int> empty;
    const std::vector<int> ints{1, 2};
    const std::vector<SVNameObject> names{SVNameObject("a"), SVNameObject("bc")};
    const std::vector<std::string> strings{"x"};
    const std::vector<SVString> svstrings{SVString("y")};
    const std::vector<unsigned long long> wide{1};
    const std::list<int> list{7};
    const std::map<SVUUID, SVUUID> links{{SVUUID(kIdB), SVUUID(kIdA)}, {SVUUID(kIdA), SVUUID(kIdB)}};
    const std::map<SVUUID, unsigned long long> data{{SVUUID(kIdA), 2}};
    EXPECT_EQ(Written([&](SVOStream& s) { SVStreamObjectVector<int>(empty).Write(s); }), "00 00 00 00");
    EXPECT_EQ(Written([&](SVOStream& s) { SVStreamObjectVector<int>(ints).Write(s); }), "00 00 00 02 00 00 00 01 00 00 00 02");
    EXPECT_EQ(Written([&](SVOStream& s) { SVStreamObjectVector<SVNameObject>(names).Write(s); }),
              "00 00 00 02 00 00 00 05 00 00 00 01 61 00 00 00 06 00 00 00 02 62 63");
    EXPECT_EQ(Written([&](SVOStream& s) { SVStreamObjectVector<std::string>(strings).Write(s); }), "00 00 00 01 00 00 00 01 78");
    EXPECT_EQ(Written([&](SVOStream& s) { SVStreamObjectVector<SVString>(svstrings).Write(s); }), "00 00 00 01 00 00 00 01 79");
    EXPECT_EQ(Written([&](SVOStream& s) { SVStreamObjectVector<unsigned long long>(wide).Write(s); }),
              "00 00 00 01 00 00 00 00 00 00 00 01");
    EXPECT_EQ(Written([&](SVOStream& s) { SVStreamObjectList<int>(list).Write(s); }), "00 00 00 01 00 00 00 07");
    // Map entries in key order: key, then value.
    EXPECT_EQ(Written([&](SVOStream& s) { SVStreamObjectMap<SVUUID, SVUUID>(links).Write(s); }),
              "00 00 00 02 " + StoredId(kIdA) + " " + StoredId(kIdB) + " " + StoredId(kIdB) + " " + StoredId(kIdA));
    EXPECT_EQ(Written([&](SVOStream& s) { SVStreamObjectMap<SVUUID, unsigned long long>(data).Write(s); }),
              "00 00 00 01 " + StoredId(kIdA) + " 00 00 00 00 00 00 00 02");
    // As a stream object inside its owner's data: a block around the whole.
    EXPECT_EQ(Written([&](SVOStream& s) { s.WriteObject(SVStreamObjectVector<int>(ints)); }),
              "00 00 00 0C 00 00 00 02 00 00 00 01 00 00 00 02");
}

TEST(SVStreamObjectContainers, ReadingReplacesTheContents) {
    std::vector<int> ints{9, 9, 9};
    SVStreamObjectVector<int> vector(ints);
    ReadInto("00 00 00 00", vector);
    EXPECT_TRUE(ints.empty());
    ReadInto("00 00 00 02 00 00 00 01 00 00 00 02", vector);
    EXPECT_EQ(ints, (std::vector<int>{1, 2}));

    std::vector<SVNameObject> names{SVNameObject("old")};
    SVStreamObjectVector<SVNameObject> nameVector(names);
    ReadInto("00 00 00 02 00 00 00 05 00 00 00 01 61 FF FF FF FF", nameVector);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].GetName(), "a");
    EXPECT_EQ(names[1].GetName(), ""); // absent object: as constructed

    std::list<std::string> strings{"old"};
    SVStreamObjectList<std::string> list(strings);
    ReadInto("00 00 00 02 00 00 00 01 61 00 00 00 00", list);
    EXPECT_EQ(strings, (std::list<std::string>{"a", ""}));
}

TEST(SVStreamObjectContainers, AMapKeepsTheFirstOfARepeatedKey) {
    std::map<SVUUID, unsigned long long> data{{SVUUID(kIdB), 9}};
    SVStreamObjectMap<SVUUID, unsigned long long> map(data);
    ReadInto("00 00 00 02 " + StoredId(kIdA) + " 00 00 00 00 00 00 00 01 " + StoredId(kIdA) + " 00 00 00 00 00 00 00 02", map);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data.at(SVUUID(kIdA)), 1u);
}

// A count is checked against the bytes left, at the fewest bytes an element takes, before anything
// is cleared: three ints over the data of two are corrupt. Elements that can take more than their
// fewest bytes (strings, stream objects) pass that check with three over the data of two; the data
// then ends before the third, which is corrupt as well: no element is made without its data.
TEST(SVStreamObjectContainers, CountsTheDataCannotHoldAreCorrupt) {
    std::vector<int> ints{5};
    SVStreamObjectVector<int> vector(ints);
    EXPECT_TRUE(IsCorrupted([&] { ReadInto("00 00 00 03 00 00 00 01 00 00 00 02", vector); }));
    EXPECT_TRUE(IsCorrupted([&] { ReadInto("FF FF FF FF", vector); }));
    EXPECT_TRUE(IsCorrupted([&] { ReadInto("7F FF FF FF 00 00 00 00", vector); }));
    EXPECT_EQ(ints, std::vector<int>{5});

    std::vector<SVUUID> ids;
    SVStreamObjectVector<SVUUID> idVector(ids);
    EXPECT_TRUE(IsCorrupted([&] { ReadInto("00 00 00 02 " + StoredId(kIdA), idVector); }));

    std::vector<SVNameObject> twoNames;
    SVStreamObjectVector<SVNameObject> nameVector(twoNames);
    EXPECT_TRUE(IsCorrupted([&] {
        ReadInto("00 00 00 03  00 00 00 08 00 00 00 04 41 4E 4E 41  00 00 00 08 00 00 00 04 42 4F 42 42", nameVector);
    }));

    std::list<SVNameObject> names;
    SVStreamObjectList<SVNameObject> list(names);
    EXPECT_TRUE(IsCorrupted([&] { ReadInto("80 00 00 00", list); }));

    std::map<SVUUID, SVUUID> links;
    SVStreamObjectMap<SVUUID, SVUUID> map(links);
    EXPECT_TRUE(IsCorrupted([&] { ReadInto("00 00 00 01 " + StoredId(kIdA), map); }));

    // Inside an object block only the block's bytes count.
    std::vector<int> inner;
    struct Holder : SVStreamObject {
        explicit Holder(std::vector<int>& v) : values(v) {}
        void Read(SVIStream& s) override { SVStreamObjectVector<int>(values).Read(s); }
        void Write(SVOStream&) const override {}
        std::vector<int>& values;
    } holder(inner);
    SVMemObject block = Block("00 00 00 08 00 00 00 02 00 00 00 01 00 00 00 02");
    SVIStream in(block);
    EXPECT_TRUE(IsCorrupted([&] { in.ReadObject(holder); }));
}

// A count the bytes left could hold, over data that holds one item: nothing is made for the items
// the data lacks (no room reserved, no default items), so what a read holds stays in proportion
// to its input, and the read is corrupt.
TEST(SVStreamObjectContainers, HostileCountsBuildOnlyWhatTheDataHolds) {
    constexpr int kInput = 1 << 20;
    // The largest count the bytes left could hold, then one item taking the rest of the data: a
    // block or a string.
    auto hostile = [](char filler) {
        std::string bytes;
        for (const int value : {(kInput - 4) / 4, kInput - 8}) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
        bytes.append(kInput - 8, filler);
        return bytes;
    };
    const struct {
        const char* name;
        char filler;
        std::function<void(SVIStream&, SVHeapWatchingStorage&)> read;
    } cases[] = {
        {"vector of font descriptors", '\0',
         [](SVIStream& in, SVHeapWatchingStorage& storage) {
             std::vector<SVFontDesc> descs;
             const SVScopeGuard sample([&] { storage.Sample(); });
             SVStreamObjectVector<SVFontDesc>(descs).Read(in);
         }},
        {"list of names", '\0',
         [](SVIStream& in, SVHeapWatchingStorage& storage) {
             std::list<SVNameObject> names;
             const SVScopeGuard sample([&] { storage.Sample(); });
             SVStreamObjectList<SVNameObject>(names).Read(in);
         }},
        {"vector of strings", 'x',
         [](SVIStream& in, SVHeapWatchingStorage& storage) {
             std::vector<std::string> texts;
             const SVScopeGuard sample([&] { storage.Sample(); });
             in.ReadStringVector(texts);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SVHeapWatchingStorage storage(hostile(c.filler));
        SVIStream in(&storage);
        EXPECT_TRUE(IsCorrupted([&] { c.read(in, storage); }));
        EXPECT_LE(storage.GetPeakGrowth(), 3u * kInput);
    }
}
