/*
 * Runs file streams against real files in a temporary folder while watching their traffic with the
 * platform. The fixture installs a factory whose stream implementations log the size of each
 * platform read and write in a shared journal and fail with the codes set there. Tests then
 * compare what the stream reports, what the journal recorded and what is on disk. The expected
 * numbers rest on a 10240-byte window that gathers small transfers. Failure tests follow an error
 * through write, flush, close and destruction, and replacement tests check which contents the
 * target ends up with.
 */
#include "core/streams/SVFileStream.h"

#include "core/files/SVFile.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/streams/SVFileStreamIMP.h"
#include "core/streams/SVStreamFactory.h"
#include "core/streams/posix/SVPosixFileStreamImp.h"
#include "core/streams/posix/SVPosixStreamFactory.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the platform streams of one test did, and the failures it wants them to have.
struct Journal {
    // Requested sizes in call order; a read is logged with the count asked for, not with the bytes
    // it delivered.
    std::vector<int> writes;
    std::vector<int> reads;
    // Zero means no failure. Any other value is an errno code that stays in force for every call
    // until a test resets it.
    int failWritesWith = 0;
    int failFlushWith = 0;
};

class RecordingStreamImp : public SVPosixFileStreamImp {
public:
    RecordingStreamImp(const SVFile& file, Journal& journal) : SVPosixFileStreamImp(file), mJournal(journal) {}

    int Write(const void* buffer, int count) override {
        // Logged before the failure check, so a refused write still appears in the list.
        mJournal.writes.push_back(count);
        if (mJournal.failWritesWith != 0)
            return mJournal.failWritesWith;
        return SVPosixFileStreamImp::Write(buffer, count);
    }
    int Read(void* buffer, int count, int& bytesRead) override {
        mJournal.reads.push_back(count);
        return SVPosixFileStreamImp::Read(buffer, count, bytesRead);
    }
    void Flush() override {
        // Write hands its error back as a return value while Flush throws, so the two injected
        // failures enter the stream by different routes.
        if (mJournal.failFlushWith != 0)
            throw SVFileException(mJournal.failFlushWith);
        SVPosixFileStreamImp::Flush();
    }

private:
    Journal& mJournal;
};

class RecordingStreamFactory : public SVStreamFactory {
public:
    explicit RecordingStreamFactory(Journal& journal) : mJournal(journal) {}
    std::unique_ptr<SVFileStreamImp> CreateFileStreamImp(const SVFile& file) override {
        return std::make_unique<RecordingStreamImp>(file, mJournal);
    }

private:
    Journal& mJournal;
};

// Builds letters that depend only on their index, so a shorter pattern is a prefix of a longer
// one. The i / 251 term shifts the 26-letter cycle: index 251 gives (1757 + 1) % 26 = 16, 'q',
// where the plain cycle would give 'p'. Bytes 10240 apart always differ, by 12 or 13 letters, so
// data taken from the wrong window shows up in a comparison.
std::string Pattern(int size) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    for (int i = 0; i < size; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

class SVFileStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = mHome.Path("files");
        mHome.MakeFolder(mFolder.string());
        SVStreamFactory::GetInstance(std::make_unique<RecordingStreamFactory>(mJournal));
    }
    // The recording factory refers to mJournal, which dies with the fixture, so it has to be
    // replaced before that. Streams local to a test body are already gone by now.
    void TearDown() override { SVStreamFactory::GetInstance(std::make_unique<SVPosixStreamFactory>()); }

    std::string PathOf(const std::string& name) const { return (mFolder / name).string(); }
    SVFile FileOf(const std::string& name) const { return SVFile(SVFileSpec(PathOf(name))); }

    void Put(const std::string& name, const std::string& bytes) const { mHome.WriteFile(PathOf(name), bytes); }
    std::string Get(const std::string& name) const { return SVTempHome::ReadFile(PathOf(name)); }
    std::uintmax_t SizeOnDisk(const std::string& name) const { return fs::file_size(PathOf(name)); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(mFolder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets tests compare against a literal
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    SVTempHome mHome;
    fs::path mFolder;
    Journal mJournal;
};

// Turns a file exception into its code. Zero means the action did not throw, so a check against an
// errno value also fails when the action succeeds. Other exception types pass through to the test.
int CodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const SVFileException& e) {
        return e.GetCode();
    }
    return 0;
}

} // namespace

TEST_F(SVFileStreamTest, SmallReadsComeFromTheWindow) {
    const std::string data = Pattern(25000);
    Put("in.bin", data);
    SVFileStream stream(FileOf("in.bin"), SVFileStream::kRead);
    ASSERT_EQ(stream.GetOpenError(), 0);
    EXPECT_EQ(stream.GetSize(), 25000);
    std::string got;
    char value[4];
    int n;
    while ((n = stream.Read(value, 4)) > 0)
        got.append(value, static_cast<std::size_t>(n));
    EXPECT_EQ(got, data);
    EXPECT_EQ(stream.GetPosition(), 25000);
    // 6250 four-byte reads become three platform reads: 10240 + 10240 + 4520 = 25000. The last
    // asks only for what is left, and the closing read that returns 0 adds no fourth call.
    EXPECT_EQ(mJournal.reads, (std::vector<int>{10240, 10240, 4520}));
}

TEST_F(SVFileStreamTest, LargeReadsBypassTheWindow) {
    const std::string data = Pattern(20000);
    Put("in.bin", data);
    SVFileStream stream(FileOf("in.bin"), SVFileStream::kRead);
    std::string got(20000, '\0');
    EXPECT_EQ(stream.Read(got.data(), 20000), 20000);
    EXPECT_EQ(got, data);
    // A request larger than the window goes to the platform once, at its full size, instead of in
    // 10240-byte pieces.
    EXPECT_EQ(mJournal.reads, (std::vector<int>{20000}));
}

TEST_F(SVFileStreamTest, ReadsPastTheEndAreShortAndNeverStale) {
    const std::string data = Pattern(10245);
    Put("in.bin", data);
    SVFileStream stream(FileOf("in.bin"), SVFileStream::kRead);
    std::string first(10240, '\0');
    for (int at = 0; at < 10240; at += 4)
        ASSERT_EQ(stream.Read(first.data() + at, 4), 4);
    char tail[8];
    // The filler shows which bytes a short read left alone: 10245 - 10240 = 5 arrive, and the last
    // three must still be '#'.
    std::fill(std::begin(tail), std::end(tail), '#');
    EXPECT_EQ(stream.Read(tail, 8), 5);
    EXPECT_EQ(std::string(tail, 8), data.substr(10240) + "###");
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
    EXPECT_EQ(stream.Read(tail, 8), 0);

    // Moving back into the window and reading across its end.
    stream.SetPosition(10238);
    // The read spans offset 10240: two bytes before it and five after make 7 of the 8 requested.
    EXPECT_EQ(stream.Read(tail, 8), 7);
    EXPECT_EQ(std::string(tail, 7), data.substr(10238));
}

TEST_F(SVFileStreamTest, AFileCutShortUnderTheStreamGivesOnlyItsBytes) {
    Put("in.bin", Pattern(100));
    SVFileStream stream(FileOf("in.bin"), SVFileStream::kRead);
    // Cut after opening, so the size the stream found at the start, 100, no longer matches the
    // file. The count and position must follow the bytes really delivered.
    ASSERT_EQ(::truncate(PathOf("in.bin").c_str(), 50), 0);
    std::string got(100, '#');
    EXPECT_EQ(stream.Read(got.data(), 100), 50);
    EXPECT_EQ(got, Pattern(50) + std::string(50, '#'));
    EXPECT_EQ(stream.GetPosition(), 50);
}

TEST_F(SVFileStreamTest, SmallWritesReachTheFileAWindowAtATime) {
    const std::string data = Pattern(25000);
    Put("out.bin", "");
    {
        SVFileStream stream(FileOf("out.bin"), SVFileStream::kWrite);
        ASSERT_EQ(stream.GetOpenError(), 0);
        for (int at = 0; at < 25000; at += 4) {
            stream.Write(data.data() + at, 4);
            // At this point the window is exactly full, yet nothing is on disk: it is written out
            // only when more data needs the room.
            if (at + 4 == 10240) {
                EXPECT_EQ(SizeOnDisk("out.bin"), 0u);
            }
        }
        // Two full windows are on disk and 4520 bytes are still held back. The stream's own size
        // counts those too.
        EXPECT_EQ(SizeOnDisk("out.bin"), 20480u);
        EXPECT_EQ(stream.GetSize(), 25000);
    }
    // Checked after the scope because the final 4520 bytes are written by the destructor; there is
    // no explicit Close here.
    EXPECT_EQ(mJournal.writes, (std::vector<int>{10240, 10240, 4520}));
    EXPECT_EQ(Get("out.bin"), data);
}

TEST_F(SVFileStreamTest, MovingBackPatchesWhatWasWritten) {
    const std::string data = Pattern(30000);
    Put("out.bin", "");
    SVFileStream stream(FileOf("out.bin"), SVFileStream::kWrite);
    stream.Write("????", 4);
    stream.Write(data.data() + 4, 96);
    stream.SetPosition(0); // inside the window
    stream.Write(data.data(), 4);
    stream.SetPosition(100);
    // The 100 buffered bytes, including the four just patched, must land in the file as well,
    // although this write does not pass through the window.
    stream.Write(data.data() + 100, 29900); // bypasses the window
    stream.SetPosition(20000);             // outside any window
    stream.Write("PATCH", 5);
    // Back to the old end after the patch, so the last byte extends the file to 30001 instead of
    // overwriting what follows "PATCH".
    stream.SetPosition(30000);
    stream.Write("!", 1);
    stream.Close();
    std::string expected = data;
    expected.replace(20000, 5, "PATCH");
    EXPECT_EQ(Get("out.bin"), expected + "!");
    EXPECT_FALSE(stream.IsOpen());
    stream.Close(); // a second close does nothing
}

TEST_F(SVFileStreamTest, WritingInPlaceKeepsTheFileAndCuttingLeavesNoTail) {
    Put("log.txt", "first line\n");
    {
        SVFileStream stream(FileOf("log.txt"), SVFileStream::kWrite);
        EXPECT_EQ(stream.GetSize(), 11);
        // Opening for writing keeps the 11 existing bytes and does not start at the end, so
        // appending needs this move.
        stream.SetPosition(stream.GetSize());
        stream.Write("second\n", 7);
    }
    EXPECT_EQ(Get("log.txt"), "first line\nsecond\n");
    {
        SVFileStream stream(FileOf("log.txt"), SVFileStream::kWrite);
        SVFileStreamIMP storage(&stream);
        // Without the cut, writing three bytes over the old text would leave "newst line" and the
        // rest behind them.
        storage.SetSize(0);
        storage.SetPosition(0);
        storage.Write("new", 3);
    }
    EXPECT_EQ(Get("log.txt"), "new");
}

TEST_F(SVFileStreamTest, CuttingWritesOutTheWindowFirst) {
    Put("out.bin", "");
    SVFileStream stream(FileOf("out.bin"), SVFileStream::kWrite);
    stream.Write("0123456789", 10);
    // Ten bytes are still buffered here. If they were written out after the cut, "456789" would
    // return to the file; the position also has to come back from 10 to 4.
    stream.SetSize(4);
    EXPECT_EQ(stream.GetPosition(), 4);
    stream.Write("ab", 2);
    stream.Close();
    EXPECT_EQ(Get("out.bin"), "0123ab");
}

TEST_F(SVFileStreamTest, ALargerSizeOnlyChangesTheLogicalSize) {
    Put("out.bin", "abc");
    SVFileStream stream(FileOf("out.bin"), SVFileStream::kWrite);
    // Growing is not padding: the stream reports 1000, but the file keeps its three bytes even
    // after Close.
    stream.SetSize(1000);
    EXPECT_EQ(stream.GetSize(), 1000);
    EXPECT_EQ(stream.GetPosition(), 0);
    stream.Close();
    EXPECT_EQ(Get("out.bin"), "abc");
}

TEST_F(SVFileStreamTest, ReadsInWriteModeSeeWhatWasWritten) {
    Put("out.bin", "");
    SVFileStream stream(FileOf("out.bin"), SVFileStream::kWrite);
    stream.Write("hello world", 11);
    stream.SetPosition(6);
    char got[16] = {};
    // The text is still in the write window, so the read has to take pending bytes into account:
    // 11 - 6 = 5.
    EXPECT_EQ(stream.Read(got, 16), 5);
    EXPECT_EQ(std::string(got, 5), "world");
}

TEST_F(SVFileStreamTest, OpenFailuresAreReportedAndTheStreamRefusesWork) {
    fs::create_directory(mFolder / "folder");
    struct Case {
        std::string name;
        int mode;
        int error;
    };
    const Case cases[] = {
        {"missing.bin", SVFileStream::kRead, ENOENT},
        {"missing.bin", SVFileStream::kWrite, ENOENT}, // folders make files, streams do not
        {"no such folder/new.bin", SVFileStream::kReplace, ENOENT},
        {"no such folder/new.bin", SVFileStream::kWrite, ENOENT},
        {"folder", SVFileStream::kRead, EISDIR},
        {"folder", SVFileStream::kWrite, EISDIR},
    };
    for (const Case& c : cases) {
        SVFileStream stream(FileOf(c.name), c.mode);
        EXPECT_EQ(stream.GetOpenError(), c.error) << c.name;
        EXPECT_FALSE(stream.IsOpen());
        char byte;
        // After a failed open, each operation repeats the open error instead of one of its own.
        EXPECT_EQ(CodeOf([&] { stream.Read(&byte, 1); }), c.error);
        EXPECT_EQ(CodeOf([&] { stream.Write("x", 1); }), c.error);
        EXPECT_EQ(CodeOf([&] { stream.SetPosition(0); }), c.error);
        // Closing a stream that never opened must not throw; an exception here would fail the
        // test.
        stream.Close();
    }
    EXPECT_FALSE(fs::exists(mFolder / "missing.bin"));
    // The file "x" does not exist either, but the invalid mode is what gets reported.
    EXPECT_EQ(SVFileStream(FileOf("x"), 7).GetOpenError(), EINVAL);
}

TEST_F(SVFileStreamTest, AnUnreadableFileIsAnOpenError) {
    if (SVTempHome::IsRoot())
        GTEST_SKIP() << "permissions do not bind the super-user";
    Put("secret.bin", "x");
    fs::permissions(PathOf("secret.bin"), fs::perms::none);
    EXPECT_EQ(SVFileStream(FileOf("secret.bin"), SVFileStream::kRead).GetOpenError(), EACCES);
}

TEST_F(SVFileStreamTest, ReadModeRefusesToChangeTheFile) {
    Put("in.bin", "abc");
    SVFileStream stream(FileOf("in.bin"), SVFileStream::kRead);
    EXPECT_EQ(CodeOf([&] { stream.Write("x", 1); }), EBADF);
    EXPECT_EQ(CodeOf([&] { stream.SetSize(0); }), EBADF);
    char got[3];
    // Unlike a failed write, a refused one is not remembered: reading goes on from the start and
    // delivers all three bytes.
    EXPECT_EQ(stream.Read(got, 3), 3); // still usable
    EXPECT_EQ(Get("in.bin"), "abc");
}

TEST_F(SVFileStreamTest, SizesBeyond32BitsAreRefused) {
    const std::string huge = PathOf("huge.bin");
    Put("huge.bin", "");
    // 3 GiB is 3221225472, above the int limit of 2147483647. The LL suffix matters because the
    // shift would overflow a plain int.
    ASSERT_EQ(::truncate(huge.c_str(), 3LL << 30), 0); // sparse
    EXPECT_EQ(SVFileStream(FileOf("huge.bin"), SVFileStream::kRead).GetOpenError(), EOVERFLOW);
    EXPECT_EQ(SVFileStream(FileOf("huge.bin"), SVFileStream::kWrite).GetOpenError(), EOVERFLOW);

    const int largest = std::numeric_limits<int>::max();
    ASSERT_EQ(::truncate(huge.c_str(), largest - 10), 0);
    SVFileStream stream(FileOf("huge.bin"), SVFileStream::kWrite);
    ASSERT_EQ(stream.GetOpenError(), 0);
    stream.SetPosition(stream.GetSize());
    // Only 10 more bytes fit below the int limit, so 20 are refused as a whole. The file size
    // checked below shows that not even the first 10 were written.
    EXPECT_EQ(CodeOf([&] { stream.Write("0123456789ABCDEFGHIJ", 20); }), EFBIG);
    EXPECT_EQ(CodeOf([&] { stream.Close(); }), EFBIG);
    EXPECT_EQ(SizeOnDisk("huge.bin"), static_cast<std::uintmax_t>(largest - 10));
}

TEST_F(SVFileStreamTest, AFailingWriteIsReportedByCloseAndNeverThrownByTheDestructor) {
    Put("full.bin", "");
    mJournal.failWritesWith = ENOSPC;
    {
        SVFileStream stream(FileOf("full.bin"), SVFileStream::kWrite);
        stream.Write("abc", 3); // only buffered so far
        // Close is where a caller learns that buffered data never reached the disk. The destructor
        // that follows must then stay quiet about throwing.
        EXPECT_THROW(stream.Close(), SVDiskFullException);
    }
    {
        SVFileStream stream(FileOf("full.bin"), SVFileStream::kWrite);
        stream.Write("abc", 3);
        EXPECT_EQ(CodeOf([&] { stream.Flush(); }), ENOSPC);
        // The first failure sticks: nothing more is taken for the file.
        EXPECT_EQ(CodeOf([&] { stream.Write("d", 1); }), ENOSPC);
    }
    {
        // The inner scope has to end before the captured text is fetched, since the message is
        // produced by the destructor. It must name both the file and the error code.
        testing::internal::CaptureStderr();
        {
            SVFileStream stream(FileOf("full.bin"), SVFileStream::kWrite);
            stream.Write("abc", 3);
        } // the destructor meets the failure: it logs it
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("full.bin"), std::string::npos) << logged;
        EXPECT_NE(logged.find(std::to_string(ENOSPC)), std::string::npos) << logged;
    }
    mJournal.failWritesWith = 0;
    // Now the write itself succeeds and only the flush fails. Close reports the same EIO, so a
    // failed flush sticks just as a failed write does.
    mJournal.failFlushWith = EIO;
    SVFileStream stream(FileOf("full.bin"), SVFileStream::kWrite);
    stream.Write("abc", 3);
    EXPECT_EQ(CodeOf([&] { stream.Flush(); }), EIO);
    EXPECT_EQ(CodeOf([&] { stream.Close(); }), EIO);
}

TEST_F(SVFileStreamTest, AReplacementTakesTheFilesPlaceOnlyWhenClosed) {
    Put("doc.svx", "the old and much longer content");
    {
        SVFileStream stream(FileOf("doc.svx"), SVFileStream::kReplace);
        ASSERT_EQ(stream.GetOpenError(), 0);
        EXPECT_EQ(stream.GetSize(), 0);
        stream.Write("new", 3);
        stream.SetPosition(0);
        stream.Write("N", 1);
        stream.Flush();
        // Flushing does not publish a replacement: readers of the path see the old text until
        // Close.
        EXPECT_EQ(Get("doc.svx"), "the old and much longer content");
        stream.Close();
    }
    EXPECT_EQ(Get("doc.svx"), "New");
    {
        SVFileStream stream(FileOf("fresh.svx"), SVFileStream::kReplace);
        stream.Write("made", 4);
    } // the destructor finishes an undisturbed replacement
    EXPECT_EQ(Get("fresh.svx"), "made");
    // Exactly the two targets remain, so no helper file may be left in the folder after a
    // replacement.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"doc.svx", "fresh.svx"}));
}

TEST_F(SVFileStreamTest, AReplacementCutShortLeavesTheOldFileWhole) {
    Put("doc.svx", "old");
    try {
        SVFileStream stream(FileOf("doc.svx"), SVFileStream::kReplace);
        stream.Write("half of the new", 15);
        // The stream is destroyed while this exception unwinds. In that case the destructor must
        // drop the replacement, whereas on a normal scope exit it completes it.
        throw std::runtime_error("the writer failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Get("doc.svx"), "old");

    mJournal.failWritesWith = ENOSPC;
    const std::string big = Pattern(20000);
    {
        SVFileStream stream(FileOf("doc.svx"), SVFileStream::kReplace);
        // 20000 bytes exceed the window, so the failure surfaces in Write itself and not later in
        // Close.
        EXPECT_THROW(stream.Write(big.data(), 20000), SVDiskFullException);
        // A caller that goes on regardless still never gets a half-written file.
        EXPECT_EQ(CodeOf([&] { stream.Close(); }), ENOSPC);
    }
    {
        SVFileStream stream(FileOf("doc.svx"), SVFileStream::kReplace);
        // No Close this time: the destructor runs without an exception in flight, and the earlier
        // write failure alone must keep it from replacing the file.
        EXPECT_THROW(stream.Write(big.data(), 20000), SVDiskFullException);
    }
    EXPECT_EQ(Get("doc.svx"), "old");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"doc.svx"}));
}

TEST_F(SVFileStreamTest, AReadOnlyFileIsNeverReplaced) {
    if (SVTempHome::IsRoot())
        GTEST_SKIP() << "permissions do not bind the super-user";
    Put("locked.svx", "keep");
    fs::permissions(PathOf("locked.svx"), fs::perms::owner_read);
    // A POSIX rename depends on the folder's permissions, not the target's, so EACCES here means
    // the file's own mode is respected too.
    EXPECT_EQ(SVFileStream(FileOf("locked.svx"), SVFileStream::kReplace).GetOpenError(), EACCES);
    EXPECT_EQ(SVFileStream(FileOf("locked.svx"), SVFileStream::kWrite).GetOpenError(), EACCES);
    EXPECT_EQ(Get("locked.svx"), "keep");
}

TEST_F(SVFileStreamTest, StorageOverTheStreamRefusesToMoveBeyondTheEnd) {
    Put("f.bin", "");
    SVFileStream stream(FileOf("f.bin"), SVFileStream::kWrite);
    SVFileStreamIMP storage(&stream);
    storage.Write("abcdef", 6);
    // With six bytes stored, position 6 is the end and allowed, while 7 is refused.
    EXPECT_THROW(storage.SetPosition(7), SVAssert);
    storage.SetPosition(6);
    EXPECT_EQ(storage.GetPosition(), 6);
    storage.SetPosition(2);
    char got[8];
    // From position 2 only 6 - 2 = 4 bytes remain, although 8 are asked for.
    EXPECT_EQ(storage.Read(got, 8), 4);
    EXPECT_EQ(std::string(got, 4), "cdef");
    // Setting the size it already has must neither cut nor grow the content.
    storage.SetSize(6);
    EXPECT_EQ(storage.GetSize(), 6);
}
