/*
 * Exercises the procedures that transfer bytes to and from memory blocks, stdio files and
 * references that hold a stdio file. They share one calling form: a buffer, a verb, pointers to
 * position and length, and the target. A transfer moves the position past the bytes it handled, so
 * a following call continues there, while a refused read leaves it alone. Positions and lengths
 * are in bytes, and errors come back as negative codes, which the last test checks against
 * platform results.
 */
#include "galley/GalleyTestEngine.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

std::string text_of(memory_ref bytes)
{
    // The string is built from a pointer and a size, so zero bytes inside the block are kept and
    // compared.
    const auto* data = static_cast<const char*>(gal_get_memory_record(bytes, 0, false));
    return std::string(data, data + gal_get_memory_size(bytes));
}

int64_t write(memory_ref target, const std::string& data, int64_t position)
{
    int64_t length = int64_t(data.size());
    // The cast is needed because the procedure takes a non-const buffer. Callers compare the
    // returned position, which is the start plus the bytes written.
    gal_memory_write_proc(const_cast<char*>(data.data()), gal_file_transfer, &position, &length, target);
    return position;
}

class GalMemoryProcsTest : public ::testing::Test {
protected:
    memory_ref bytes(const std::string& data = {})
    {
        return gal_new_memory_from(memory.get(), data.data(), 1, int64_t(data.size()));
    }

    GalleyTestMemory memory;
};

TEST_F(GalMemoryProcsTest, WritesReplaceInsideAndGrowAtTheEnd)
{
    memory_ref target = bytes();
    EXPECT_EQ(write(target, "0123456789", 0), 10);
    // Five bytes at 3 replace 34567 and leave the size at 10. The next write at 9 replaces the
    // last byte and adds two, which gives 12.
    EXPECT_EQ(write(target, "abcde", 3), 8);
    EXPECT_EQ(text_of(target), "012abcde89");
    EXPECT_EQ(write(target, "XYZ", 9), 12);
    EXPECT_EQ(text_of(target), "012abcde8XYZ");
}

TEST_F(GalMemoryProcsTest, AWritePastTheEndLandsAtItsPosition)
{
    memory_ref target = bytes("ab");
    EXPECT_EQ(write(target, "cd", 5), 7);
    // The gap from 2 to 4 is filled with zeros. The explicit length of 7 is needed, since the
    // string would otherwise end at the first zero.
    EXPECT_EQ(text_of(target), std::string("ab\0\0\0cd", 7));
}

TEST_F(GalMemoryProcsTest, OtherVerbsOfTheWriter)
{
    memory_ref target = bytes("0123456789");
    int64_t position = 4, length = 0;
    // This verb cuts the block at the position and needs no buffer.
    EXPECT_EQ(gal_memory_write_proc(nullptr, gal_file_set_end, &position, &length, target), 0);
    EXPECT_EQ(text_of(target), "0123");
    EXPECT_EQ(gal_memory_write_proc(nullptr, gal_file_no_transfer, &position, &length, target), 0);
    EXPECT_EQ(position, 4);

    memory_ref source = bytes("wxyz");
    length = 4;
    // With this verb the first argument is a memory reference instead of plain bytes. The position
    // is 4, the new end, so the source is appended.
    EXPECT_EQ(gal_memory_write_proc(source, gal_file_transfer_ref, &position, &length, target), 0);
    EXPECT_EQ(text_of(target), "0123wxyz");
    // The lock counts must be back at zero for both blocks, or a lock taken for the transfer would
    // outlive it.
    EXPECT_EQ(gal_get_lock_count(source), 0);
    EXPECT_EQ(gal_get_lock_count(target), 0);
    int64_t size = 0;
    EXPECT_EQ(gal_memory_write_proc(&size, gal_file_get_length, &position, &length, target), 0);
    EXPECT_EQ(size, 8);
}

TEST_F(GalMemoryProcsTest, ReadsMoveThroughTheSource)
{
    memory_ref source = bytes("hello world");
    // Six zeroed bytes for a read of five keep the buffer terminated for the string comparison.
    char buffer[6] = {};
    int64_t position = 0, length = 5;
    EXPECT_EQ(gal_memory_read_proc(buffer, gal_file_transfer, &position, &length, source), 0);
    EXPECT_EQ(std::string(buffer), "hello");
    EXPECT_EQ(position, 5);

    memory_ref into = gal_alloc_memory(memory.get(), 1, 0, 0, false);
    length = 6;
    // The position is still 5 from the first read, and the empty block grows to take the remaining
    // six bytes.
    EXPECT_EQ(gal_memory_read_proc(into, gal_file_transfer_ref, &position, &length, source), 0);
    EXPECT_EQ(text_of(into), " world");
    EXPECT_EQ(position, 11);

    int64_t size = 0;
    EXPECT_EQ(gal_memory_read_proc(&size, gal_file_get_length, &position, &length, source), 0);
    EXPECT_EQ(size, 11);
    memory_ref handed = nullptr;
    EXPECT_EQ(gal_memory_read_proc(&handed, gal_file_get_file, &position, &length, source), 0);
    // The caller gets the source reference itself, not a copy of its bytes.
    EXPECT_EQ(handed, source);
}

TEST_F(GalMemoryProcsTest, AReadPastTheEndIsRefusedWhole)
{
    memory_ref source = bytes("abc");
    char buffer[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
    struct span {
        int64_t position, length;
    };
    // The first two cases cross the end by one byte, and the third starts beyond it with nothing
    // to read. Then come a negative position, a negative length, and a length whose sum with the
    // position would overflow.
    for (const span& s : {span{2, 2}, span{3, 1}, span{4, 0}, span{-1, 1}, span{0, -1}, span{1, INT64_MAX}}) {
        int64_t position = s.position, length = s.length;
        EXPECT_EQ(gal_memory_read_proc(buffer, gal_file_transfer, &position, &length, source), -39)
            << s.position << " " << s.length;
        EXPECT_EQ(position, s.position);
    }
    EXPECT_EQ(buffer[0], '-');
    // Reading nothing exactly at the end is allowed, in contrast to position 4 above.
    int64_t position = 3, length = 0;
    EXPECT_EQ(gal_memory_read_proc(buffer, gal_file_transfer, &position, &length, source), 0);
}

struct file_closer {
    // unique_ptr calls its deleter only for a pointer that is not null, so fclose gets an open
    // file.
    void operator()(FILE* file) const { std::fclose(file); }
};

class GalStdioProcsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The mode creates an empty file for both reading and writing, and binary mode keeps
        // offsets equal to bytes.
        file.reset(std::fopen(folder.File("doc").c_str(), "w+b"));
        ASSERT_TRUE(file);
    }

    int64_t file_size()
    {
        // Bytes still in the stdio buffer are not part of the size that stat reports, so they are
        // flushed first.
        std::fflush(file.get());
        struct stat status {};
        stat(folder.File("doc").c_str(), &status);
        return status.st_size;
    }

    // Members are destroyed in reverse order, so the file is closed before the folder that
    // contains it goes away.
    SVTempFolder folder;
    std::unique_ptr<FILE, file_closer> file;
    GalleyTestMemory memory;
};

TEST_F(GalStdioProcsTest, WritesReadsAndCutsTheFile)
{
    std::string data = "0123456789";
    int64_t position = 0, length = 10;
    ASSERT_EQ(gal_stdio_write_proc(data.data(), gal_file_transfer, &position, &length, file.get()), 0);
    EXPECT_EQ(position, 10);

    // A shorter rewrite cuts the file at its end.
    position = 4;
    ASSERT_EQ(gal_stdio_write_proc(nullptr, gal_file_set_end, &position, &length, file.get()), 0);
    EXPECT_EQ(file_size(), 4);
    int64_t size = 0;
    ASSERT_EQ(gal_stdio_read_proc(&size, gal_file_get_length, &position, &length, file.get()), 0);
    EXPECT_EQ(size, 4);

    char buffer[4] = {};
    position = 1;
    length = 3;
    ASSERT_EQ(gal_stdio_read_proc(buffer, gal_file_transfer, &position, &length, file.get()), 0);
    EXPECT_EQ(std::string(buffer, 3), "123");
    EXPECT_EQ(position, 4);
    length = 1;
    // The last read ended at 4, the end of the cut file, so one more byte is refused with the same
    // code as for memory.
    EXPECT_EQ(gal_stdio_read_proc(buffer, gal_file_transfer, &position, &length, file.get()), -39);
}

TEST_F(GalStdioProcsTest, FileProceduresFindTheFileInAReference)
{
    FILE* open_file = file.get();
    // The block holds the FILE pointer itself as its single item. These procedures take the
    // reference and fetch the pointer from it, while the stdio ones above take the pointer
    // directly.
    memory_ref holder = gal_new_memory_from(memory.get(), &open_file, sizeof(FILE*), 1);
    memory_ref data = gal_new_memory_from(memory.get(), "engine", 1, 6);
    int64_t position = 2, length = 6;
    ASSERT_EQ(gal_file_write_proc(data, gal_file_transfer_ref, &position, &length, holder), 0);
    // Six bytes written at position 2 of an empty file make it 2 + 6 = 8 long.
    EXPECT_EQ(file_size(), 8);

    memory_ref back = gal_alloc_memory(memory.get(), 1, 0, 0, false);
    // The write moved the position to 8, so it is set back to where the data starts.
    position = 2;
    ASSERT_EQ(gal_file_read_proc(back, gal_file_transfer_ref, &position, &length, holder), 0);
    EXPECT_EQ(text_of(back), "engine");
    FILE* handed = nullptr;
    ASSERT_EQ(gal_file_read_proc(&handed, gal_file_get_file, &position, &length, holder), 0);
    EXPECT_EQ(handed, open_file);
}

TEST(GalFileErrorTest, PlatformResultsMapToEngineCodes)
{
    struct mapping {
        int64_t result, code;
    };
    // Several results are folded together: -33 becomes -34, -61 becomes -54 and -40 becomes -39.
    // Results without a code of their own, such as 12 and -1, become -36.
    for (const mapping& m : {mapping{0, 0}, mapping{-33, -34}, mapping{-34, -34}, mapping{-36, -36}, mapping{-38, -38},
             mapping{-39, -39}, mapping{-44, -44}, mapping{-45, -45}, mapping{-54, -54}, mapping{-61, -54},
             mapping{-40, -39}, mapping{12, -36}, mapping{-1, -36}})
        EXPECT_EQ(gal_file_error(m.result), m.code) << m.result;
    // An errno value takes two steps, first to a platform result and then to an engine code.
    EXPECT_EQ(gal_file_error(gal_errno_result(ENOSPC)), -34);
    EXPECT_EQ(gal_file_error(gal_errno_result(EACCES)), -54);
}

} // namespace
