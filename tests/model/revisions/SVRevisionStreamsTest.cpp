/*
 * Checks the binary stream form of revision sets, their manager and the deletion points by writing
 * objects to bytes, reading bytes back and comparing the two. Int32, Bool, Counted and Block build
 * bytes by hand, and SetBytes and ManagerBytes nest them into a whole stored manager. Written and
 * ReadInto carry bytes out of and into an object through a memory block. The damaged-input tests
 * start from a filled object, expect the read to throw "Corrupted file", then check that the
 * object still holds what it held before.
 */
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// True only for an SVException whose text is exactly "Corrupted file". A read that succeeds or
// fails with another text gives false; an exception of another type passes through to the caller.
bool RaisesCorruptedFile(const std::function<void()>& read) {
    try {
        read();
    } catch (const SVException& e) {
        return std::string(e.what()) == "Corrupted file";
    }
    return false;
}

std::string Written(const SVStreamObject& object) {
    SVMemObject block;
    {
        // The inner scope ends the output stream before the block is read, so anything the stream
        // writes as it closes is in the bytes too.
        SVOStream out(block);
        object.Write(out);
    }
    // The length is passed because the bytes contain zeros; without it the string would stop at
    // the first one.
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

void ReadInto(SVStreamObject& object, const std::string& bytes) {
    SVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    SVIStream in(block);
    object.Read(in);
}

std::string Int32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    // Highest byte first: 540 becomes 00 00 02 1C and -1 becomes FF FF FF FF. The braces build the
    // string from four single characters, so zero bytes stay in it.
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}
// A flag takes two bytes, 00 01 for true.
std::string Bool(bool value) { return {'\0', static_cast<char>(value ? 1 : 0)}; }
// The count is in bytes, not characters: "A" becomes 00 00 00 01 41.
std::string Counted(const std::string& text) { return Int32(static_cast<std::int32_t>(text.size())) + text; }
std::string Block(const std::string& bytes) { return Counted(bytes); }

// A stored set: name, colour, ID, style, mark.
std::string SetBytes(const std::string& name, std::int32_t id, const std::string& mark = "*") {
    // With a one-letter name the offsets are: name 0-4, colour 5-16, ID 17-20, style 21-24, mark
    // length 25-28, mark 29. The cases that cut a set at 20 or 25 rely on these.
    return Counted(name) + Int32(1) + Int32(2) + Int32(3) + Int32(id) + Int32(0) + Counted(mark);
}

// A stored manager around the list of stored sets.
std::string ManagerBytes(const std::vector<std::string>& sets, bool showAllSets = false, bool showAllMarks = false) {
    // The set count comes first inside the list block, so in the finished bytes it sits at offset
    // 4, behind the block's own length.
    std::string list = Int32(static_cast<std::int32_t>(sets.size()));
    for (const std::string& set : sets)
        list += Block(set);
    // After the list come 14 bytes: a number (4), three flags (2 each) and the location (4). The
    // damaged cases reuse this tail, so a field added here changes their 14 as well.
    return Block(list) + Int32(1) + Bool(showAllSets) + Bool(showAllMarks) + Bool(true) + Int32(540);
}

SVRevisionMgr SampleManager() {
    SVRevisionMgr manager;
    SVRevisionObject blue;
    // The escapes are the three UTF-8 bytes of a dash, so the name has 12 characters but 14 bytes.
    // The space after \x94 ends that escape; a "d" directly behind it would be read as another hex
    // digit.
    blue.SetName("Blue \xE2\x80\x94 draft");
    blue.SetColor(SVColor(1, 2, 3));
    blue.SetID(4);
    blue.SetStyle(0x5);
    blue.SetMark("**");
    blue.SetPageColor(SVRevisionObject::GetPageColorAt(1));
    blue.SetFullRevision(true);
    manager.GetRevisions().push_back(blue);
    manager.GetRevisions().push_back(SVRevisionObject::MakeDefault());
    manager.SetActiveRevisionIndex(1);
    manager.SetRevisionMode(true);
    manager.SetLocation(540);
    manager.SetRevisionsShown(SVRevisionsShown::kLastFull);
    manager.SetShowPageColor(true);
    return manager;
}

} // namespace

TEST(SVRevisionStreams, AManagerReadsBackItsSetsAndSettings) {
    const SVRevisionMgr written = SampleManager();
    const std::string bytes = Written(written);

    SVRevisionMgr read;
    read.SetShowPageColor(true); // left as it was
    ReadInto(read, bytes);
    ASSERT_EQ(read.GetRevisionCount(), 2);
    const SVRevisionObject& blue = read.GetRevisions()[0];
    EXPECT_EQ(blue.GetName(), "Blue \xE2\x80\x94 draft");
    EXPECT_EQ(blue.GetColor(), SVColor(1, 2, 3));
    EXPECT_EQ(blue.GetID(), 4);
    EXPECT_EQ(blue.GetStyle(), 0x5);
    EXPECT_EQ(blue.GetMark(), "**");
    // Page colour and full draft travel in the document format only.
    EXPECT_EQ(blue.GetPageColor(), SVRevisionObject::GetPageColorAt(0));
    EXPECT_FALSE(blue.IsFullRevision());
    EXPECT_EQ(read.GetRevisions()[1].GetColor(), SVColor(60395, 25186, 31611));
    EXPECT_EQ(read.GetStoredActiveRevisionIndex(), 1);
    EXPECT_TRUE(read.GetRevisionMode());
    EXPECT_EQ(read.GetLocation(), 540);
    // The sample was written with kLastFull. The stream has no place for that value, and with both
    // legacy flags false it reads as kActive.
    EXPECT_EQ(read.GetRevisionsShown(), SVRevisionsShown::kActive);
    EXPECT_TRUE(read.GetShowPageColor());
    EXPECT_EQ(Written(read), bytes);

    // Either legacy flag means every set was shown.
    for (const auto& [sets, marks] : {std::pair{true, false}, std::pair{false, true}}) {
        SVRevisionMgr legacy;
        ReadInto(legacy, ManagerBytes({SetBytes("A", 1)}, sets, marks));
        EXPECT_EQ(legacy.GetRevisionsShown(), SVRevisionsShown::kAll);
    }
}

TEST(SVRevisionStreams, ReadingIntoALinkedManagerFillsBoth) {
    SVRevisionMgr first;
    SVRevisionMgr second;
    first.SetLinkedManager(&second);
    second.SetLinkedManager(&first);
    ReadInto(second, Written(SampleManager()));
    EXPECT_EQ(first.GetRevisionCount(), 2);
    // Linked managers hand out one and the same list, not two equal ones.
    EXPECT_EQ(&first.GetRevisions(), &second.GetRevisions());
    EXPECT_EQ(first.GetLocation(), 540);
    EXPECT_TRUE(first.GetRevisionMode());
    EXPECT_EQ(first.GetStoredActiveRevisionIndex(), 1);
    // Each manager holds the other's address, so both links are cut while both objects still
    // exist.
    first.SetLinkedManager(nullptr);
    second.SetLinkedManager(nullptr);
}

TEST(SVRevisionStreams, HostileManagerBytesLeaveTheManagerAsItWas) {
    // This is 90 bytes: 4 for the list length, 4 for the count, 34 for each of the two sets, and
    // the 14-byte tail.
    const std::string good = ManagerBytes({SetBytes("A", 1), SetBytes("B", 2)});
    struct Case {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"absent list", Int32(-1) + good.substr(good.size() - 14)},
        {"negative list length", Int32(-7) + good.substr(4)},
        {"list length past the end", Int32(100000) + good.substr(4)},
        {"negative set count", ManagerBytes({}).replace(4, 4, Int32(-1))},
        {"set count past the end", ManagerBytes({SetBytes("A", 1)}).replace(4, 4, Int32(50))},
        {"huge set count", ManagerBytes({SetBytes("A", 1)}).replace(4, 4, Int32(0x7fffffff))},
        {"absent set", Block(Int32(1) + Int32(-1)) + good.substr(good.size() - 14)},
        {"negative name length", ManagerBytes({Int32(-3) + SetBytes("A", 1).substr(5)})},
        {"negative mark length", ManagerBytes({SetBytes("A", 1).substr(0, 25) + Int32(-1)})},
        {"set cut short", ManagerBytes({SetBytes("A", 1).substr(0, 20)})},
        {"ID 0", ManagerBytes({SetBytes("A", 0)})},
        {"negative ID", ManagerBytes({SetBytes("A", -1)})},
        {"ID past 16 bits", ManagerBytes({SetBytes("A", 65536)})},
        {"an ID listed twice", ManagerBytes({SetBytes("A", 3), SetBytes("B", 3)})},
    };
    // Cut anywhere, the stream is corrupt.
    for (std::size_t size = 0; size < good.size(); ++size)
        cases.push_back({"cut at " + std::to_string(size), good.substr(0, size)});

    for (const Case& c : cases) {
        SVRevisionMgr manager = SampleManager();
        const std::string before = Written(manager);
        EXPECT_TRUE(RaisesCorruptedFile([&] { ReadInto(manager, c.bytes); })) << c.what;
        EXPECT_EQ(Written(manager), before) << c.what;
        // The shown-revisions choice is not part of the compared bytes, so it needs a check of its
        // own.
        EXPECT_EQ(manager.GetRevisionsShown(), SVRevisionsShown::kLastFull) << c.what;
    }
    // The largest ID is a set like any other.
    SVRevisionMgr manager;
    // 65535 is the last ID that fits 16 bits; 65536 is among the rejected cases above.
    ReadInto(manager, ManagerBytes({SetBytes("A", 65535)}));
    EXPECT_EQ(manager.GetRevisionID(0), 65535);
}

TEST(SVRevisionStreams, DeletionPointsReadBackSortedAndDuplicatesAreWrittenOnce) {
    SVDeletionMgr written;
    // Order is by position, then by revision ID: the four runs come out as (5,2), (5,3), (20,1),
    // with the repeated (5,2) dropped and the count written as 3.
    written.SetRuns({SVDeletionRun(20, 1), SVDeletionRun(5, 2), SVDeletionRun(5, 2), SVDeletionRun(5, 3)});
    const std::string bytes = Written(written);
    const std::string expected = Block(Int32(3) + Block(Int32(5) + Int32(2)) + Block(Int32(5) + Int32(3)) +
                                       Block(Int32(20) + Int32(1)));
    EXPECT_EQ(bytes, expected);

    SVDeletionMgr read;
    // The same three points are stored out of order here, so the sorting has to happen on the
    // reading side.
    ReadInto(read, Block(Int32(3) + Block(Int32(20) + Int32(1)) + Block(Int32(5) + Int32(2)) +
                         Block(Int32(5) + Int32(3))));
    ASSERT_EQ(read.GetRuns().size(), 3u);
    EXPECT_EQ(read.GetRuns()[0], SVDeletionRun(5, 2));
    EXPECT_EQ(read.GetRuns()[2], SVDeletionRun(20, 1));
    EXPECT_EQ(Written(read), bytes);

    SVDeletionMgr empty;
    // Reading an empty list replaces the three points held before; nothing is appended or kept.
    ReadInto(read, Written(empty));
    EXPECT_TRUE(read.GetRuns().empty());
}

TEST(SVRevisionStreams, HostileDeletionBytesLeaveThePointsAsTheyWere) {
    const std::string point = Block(Int32(7) + Int32(2));
    // Each point takes 12 bytes, which makes 32 in all, so the loop below cuts at 0 to 31.
    const std::string good = Block(Int32(2) + point + point);
    struct Case {
        std::string what;
        std::string bytes;
    };
    std::vector<Case> cases = {
        {"absent list", Int32(-1)},
        {"negative list length", Int32(-2) + good.substr(4)},
        {"negative count", Block(Int32(-1) + point)},
        {"count past the end", Block(Int32(3) + point + point)},
        {"huge count", Block(Int32(0x7fffffff) + point)},
        {"absent point", Block(Int32(1) + Int32(-1))},
        {"point cut short", Block(Int32(1) + Block(Int32(7)))},
        {"negative position", Block(Int32(1) + Block(Int32(-4) + Int32(2)))},
        {"revision ID 0", Block(Int32(1) + Block(Int32(4) + Int32(0)))},
        {"revision ID past 16 bits", Block(Int32(1) + Block(Int32(4) + Int32(70000)))},
    };
    for (std::size_t size = 0; size < good.size(); ++size)
        cases.push_back({"cut at " + std::to_string(size), good.substr(0, size)});

    for (const Case& c : cases) {
        SVDeletionMgr manager;
        manager.SetRuns({SVDeletionRun(1, 1), SVDeletionRun(3, 4)});
        EXPECT_TRUE(RaisesCorruptedFile([&] { ReadInto(manager, c.bytes); })) << c.what;
        // The size is asserted first because the next line indexes the second run.
        ASSERT_EQ(manager.GetRuns().size(), 2u) << c.what;
        EXPECT_EQ(manager.GetRuns()[1], SVDeletionRun(3, 4)) << c.what;
    }
}
