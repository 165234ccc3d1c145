/*
 * Exercises references, the resizable record lists that a memory manager hands out, from
 * allocation to disposal. A reference's storage is a header followed by its records, and the
 * manager tracks it in a block table, under an id, and in its count of bytes in use. The tests
 * change a reference through the calls and then compare its contents, lock count and the manager's
 * totals with values worked out by hand or by walking the table. Since storage can move when a
 * list grows, record pointers are fetched again after a resize. Many tests end by disposing id 0,
 * which frees whatever the manager still holds.
 */
#include "galley/GalleyTestEngine.h"
#include "galley/memory/gal_error.h"
#include "galley/memory/gal_frame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// Byte counts of whole storage include this header, while gal_get_byte_size covers the records
// alone.
constexpr int64_t header_bytes = sizeof(gal_memory_header);

// Copies the records out, so the result stays valid when the reference is later resized or freed.
// The count is in records, so the reference must hold four-byte ones.
std::vector<int32_t> ints_of(memory_ref ref)
{
    const auto* values = static_cast<const int32_t*>(gal_get_memory_record(ref, 0, false));
    return std::vector<int32_t>(values, values + gal_get_memory_size(ref));
}

// `extra` asks for spare records behind the values: they take up storage but are not part of the
// list's count.
memory_ref ints(memory_manager* manager, std::vector<int32_t> values, int64_t extra = 0)
{
    memory_ref ref = gal_alloc_memory(manager, sizeof(int32_t), int64_t(values.size()), extra, false);
    std::memcpy(gal_get_memory_record(ref, 0, false), values.data(), values.size() * sizeof(int32_t));
    return ref;
}

class GalMemoryTest : public ::testing::Test {
protected:
    GalleyTestMemory memory;
    memory_manager* manager = memory.get();
};

TEST_F(GalMemoryTest, ManagerStartsWithTableAndReserveCounted)
{
    EXPECT_EQ(manager->signature, 30583);
    EXPECT_EQ(manager->bytes_in_use, 0x4800);
    EXPECT_EQ(manager->byte_limit, 0x7FFFFFFF);
    EXPECT_EQ(manager->current_id, 1);
    // The new id also becomes the current one, which later allocations take unless they name an id
    // themselves.
    EXPECT_EQ(gal_new_memory_id(manager), 2);
    EXPECT_EQ(manager->current_id, 2);
}

TEST_F(GalMemoryTest, AllocationCountsStorageAndFreesItBack)
{
    const int64_t before = manager->bytes_in_use;
    memory_ref ref = gal_alloc_memory(manager, 8, 3, 2, true);
    EXPECT_EQ(gal_get_memory_size(ref), 3);
    EXPECT_EQ(gal_get_byte_size(ref), 24);
    EXPECT_EQ(gal_get_memory_extra(ref), 2);
    EXPECT_EQ(gal_get_memory_flags(ref), 128);
    EXPECT_EQ(gal_get_memory_id(ref), manager->current_id);
    // Spare records are paid for at once: three in use and two spare make five of 8 bytes, 40 in
    // all, plus the header. The byte size above stays at 24, the three in use.
    EXPECT_EQ(manager->bytes_in_use, before + header_bytes + 5 * 8);
    EXPECT_EQ(gal_zero_shorts(gal_get_memory_record(ref, 0, false), 24), 1);
    gal_dispose_memory(ref);
    EXPECT_EQ(manager->bytes_in_use, before);
    EXPECT_EQ(memory.live_refs(), 0);
}

TEST_F(GalMemoryTest, LocksCountAndUnlockNeverGoesNegative)
{
    memory_ref ref = ints(manager, {1, 2, 3});
    auto* first = static_cast<int32_t*>(gal_lock_memory(ref));
    gal_lock_memory(ref);
    EXPECT_EQ(first[2], 3);
    EXPECT_EQ(gal_get_lock_count(ref), 2);
    gal_unlock_memory(ref);
    gal_unlock_memory(ref);
    // One unlock more than there were locks: the count stays at zero, so a stray unlock cannot
    // cancel a lock taken later.
    gal_unlock_memory(ref);
    EXPECT_EQ(gal_get_lock_count(ref), 0);
    gal_dispose_memory(ref);
}

TEST_F(GalMemoryTest, ResizeKeepsContentsAndMovesStorageInDebugBuilds)
{
    memory_ref ref = ints(manager, {7, 8, 9});
    const void* before = ref->storage;
    const int64_t bytes = manager->bytes_in_use;
    gal_set_memory_size(ref, 1000);
    EXPECT_EQ(gal_get_memory_size(ref), 1000);
    // Growing from 3 to 1000 records adds 997 of four bytes, 3988 in all.
    EXPECT_EQ(manager->bytes_in_use, bytes + 997 * 4);
    // Fetched after the resize, since a pointer taken before it may refer to storage that has been
    // given up.
    const auto* values = static_cast<const int32_t*>(gal_get_memory_record(ref, 0, false));
    EXPECT_EQ(values[0], 7);
    EXPECT_EQ(values[2], 9);
#ifndef NDEBUG
    // Builds with assertions on must move the storage on this growth, so code that holds on to an
    // old pointer is found early. Other builds may grow in place, so nothing is checked there.
    EXPECT_NE(ref->storage, before);
#else
    (void)before;
#endif
    // Shrinking keeps the storage.
    const void* grown = ref->storage;
    // The count drops to 2, but the storage for 1000 records stays and is still counted; only
    // compacting gives it back.
    gal_set_memory_size(ref, 2);
    EXPECT_EQ(ref->storage, grown);
    EXPECT_EQ(manager->bytes_in_use, bytes + 997 * 4);
    gal_compact_memory(ref);
    // Two records are left where the test began with three, so the total ends four bytes below the
    // starting value.
    EXPECT_EQ(manager->bytes_in_use, bytes - 4);
    EXPECT_EQ(ints_of(ref), (std::vector<int32_t>{7, 8}));
    gal_dispose_memory(ref);
}

TEST_F(GalMemoryTest, AppendWithinSpareRecordsTouchesNeitherStorageNorBytes)
{
    memory_ref ref = ints(manager, {1}, 4);
    const void* storage = ref->storage;
    const int64_t bytes = manager->bytes_in_use;
    // Three records fit into the four spare ones, so the list grows without new storage. The last
    // argument asks for them cleared, which is why zeros follow the 1 below.
    auto* added = static_cast<int32_t*>(gal_append_memory(ref, 3, true));
    EXPECT_EQ(added[0], 0);
    EXPECT_EQ(ref->storage, storage);
    EXPECT_EQ(manager->bytes_in_use, bytes);
    // An unlocked reference comes back with one lock.
    EXPECT_EQ(gal_get_lock_count(ref), 1);
    gal_unlock_memory(ref);
    EXPECT_EQ(ints_of(ref), (std::vector<int32_t>{1, 0, 0, 0}));
    gal_dispose_memory(ref);
}

TEST_F(GalMemoryTest, InsertOpensRecordsAndRefusesBadArguments)
{
    memory_ref ref = ints(manager, {1, 2, 3});
    // A negative index, a count of zero and a null reference each give null and leave the list as
    // it was.
    EXPECT_EQ(gal_insert_memory(ref, -1, 1), nullptr);
    EXPECT_EQ(gal_insert_memory(ref, 0, 0), nullptr);
    EXPECT_EQ(gal_insert_memory(nullptr, 0, 1), nullptr);
    EXPECT_EQ(gal_get_memory_size(ref), 3);

    *static_cast<int32_t*>(gal_insert_memory(ref, 3, 1)) = 4; // index = count appends
    // Inserting into an unlocked reference leaves it locked, so that the returned pointer can be
    // written through; each such insert needs its own unlock.
    gal_unlock_memory(ref);
    *static_cast<int32_t*>(gal_insert_memory(ref, 1, 1)) = 9;
    gal_unlock_memory(ref);
    EXPECT_EQ(ints_of(ref), (std::vector<int32_t>{1, 9, 2, 3, 4}));

    // A locked reference keeps its lock count.
    gal_lock_memory(ref);
    // Two records open at the front, giving seven in all. Deleting three from the front below
    // takes these two and the 1, which leaves 9, 2, 3, 4.
    gal_insert_memory(ref, 0, 2);
    EXPECT_EQ(gal_get_lock_count(ref), 1);
    gal_unlock_memory(ref);

    gal_delete_memory(ref, 0, 3);
    EXPECT_EQ(ints_of(ref), (std::vector<int32_t>{9, 2, 3, 4}));
    gal_delete_memory(ref, 3, 5); // a count past the end stops at the end
    EXPECT_EQ(ints_of(ref), (std::vector<int32_t>{9, 2, 3}));
    gal_dispose_memory(ref);
}

TEST_F(GalMemoryTest, CopyingARecordOutOfRangeCopiesRecordZero)
{
    memory_ref ref = ints(manager, {5, 6, 7});
    int32_t out = 0;
    // Index 7 is past the three records, so record zero, the 5, is copied instead; -1 ends the
    // same way.
    gal_copy_memory_record(ref, 7, &out);
    EXPECT_EQ(out, 5);
    gal_copy_memory_record(ref, -1, &out);
    EXPECT_EQ(out, 5);
    gal_copy_memory_record(ref, 2, &out);
    EXPECT_EQ(out, 7);
    gal_set_memory_size(ref, 0);
    // A value that must not survive: with an empty list there is no record zero to fall back on,
    // and the output is set to 0 rather than left alone.
    out = 99;
    gal_copy_memory_record(ref, 0, &out);
    EXPECT_EQ(out, 0);
    gal_dispose_memory(ref);
}

TEST_F(GalMemoryTest, EqualMemoryComparesEveryByte)
{
    const unsigned char a[3] = {1, 2, 3};
    const unsigned char b[3] = {1, 2, 4};
    memory_ref first = gal_new_memory_from(manager, a, 1, 3);
    memory_ref second = gal_new_memory_from(manager, b, 1, 3);
    memory_ref third = gal_new_memory_from(manager, a, 1, 3);
    EXPECT_EQ(gal_equal_memory(first, second), 0);
    EXPECT_EQ(gal_equal_memory(first, third), 1);
    // The two bytes still held match the first two of the other list, so the difference in size
    // alone must make them unequal.
    gal_set_memory_size(third, 2);
    EXPECT_EQ(gal_equal_memory(first, third), 0);
    gal_dispose_memory_id(manager, 0);
}

TEST_F(GalMemoryTest, DuplicateCopyAndResetKeepShapes)
{
    memory_ref ref = ints(manager, {1, 2, 3}, 5);
    // The copy goes under the id given here, not under the source's or the current one, and takes
    // the source's five spare records with it.
    memory_ref copy = gal_duplicate_memory_id(ref, 77);
    EXPECT_EQ(ints_of(copy), ints_of(ref));
    EXPECT_EQ(gal_get_memory_extra(copy), 5);
    EXPECT_EQ(gal_get_memory_id(copy), 77);

    // Starts as ten records of two bytes, so the copy has to replace both the record size and the
    // count, not just the bytes.
    memory_ref target = gal_alloc_memory(manager, 2, 10, 0, true);
    gal_copy_memory(ref, target);
    EXPECT_EQ(gal_get_record_size(target), 4);
    EXPECT_EQ(ints_of(target), (std::vector<int32_t>{1, 2, 3}));

    // Resetting empties the list but sets aside room for three records of 16 bytes: 48 bytes after
    // the header, with a count of zero.
    gal_reset_memory(target, 16, 3);
    EXPECT_EQ(gal_get_memory_size(target), 0);
    EXPECT_EQ(gal_get_record_size(target), 16);
    EXPECT_EQ(target->size, header_bytes + 48);
    gal_dispose_memory_id(manager, 0);
}

// Two roads to one answer: copying only the records that differ gives the target the records,
// count and record size a whole copy gives, whether the target holds the same records, some of
// them changed, fewer, more, none, or records of another size; a target of the source's record
// size keeps its storage.
TEST_F(GalMemoryTest, CopyingOnlyTheChangedRecordsGivesWhatAWholeCopyGives)
{
    // `target` is written as four-byte values whatever `recordSize` says; the loop turns its
    // length into a count of records of that size.
    struct Case {
        const char* name;
        std::vector<int32_t> target;
        int64_t recordSize;
    };
    const std::vector<int32_t> source{1, 2, 3, 4, 5, 6};
    const Case cases[] = {{"equal", {1, 2, 3, 4, 5, 6}, 4},     {"two changed", {1, 9, 3, 4, 5, 0}, 4},
                          {"shorter", {1, 2, 7}, 4},            {"longer", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 4},
                          {"empty", {}, 4},                     {"other record size", {1, 2, 3, 4}, 2}};
    memory_ref from = ints(manager, source);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memory_ref whole = gal_alloc_memory(manager, c.recordSize, 0, 0, true);
        memory_ref changes = gal_alloc_memory(manager, c.recordSize, 0, 0, true);
        // Both targets start out the same, so a later difference can only come from the way they
        // were copied. For the last case, four values of four bytes are 16 bytes, which makes
        // eight records of two.
        for (memory_ref target : {whole, changes}) {
            gal_set_memory_size(target, int64_t(c.target.size() * sizeof(int32_t)) / c.recordSize);
            if (!c.target.empty())
                std::memcpy(gal_get_memory_record(target, 0, false), c.target.data(), c.target.size() * sizeof(int32_t));
        }
        gal_copy_memory(from, whole);
        gal_copy_memory_changes(from, changes);
        EXPECT_EQ(gal_get_record_size(changes), gal_get_record_size(whole));
        EXPECT_EQ(gal_get_memory_size(changes), gal_get_memory_size(whole));
        EXPECT_EQ(ints_of(changes), ints_of(whole));
        EXPECT_EQ(gal_equal_memory(changes, from), 1);
    }
    // One record longer than the source and of the same record size: the copy has to lower the
    // count from 7 to 6 without replacing the storage.
    memory_ref held = ints(manager, {1, 2, 3, 4, 5, 6, 7});
    const void* storage = gal_get_memory_record(held, 0, false);
    gal_copy_memory_changes(from, held);
    EXPECT_EQ(gal_get_memory_record(held, 0, false), storage);
    EXPECT_EQ(ints_of(held), source);
    gal_dispose_memory_id(manager, 0);
}

// The same two roads over records wider than a word, whose last word is looked at before the
// rest: whether the records differ at their start, in the middle, only in their last word, only
// in a byte just before it, or everywhere, the target ends with the source's bytes; so too for
// records wide enough that the records between two of differing last words are compared
// together and then one by one.
TEST_F(GalMemoryTest, CopyingOnlyTheChangedWideRecordsGivesWhatAWholeCopyGives)
{
    struct Case {
        const char* name;
        int64_t recordSize;
        // Byte offsets within each changed record that the target holds otherwise.
        std::vector<int64_t> changedBytes;
    };
    // The offsets sit around the last eight bytes of a record. In one of 24 bytes these are 16 to
    // 23, so a change at 15 is missed by a look at the last word alone; in one of 200 bytes the
    // same place is 191. The nine-byte record is barely wider than a word.
    const Case cases[] = {{"equal", 20, {}},
                          {"first byte", 20, {0}},
                          {"middle byte", 24, {11}},
                          {"last byte", 20, {19}},
                          {"byte before the last word", 24, {15}},
                          {"first and last", 12, {0, 11}},
                          {"every byte", 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                          {"wide and equal", 200, {}},
                          {"wide, middle byte", 200, {100}},
                          {"wide, first byte", 208, {0}},
                          {"wide, byte before the last word", 200, {191}},
                          {"wide, last byte", 200, {199}},
                          {"wide, first and last", 600, {0, 599}}};
    // Five records leave two unchanged ones, 2 and 3, between the changed records 1 and 4, so a
    // run of equal records lies between two that differ.
    constexpr int64_t count = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes(size_t(c.recordSize * count));
        // Values count up from 1 and wrap past 255, so neighbouring records hold different bytes
        // and a record copied to the wrong place would show.
        std::iota(bytes.begin(), bytes.end(), static_cast<unsigned char>(1));
        memory_ref from = gal_alloc_memory(manager, c.recordSize, count, 0, false);
        std::memcpy(gal_get_memory_record(from, 0, false), bytes.data(), bytes.size());
        // The second and the last record changed; the others as the source's.
        std::vector<unsigned char> held = bytes;
        // An exclusive or with a value other than zero changes the byte whatever it held. For
        // 24-byte records and offset 11, the bytes changed are 1 * 24 + 11 = 35 and 4 * 24 + 11 =
        // 107.
        for (const int64_t record : {int64_t(1), count - 1})
            for (const int64_t offset : c.changedBytes)
                held[size_t(record * c.recordSize + offset)] ^= 0x5A;
        memory_ref whole = gal_alloc_memory(manager, c.recordSize, count, 0, false);
        memory_ref changes = gal_alloc_memory(manager, c.recordSize, count, 0, false);
        for (memory_ref target : {whole, changes})
            std::memcpy(gal_get_memory_record(target, 0, false), held.data(), held.size());
        gal_copy_memory(from, whole);
        gal_copy_memory_changes(from, changes);
        EXPECT_EQ(gal_equal_memory(changes, whole), 1);
        EXPECT_EQ(gal_equal_memory(changes, from), 1);
    }
    gal_dispose_memory_id(manager, 0);
}

TEST_F(GalMemoryTest, DisposingByIdFreesTheGroupAndIdZeroFreesAll)
{
    const int64_t before = manager->bytes_in_use;
    // The two allocations after this take the new id because it is now current; the order of these
    // calls is what sorts the references into groups.
    const int64_t a = gal_new_memory_id(manager);
    memory_ref a1 = gal_alloc_memory(manager, 4, 10, 0, false);
    memory_ref a2 = gal_alloc_memory(manager, 1, 100, 0, false);
    const int64_t b = gal_new_memory_id(manager);
    memory_ref b1 = gal_alloc_memory(manager, 2, 5, 0, false);
    gal_lock_memory(a1);
    // With true the total is in bytes, 10 * 4 + 100 * 1 = 140; with false it is in records, 10 +
    // 100 = 110. Id 0 stands for every id, so it adds the five records of the second group.
    EXPECT_EQ(gal_memory_id_total(manager, a, true), 140);
    EXPECT_EQ(gal_memory_id_total(manager, a, false), 110);
    EXPECT_EQ(gal_memory_id_total(manager, 0, false), 115);

    gal_dispose_memory_id(manager, a); // locked references go too
    EXPECT_EQ(memory.live_refs(), 1);
    EXPECT_EQ(gal_get_memory_id(b1), b);
    (void)a2;

    // The first id was emptied just above, so the five records found under it afterwards are those
    // renamed from the second.
    gal_change_memory_id(manager, b, a);
    EXPECT_EQ(gal_memory_id_total(manager, a, false), 5);
    gal_dispose_memory_id(manager, 0);
    EXPECT_EQ(memory.live_refs(), 0);
    EXPECT_EQ(manager->bytes_in_use, before);
}

// The references of each id as a walk of the whole block table finds them, in table order.
std::map<int64_t, std::vector<memory_ref>> refs_by_id(memory_manager* manager)
{
    std::map<int64_t, std::vector<memory_ref>> found;
    // The table's storage is a plain array of references with null in free slots. Its size is in
    // bytes, hence the division. The table can be moved when it grows, so its address is read anew
    // on each call.
    const auto* entries = static_cast<const memory_ref*>(manager->block_table->storage);
    const int64_t size = manager->block_table->size / int64_t(sizeof(memory_ref));
    for (int64_t i = 0; i < size; ++i) {
        if (entries[i])
            found[gal_get_memory_id(entries[i])].push_back(entries[i]);
    }
    return found;
}

// Ids are kept per reference as it is made, moved, renamed in bulk and freed: after each step a
// disposal by id frees exactly the references a walk of the whole table gives that id, and every
// other id keeps all of its own. The table grows past its first step on the way, with the ids
// interleaved through it and holes left by single disposals.
TEST_F(GalMemoryTest, DisposingAnIdFreesExactlyItsReferencesAfterMovesRenamesAndReuse)
{
    // One row sets the steps taken before a disposal; a step whose number is zero or whose flag is
    // false is skipped.
    struct IdCase {
        const char* what;
        int moved;       // references of id 1 given id 2 one by one
        bool renamed;    // id 3 renamed to id 4 as a whole
        int freedSingly; // references of id 2 freed one by one before
        int disposed;    // the id disposed (0: none)
    };
    for (const IdCase& c : std::vector<IdCase>{{"made only", 0, false, 0, 2},
                                               {"some moved to another id", 7, false, 0, 2},
                                               {"moved, then the source id disposed", 7, false, 0, 1},
                                               {"a whole id renamed onto another", 0, true, 0, 4},
                                               {"the renamed id's old name disposed", 0, true, 0, 3},
                                               {"holes from single disposals reused", 3, false, 40, 2},
                                               {"everything at once", 5, true, 25, 4}}) {
        SCOPED_TRACE(c.what);
        // A manager for each row, so that holes, ids and table size left by one case do not reach
        // the next.
        GalleyTestMemory own;
        memory_manager* m = own.get();
        const int64_t baseline = own.live_refs();
        std::map<int, std::vector<memory_ref>> made;
        // Gives 100 references to each of the ids 1 to 4, in turn, so no id has a stretch of the
        // table to itself. Sizes run from 0 to 4 records, so empty references are covered too.
        for (int i = 0; i < 400; ++i) {
            const int id = 1 + i % 4;
            made[id].push_back(gal_alloc_memory_id(m, 8, i % 5, 0, id));
        }
        for (int i = 0; i < c.moved; ++i)
            gal_set_memory_id(made[1][size_t(3 * i)], 2);
        if (c.renamed)
            gal_change_memory_id(m, 3, 4);
        // The pointer is set to null as the reference is freed, so the list keeps its positions
        // but no dangling pointer. Every second entry goes, which spreads the holes; with 40 freed
        // the last index is 78, within the 100 made.
        for (int i = 0; i < c.freedSingly; ++i)
            gal_dispose_memory(std::exchange(made[2][size_t(2 * i)], nullptr));
        // Refill the holes, with an id of their own.
        for (int i = 0; i < c.freedSingly / 2; ++i)
            gal_alloc_memory_id(m, 4, 1, 0, 5);

        std::map<int64_t, std::vector<memory_ref>> before = refs_by_id(m);
        for (const auto& [id, refs] : before)
            EXPECT_EQ(gal_memory_id_total(m, id, false),
                      std::accumulate(refs.begin(), refs.end(), int64_t(0),
                                      [](int64_t sum, memory_ref ref) { return sum + gal_get_memory_size(ref); }))
                << "id " << id;
        const int64_t live = own.live_refs();
        // In the row with holes, id 2 has 100 references made, 3 moved in and 40 freed, so this
        // call must free 63.
        gal_dispose_memory_id(m, c.disposed);
        std::map<int64_t, std::vector<memory_ref>> after = refs_by_id(m);
        EXPECT_EQ(after.count(c.disposed), 0u);
        // For an id with no references left, such as 3 after its renaming, the lookup adds an
        // empty list and the count must not change. The erase below removes that entry again, so
        // the two maps can be compared whole.
        EXPECT_EQ(own.live_refs(), live - int64_t(before[c.disposed].size()));
        before.erase(c.disposed);
        // Compares the references themselves and their table order, not just how many there are,
        // so a survivor lost or put under another id would show.
        EXPECT_EQ(after, before);
        EXPECT_EQ(gal_memory_id_total(m, c.disposed, false), 0);
        gal_dispose_memory_id(m, 0);
        EXPECT_EQ(own.live_refs(), baseline);
    }
}

TEST_F(GalMemoryTest, FreedTableSlotsAreReusedAndTheTableGrows)
{
    std::vector<memory_ref> refs;
    for (int i = 0; i < 300; ++i)
        refs.push_back(gal_alloc_memory(manager, 1, 1, 0, false));
    // 300 references need more than one step of the table, which by then has room for 512.
    EXPECT_EQ(manager->block_table->size, 512 * int64_t(sizeof(memory_ref)));
    // Read before the disposal, since the reference cannot be asked for its slot once it is freed.
    const int64_t slot = gal_memory_slot(refs[10]);
    gal_dispose_memory(refs[10]);
    memory_ref again = gal_alloc_memory(manager, 1, 1, 0, false);
    EXPECT_EQ(gal_memory_slot(again), slot);
    gal_dispose_memory_id(manager, 0);
}

// The lowest free slot of the block table, found by walking every entry.
int64_t lowest_free_slot(memory_manager* manager)
{
    const auto* entries = static_cast<const memory_ref*>(manager->block_table->storage);
    const int64_t size = manager->block_table->size / int64_t(sizeof(memory_ref));
    for (int64_t i = 0; i < size; ++i) {
        if (!entries[i])
            return i;
    }
    // A full table gives -1, the value the manager's own free_slot has to show in that state for
    // the comparison in the test to hold.
    return -1;
}

// Every new reference takes the lowest free slot of the table, the one a walk of all entries
// finds, through single disposals, detaching, disposals by id and the table's growth past
// several steps; after each the manager's next free slot is that slot.
TEST_F(GalMemoryTest, EachNewReferenceTakesTheLowestFreeSlotAWalkOfTheTableFinds)
{
    GalleyTestMemory own;
    memory_manager* m = own.get();
    std::vector<std::pair<memory_ref, int64_t>> live; // with its id
    std::vector<memory_ref> detached;
    uint32_t seed = 12345;
    // A small generator with a fixed start, so a failing step comes up again on the next run. The
    // unsigned product wraps by definition, and the shift drops the low bits, which repeat soonest
    // in such a sequence.
    const auto next = [&seed](uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    };
    for (int step = 0; step < 3000; ++step) {
        const uint32_t what = next(10);
        // Six draws in ten allocate and three dispose, so the table keeps growing while holes open
        // in it. A draw of 9 detaches or disposes a whole id on a few steps and otherwise
        // allocates as well.
        if (!live.empty() && what >= 6 && what < 9) {
            const size_t at = next(uint32_t(live.size()));
            gal_dispose_memory(live[at].first);
            live.erase(live.begin() + std::ptrdiff_t(at));
        } else if (!live.empty() && what == 9 && step % 7 == 0) {
            const size_t at = next(uint32_t(live.size()));
            // A detached reference gives up its slot but not its storage, so it is kept here to be
            // freed by hand at the end.
            detached.push_back(gal_detach_memory(live[at].first));
            live.erase(live.begin() + std::ptrdiff_t(at));
        } else if (!live.empty() && what == 9 && step % 97 == 0) {
            const int64_t id = 2 + int64_t(next(3));
            gal_dispose_memory_id(m, id);
            // The mirror list must lose the same references the manager has just freed, or a later
            // step would dispose one of them twice.
            std::erase_if(live, [id](const std::pair<memory_ref, int64_t>& entry) { return entry.second == id; });
        } else {
            // Has to be read before the allocation, which fills the slot.
            const int64_t expected = lowest_free_slot(m);
            const int64_t id = 2 + int64_t(next(3));
            memory_ref ref = gal_alloc_memory_id(m, 4, 1 + next(3), 0, id);
            // With a full table no slot can be foretold, because the allocation has to grow it
            // first; the check of free_slot below still covers that step.
            if (expected >= 0) {
                ASSERT_EQ(gal_memory_slot(ref), expected) << "step " << step;
            }
            live.emplace_back(ref, id);
        }
        ASSERT_EQ(m->free_slot, lowest_free_slot(m)) << "step " << step;
    }
    EXPECT_GE(m->block_table->size, 3 * gal_block_table_step * int64_t(sizeof(memory_ref)));
    gal_dispose_memory_id(m, 0);
    EXPECT_EQ(m->free_slot, lowest_free_slot(m));
    // Disposing id 0 does not reach these, as they no longer belong to the manager.
    for (memory_ref ref : detached)
        gal_free_block(ref);
}

TEST_F(GalMemoryTest, RecordConveniences)
{
    memory_ref ref = ints(manager, {4, 5});
    // The index of the last record is returned: 2 once there are three. The two deletions below
    // follow the same rule, with 1 for the two records left and 0 for the one.
    EXPECT_EQ(gal_append_record(ref), 2);
    EXPECT_EQ(ints_of(ref), (std::vector<int32_t>{4, 5, 0}));
    EXPECT_EQ(gal_delete_first_record(ref), 1);
    EXPECT_EQ(ints_of(ref), (std::vector<int32_t>{5, 0}));
    gal_lock_memory(ref);
    EXPECT_EQ(gal_unlock_delete_last_record(ref), 0);
    EXPECT_EQ(gal_get_lock_count(ref), 0);
    // The pointer is to the start of the list, so index 1 is the record just added behind the
    // remaining 5. The lock that comes with it is released by the clearing call below.
    EXPECT_EQ(static_cast<int32_t*>(gal_append_record_locked(ref))[1], 0);
    gal_unlock_clear_memory(ref);
    EXPECT_EQ(gal_get_memory_size(ref), 0);
    EXPECT_EQ(gal_get_lock_count(ref), 0);
    EXPECT_EQ(gal_duplicate_if(nullptr), nullptr);
    // Disposes the reference and returns null, so a caller can assign the result back to its
    // variable.
    EXPECT_EQ(gal_dispose_if(ref), nullptr);
    EXPECT_EQ(memory.live_refs(), 0);
}

TEST_F(GalMemoryTest, CountedTextTakesAPrefixUpTo255Units)
{
    memory_ref text = gal_alloc_memory(manager, 2, 255, 0, true);
    // The length is put in front as a unit of its own: 255 units become 256, with 255 in the
    // first. The lock count ends at zero.
    EXPECT_EQ(gal_prefix_length(text), 255);
    EXPECT_EQ(gal_get_memory_size(text), 256);
    EXPECT_EQ(*static_cast<char16_t*>(gal_get_memory_record(text, 0, false)), 255);
    EXPECT_EQ(gal_get_lock_count(text), 0);

    memory_ref longer = gal_alloc_memory(manager, 2, 256, 0, true);
    // Without a frame the raise would end in the fatal procedure and a different exception, not
    // the gal_error caught here.
    gal_frame frame(manager);
    try {
        gal_lock_counted_text(longer);
        FAIL() << "a 256-unit text has no prefix";
    } catch (const gal_error& error) {
        EXPECT_EQ(error.code(), 523);
        EXPECT_EQ(error.reference(), longer);
    }
    // The refusal comes before anything is inserted, so the text keeps its 256 units.
    EXPECT_EQ(gal_get_memory_size(longer), 256);
    gal_dispose_memory_id(manager, 0);
}

TEST_F(GalMemoryTest, BlockMoveCopiesNegativeLengthsBackToFront)
{
    // Ten bytes moved one place up inside one buffer: only a back-to-front copy keeps them.
    std::vector<unsigned char> bytes(16);
    std::iota(bytes.begin(), bytes.end(), 0);
    // With a negative length both pointers are one past the end of their ranges, so bytes 0 to 9
    // go to places 1 to 10. The 9 overwrites the 10, which is why 11 follows it. Going front to
    // back would spread the leading 0 over the whole range.
    gal_block_move(bytes.data() + 10, bytes.data() + 11, -10);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15}));

    std::iota(bytes.begin(), bytes.end(), 0);
    gal_block_move(bytes.data() + 2, bytes.data(), 4);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[3], 5);

    // Fills three bytes; the fourth still holds the 5 that the move before put there.
    gal_fill_memory(bytes.data(), 3, 0xAB);
    EXPECT_EQ(bytes[2], 0xAB);
    EXPECT_EQ(bytes[3], 5);
}

TEST_F(GalMemoryTest, DetachedReferenceLeavesTheManager)
{
    const int64_t before = manager->bytes_in_use;
    memory_ref ref = ints(manager, {1, 2});
    gal_lock_memory(ref);
    // The same reference comes back, now without manager, lock or share in the byte count.
    EXPECT_EQ(gal_detach_memory(ref), ref);
    EXPECT_EQ(manager->bytes_in_use, before);
    EXPECT_EQ(memory.live_refs(), 0);
    EXPECT_EQ(gal_get_memory_manager(ref), nullptr);
    EXPECT_EQ(gal_get_lock_count(ref), 0);
    // Resizing still works without a manager and keeps the contents. The storage now belongs to
    // the caller, who has to free it as a block.
    gal_set_memory_size(ref, 50);
    EXPECT_EQ(ints_of(ref)[1], 2);
    gal_free_block(ref);
}

} // namespace
