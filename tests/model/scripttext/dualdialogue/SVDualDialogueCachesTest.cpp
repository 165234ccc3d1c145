#include "core/streams/objects/SVMemObject.h"
#include "model/scripttext/dualdialogue/SVDualDialogueColumns.h"
#include "model/scripttext/dualdialogue/SVDualDialogueMeasureCache.h"
#include "model/scripttext/dualdialogue/SVDualDialogueRecordHash.h"

#include "support/runtime/SVFreshProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

// The engine's shut-down clears the dual-dialogue caches from an exit handler registered before
// the caches are first used (as the fuzz targets and the program do); the caches must still be
// there when it runs, which the sanitizers check as the fresh process exits.
TEST(SVDualDialogueCaches, AnExitHandlerRegisteredBeforeTheirFirstUseStillClearsThem)
{
    SVInFreshProcess([] {
        std::atexit([] {
            SVDualDialogueMeasureCache::Clear();
            SVDualDialogueColumns::Clear();
        });
        SVDualDialogueMeasureCache::Key key;
        key.record = 1;
        SVDualDialogueMeasureCache::Store(key, std::make_shared<SVDualDialogueMeasureCache::Measured>());
        SVDualDialogueColumns::Clear();
        EXPECT_EQ(SVDualDialogueMeasureCache::GetSize(), 1);
    });
}

// Bytes that look random, the same for the same seed.
std::vector<unsigned char> SeededBytes(std::size_t size, std::uint32_t seed)
{
    std::vector<unsigned char> bytes(size);
    for (unsigned char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(seed >> 16);
    }
    return bytes;
}

// Two roads to one key: bytes written are keyed from the copy kept of them as hashing them keys
// them, and bytes that differ from a kept copy only between the words a first look compares, or
// only in their version, or in their length, keep keys of their own.
TEST(SVDualDialogueCaches, BytesWrittenTakeTheKeyTheirHashGives)
{
    const std::vector<unsigned char> base = SeededBytes(4096, 12345);
    struct Case {
        std::string what;
        std::vector<unsigned char> bytes;
        std::int64_t version;
    };
    std::vector<Case> cases{{"base", base, 3}, {"other version", base, 4}};
    for (const std::size_t at : {std::size_t(1), std::size_t(700), std::size_t(2047), std::size_t(4095 - 8)}) {
        std::vector<unsigned char> changed = base;
        changed[at] ^= 0x40;
        cases.push_back({"byte " + std::to_string(at), changed, 3});
    }
    cases.push_back({"shorter", std::vector<unsigned char>(base.begin(), base.end() - 1), 3});
    cases.push_back({"tiny", std::vector<unsigned char>(base.begin(), base.begin() + 5), 3});
    const auto key = [](const Case& c) {
        return SVDualDialogueMeasureCache::BytesKey(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()), c.version);
    };
    SVDualDialogueMeasureCache::Clear();
    std::vector<std::uint64_t> hashed;
    for (const Case& c : cases)
        hashed.push_back(key(c));
    for (std::size_t i = 1; i < cases.size(); ++i)
        EXPECT_NE(hashed[i], hashed[0]) << cases[i].what;
    // Every other case written: those take the key kept with their copy, the others still their
    // hash.
    for (std::size_t i = 0; i < cases.size(); i += 2) {
        auto written = std::make_shared<SVMemObject>();
        written->Write(cases[i].bytes.data(), static_cast<int>(cases[i].bytes.size()));
        EXPECT_EQ(SVDualDialogueMeasureCache::WrittenKey(std::move(written), cases[i].version), hashed[i])
            << cases[i].what;
    }
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(key(cases[i]), hashed[i]) << cases[i].what;
    SVDualDialogueMeasureCache::Clear();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(key(cases[i]), hashed[i]) << cases[i].what << " after the copies went";
}

// Two roads to one key: bytes written that a first look cannot tell apart (they differ only
// between the words it compares) each take the key their hash gives and the copy kept of them,
// whatever the order they are keyed in, and bytes never written still take their hash.
TEST(SVDualDialogueCaches, BytesWrittenThatAFirstLookCannotTellApartKeepTheirOwnKeysInAnyOrder)
{
    const std::vector<unsigned char> base = SeededBytes(4096, 777);
    constexpr std::int64_t kVersion = 3;
    constexpr int kWritten = 6;
    // Byte 700 lies between the words a first look compares, the last variant is never written.
    std::vector<std::vector<unsigned char>> variants;
    for (int i = 0; i <= kWritten; ++i) {
        variants.push_back(base);
        variants.back()[700] = static_cast<unsigned char>(i);
    }
    const auto key = [&variants](int i, const SVMemObject** copy = nullptr) {
        return SVDualDialogueMeasureCache::BytesKey(variants[i].data(), static_cast<std::int64_t>(variants[i].size()),
                                                    kVersion, copy);
    };
    SVDualDialogueMeasureCache::Clear();
    std::vector<std::uint64_t> hashed;
    for (int i = 0; i <= kWritten; ++i)
        hashed.push_back(key(i));
    std::vector<const SVMemObject*> copies;
    for (int i = 0; i < kWritten; ++i) {
        auto written = std::make_shared<SVMemObject>();
        written->Write(variants[i].data(), static_cast<int>(variants[i].size()));
        copies.push_back(written.get());
        ASSERT_EQ(SVDualDialogueMeasureCache::WrittenKey(std::move(written), kVersion), hashed[i]) << i;
    }
    const std::vector<std::vector<int>> orders{
        {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {2, 2, 6, 0, 5, 1, 6, 3, 4, 4}, {3, 4, 5, 0, 1, 2}};
    for (const std::vector<int>& order : orders) {
        for (const int i : order) {
            const SVMemObject* copy = nullptr;
            EXPECT_EQ(key(i, &copy), hashed[i]) << i;
            EXPECT_EQ(copy, i < kWritten ? copies[i] : nullptr) << i;
        }
    }
    SVDualDialogueMeasureCache::Clear();
}

// Every byte reaches the key: records just short of, at and past the sizes where the hash goes
// over to its zero-padded end get keys of their own for every byte changed, and for every length.
TEST(SVDualDialogueCaches, EveryByteOfTheRecordReachesItsKey)
{
    std::set<std::uint64_t> keys;
    std::size_t made = 0;
    for (const std::size_t size : {std::size_t(31), std::size_t(63), std::size_t(64), std::size_t(65), std::size_t(96),
                                   std::size_t(127), std::size_t(130), std::size_t(200)}) {
        const std::vector<unsigned char> base = SeededBytes(size, 99);
        keys.insert(SVDualDialogueMeasureCache::BytesKey(base.data(), static_cast<std::int64_t>(size), 3));
        ++made;
        for (std::size_t at = 0; at < size; ++at) {
            std::vector<unsigned char> changed = base;
            changed[at] ^= 0x01;
            keys.insert(SVDualDialogueMeasureCache::BytesKey(changed.data(), static_cast<std::int64_t>(size), 3));
            ++made;
        }
    }
    EXPECT_EQ(keys.size(), made);
}

// Two roads to one key: the hash a processor with wide vectors gives is the one of the lanes worked
// in turn, for records short of a stripe, of whole stripes, just short of, at and past a scramble
// of the lanes, and as long as a record of two columns, for versions old and new.
TEST(SVDualDialogueCaches, TheWideRoadOfTheHashGivesThePlainRoadsKey)
{
    const std::vector<unsigned char> bytes = SeededBytes(13000, 4242);
    for (const std::int64_t size : {0, 1, 7, 31, 32, 33, 63, 64, 480, 511, 512, 513, 544, 1023, 1024, 1056, 4095,
                                    12345, 13000}) {
        for (const std::int64_t version : {std::int64_t(0), std::int64_t(3), std::int64_t(12), std::int64_t(-1)}) {
            EXPECT_EQ(SVDualDialogueRecordHash::Of(bytes.data(), size, version),
                      SVDualDialogueRecordHash::Plain(bytes.data(), size, version))
                << size << " bytes, version " << version;
        }
    }
}

// Where the bytes lie reaches the key: records that hold the same bytes in another order (words
// that trade places in a stripe, stripes that trade places before and across a scramble of the
// lanes, a stripe and the zero-padded last bytes) each get a key of their own.
TEST(SVDualDialogueCaches, BytesThatTradePlacesGetKeysOfTheirOwn)
{
    const std::vector<unsigned char> base = SeededBytes(1100, 31337);
    const auto traded = [&base](std::size_t a, std::size_t b, std::size_t count) {
        std::vector<unsigned char> bytes = base;
        for (std::size_t i = 0; i < count; ++i)
            std::swap(bytes[a + i], bytes[b + i]);
        return bytes;
    };
    struct Case {
        std::string what;
        std::vector<unsigned char> bytes;
    };
    const std::vector<Case> cases{
        {"base", base},
        {"neighbouring words", traded(0, 8, 8)},
        {"words of two halves", traded(8, 16, 8)},
        {"neighbouring stripes", traded(0, 32, 32)},
        {"first and last stripe before a scramble", traded(0, 480, 32)},
        {"stripes across a scramble", traded(480, 512, 32)},
        {"stripes of two scrambles", traded(64, 576, 32)},
        {"a stripe and the zero-padded last bytes", traded(1024, 1088, 12)},
    };
    std::set<std::uint64_t> keys;
    for (const Case& c : cases)
        EXPECT_TRUE(keys.insert(SVDualDialogueRecordHash::Of(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()), 3))
                        .second)
            << c.what;
}

} // namespace
