/*
 * Checks that a file written through a temporary changes whole at the commit or not at all. A
 * writer opens its temporary, takes bytes through Write or the descriptor, and puts the result in
 * the target's place on Commit; destroyed before that, it leaves the target as it was. An unnamed
 * temporary vanishes with its process, while a named one can outlive a killed process and is swept
 * by a later write of the same target. The tests find leftovers by counting folder entries, and
 * counts taken at the root include the home and tmp folders.
 */
#include "core/files/SVAtomicFileWriter.h"

#include "core/kernel/SVException.h"
#include "support/runtime/SVChildProcess.h"
#include "support/scoped/SVTempFolder.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

namespace {

using Names = std::vector<std::string>;

bool FileSystemMakesUnnamedFiles(const std::string& folder) {
    // With O_TMPFILE the path names a folder and the new file gets no entry in it, so closing the
    // descriptor is all the cleanup needed. Support depends on the file system, which is why the
    // folder under test is probed.
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

// Dates the file's last change back by an hour, as a temporary that a killed writer left a while ago.
void Age(const std::string& path) {
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The order is fixed by utimensat: access time first, kept as it was, then the change time
    // less 3600 seconds.
    const timespec times[2] = {status.st_atim, {status.st_mtim.tv_sec - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A writer of the target in a process of its own, killed after it wrote its bytes.
void KillAWriterHalfway(const std::string& target, SVAtomicFileWriter::Temporary temporary) {
    // Made before the child so that both processes have it.
    const SVProcessSignal written;
    SVChildProcess child([&] {
        SVAtomicFileWriter writer(target, 0600, temporary);
        // 4 << 20 is 4 MiB, enough that a leftover would hold real data.
        writer.Write(std::string(4 << 20, 'n'));
        // Signals after the write and then waits, with the writer still in scope. The kill
        // therefore comes when the bytes are written and no destructor has tidied up.
        written.Signal();
        ::pause();
        return true;
    });
    ASSERT_TRUE(written.Wait());
    child.Kill();
}

// Limits the size of files this process may write, for the lifetime of the object; writes past
// it fail with EFBIG instead of raising SIGXFSZ.
class ScopedFileSizeLimit {
public:
    // Reads the old limit first, since the new one is a copy of it with another soft value. The
    // hard limit stays untouched, because a process without privileges could not raise it again.
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &mOld);
        // Must come before the limit is lowered: the default action of SIGXFSZ ends the process.
        mOldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mOld;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse, so the signal is still ignored while the low limit holds. The
    // limit applies to the whole process, so keep the object's scope short.
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &mOld);
        ::signal(SIGXFSZ, mOldHandler);
    }

private:
    rlimit mOld{};
    sighandler_t mOldHandler;
};

} // namespace

TEST(SVAtomicFileWriter, WritesNewFilesPrivately) {
    SVTempHome home;
    sv::WriteFileAtomically(home.Path("new.txt"), "hello");
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("new.txt")), "hello");
    EXPECT_EQ(SVTempHome::Permissions(home.Path("new.txt")), 0600u);
    // Empty contents must still make a file.
    sv::WriteFileAtomically(home.Path("shared.txt"), "", 0644);
    EXPECT_TRUE(SVTempHome::Exists(home.Path("shared.txt")));
    EXPECT_EQ(SVTempHome::Permissions(home.Path("shared.txt")), 0644u);
    EXPECT_EQ(SVFolderEntryNames(home.GetRoot()).size(), 4u); // home, tmp and the two files
}

TEST(SVAtomicFileWriter, ReplacesWholeAndKeepsPermissions) {
    SVTempHome home;
    const std::string path = home.Path("doc.txt");
    home.WriteFile(path, "a much longer old content");
    // 0640 differs from the default 0600, so finding it afterwards shows that the mode came from
    // the replaced file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);

    // Shorter than the old text, so a tail of the old contents would show if the file were
    // overwritten in place.
    sv::WriteFileAtomically(path, "short");
    EXPECT_EQ(SVTempHome::ReadFile(path), "short");
    EXPECT_EQ(SVTempHome::Permissions(path), 0640u);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino); // a new file took the old one's place
    EXPECT_EQ(SVFolderEntryNames(home.GetRoot()).size(), 3u);
}

TEST(SVAtomicFileWriter, AFailedWriteLeavesTheOldFile) {
    SVTempHome home;
    const std::string path = home.Path("doc.txt");
    home.WriteFile(path, "old");
    {
        // 100000 bytes do not fit under 4096, so the write fails partway. The block lifts the
        // limit again before the checks that follow.
        ScopedFileSizeLimit limit(4096);
        try {
            sv::WriteFileAtomically(path, std::string(100000, 'x'));
            FAIL() << "a write past the size limit succeeded";
        } catch (const SVFileException& e) {
            EXPECT_EQ(e.GetCode(), EFBIG);
        }
    }
    EXPECT_EQ(SVTempHome::ReadFile(path), "old");
    EXPECT_EQ(SVFolderEntryNames(home.GetRoot()).size(), 3u); // no temporary file left behind
}

TEST(SVAtomicFileWriter, AFailedRenameLeavesNothingBehind) {
    SVTempHome home;
    home.MakeFolder(home.Path("folder/inner"));
    // The named kind is asked for so that the temporary can be watched on disk. The path goes
    // through "inner/..", and the target is folder/target.
    SVAtomicFileWriter writer(home.Path("folder/inner/../target"), 0600, SVAtomicFileWriter::Temporary::kNamed);
    writer.Write("bytes");
    const std::string temporary = writer.GetTemporaryPath();
    EXPECT_TRUE(SVTempHome::Exists(temporary));
    EXPECT_EQ(SVTempHome::Permissions(temporary), 0600u);
    // The target turns into a folder with contents before the commit: rename must fail.
    home.MakeFolder(home.Path("folder/target/x"));
    EXPECT_THROW(writer.Commit(), SVFileException);
    // The writer is still alive here, so the failed commit itself removed the temporary, not the
    // destructor.
    EXPECT_FALSE(SVTempHome::Exists(temporary));
    EXPECT_TRUE(SVTempHome::Exists(home.Path("folder/target/x")));
}

TEST(SVAtomicFileWriter, ErrorsBeforeWriting) {
    SVTempHome home;
    try {
        // The constructor already fails, before a byte is written, and the exception carries the
        // errno value.
        SVAtomicFileWriter writer(home.Path("missing/doc.txt"));
        FAIL() << "a writer was made in a missing folder";
    } catch (const SVPathNotFoundException& e) {
        EXPECT_EQ(e.GetCode(), ENOENT);
    }
    home.MakeFolder(home.Path("folder"));
    // A target that is a folder from the start is refused here, while one that becomes a folder
    // later fails at the commit, as in the test above.
    EXPECT_THROW(SVAtomicFileWriter writer(home.Path("folder")), SVFileException);
    EXPECT_THROW(SVAtomicFileWriter writer(""), SVFileException);
}

TEST(SVAtomicFileWriter, AbandonedWritersLeaveTheTargetAsItWas) {
    SVTempHome home;
    const std::string path = home.Path("doc.txt");
    home.WriteFile(path, "old");
    std::string temporary;
    {
        SVAtomicFileWriter writer(path, 0600, SVAtomicFileWriter::Temporary::kNamed);
        writer.Write("new");
        // Copied out because the writer is gone when the path is checked after the block.
        temporary = writer.GetTemporaryPath();
        EXPECT_TRUE(SVTempHome::Exists(temporary));
    }
    EXPECT_FALSE(SVTempHome::Exists(temporary));
    {
        // The same again with the default kind of temporary, checked through the folder count:
        // home, tmp and doc.txt.
        SVAtomicFileWriter writer(path);
        writer.Write("new");
    }
    EXPECT_EQ(SVFolderEntryNames(home.GetRoot()).size(), 3u);
    EXPECT_EQ(SVTempHome::ReadFile(path), "old");
}

TEST(SVAtomicFileWriter, CommitWithoutReplacingKeepsAnExistingFile) {
    SVTempHome home;
    const std::string path = home.Path("doc.txt");
    home.WriteFile(path, "old");
    SVAtomicFileWriter writer(path);
    writer.Write("new");
    try {
        // With false the commit may create the target but not replace it.
        writer.Commit(false);
        FAIL() << "an existing file was replaced";
    } catch (const SVFileException& e) {
        EXPECT_EQ(e.GetCode(), EEXIST);
    }
    EXPECT_EQ(SVTempHome::ReadFile(path), "old");
    EXPECT_EQ(SVFolderEntryNames(home.GetRoot()).size(), 3u);

    SVAtomicFileWriter fresh(home.Path("fresh.txt"));
    fresh.Write("first");
    fresh.Commit(false);
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("fresh.txt")), "first");
    // A commit ends the writer's use: the descriptor is gone and later writes throw.
    EXPECT_EQ(fresh.GetDescriptor(), -1);
    EXPECT_THROW(fresh.Write("more"), SVFileException);
}

TEST(SVAtomicFileWriter, ALinkedTargetIsReplacedThroughTheLink) {
    SVTempHome home;
    home.MakeFolder(home.Path("real"));
    home.WriteFile(home.Path("real/doc.txt"), "old");
    ASSERT_EQ(::symlink(home.Path("real/doc.txt").c_str(), home.Path("link.txt").c_str()), 0);
    // The link has to be resolved first; a rename onto link.txt itself would put a plain file in
    // the link's place and leave real/doc.txt old.
    sv::WriteFileAtomically(home.Path("link.txt"), "new");
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("real/doc.txt")), "new");
    struct stat status {};
    // lstat looks at the link itself, where stat would report the file behind it.
    ASSERT_EQ(::lstat(home.Path("link.txt").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST(SVAtomicFileWriter, WritesThroughTheDescriptor) {
    SVTempHome home;
    SVAtomicFileWriter writer(home.Path("doc.bin"), 0644);
    ASSERT_GE(writer.GetDescriptor(), 0);
    ASSERT_EQ(::write(writer.GetDescriptor(), "abc", 3), 3);
    // Continues where the direct write stopped, since both go to the same open file: "abc" and
    // then "def".
    writer.Write("def");
    // Overrides the 0644 given to the constructor, as long as it comes before the commit.
    writer.SetPermissions(0600);
    writer.Commit();
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("doc.bin")), "abcdef");
    EXPECT_EQ(SVTempHome::Permissions(home.Path("doc.bin")), 0600u);
}

// A writer killed halfway leaves no temporary behind: the temporary has no name until the commit.
TEST(SVAtomicFileWriter, KilledWritersLeaveNothingBehind) {
    SVTempHome home;
    const std::string folder = home.Path("docs");
    home.MakeFolder(folder);
    if (!FileSystemMakesUnnamedFiles(folder))
        GTEST_SKIP() << "the file system makes no unnamed files";
    const std::string target = folder + "/doc.txt";
    home.WriteFile(target, "old");
    {
        SVAtomicFileWriter writer(target);
        writer.Write("new");
        // No name means no path to report, and the folder lists the old file alone while the
        // writer is at work.
        EXPECT_EQ(writer.GetTemporaryPath(), "");
        EXPECT_EQ(SVFolderEntryNames(folder), Names{"doc.txt"});
        writer.Commit();
    }
    EXPECT_EQ(SVTempHome::ReadFile(target), "new");
    EXPECT_EQ(SVFolderEntryNames(folder), Names{"doc.txt"});

    // Repeated so that leftovers would add up. The target keeps "new", as none of the killed
    // writers reached its commit.
    for (int i = 0; i < 3; ++i)
        KillAWriterHalfway(target, SVAtomicFileWriter::Temporary::kUnnamed);
    EXPECT_EQ(SVFolderEntryNames(folder), Names{"doc.txt"});
    EXPECT_EQ(SVTempHome::ReadFile(target), "new");
}

// A named temporary that a killed writer left is removed by the next write of the same file; the
// temporary of a writer still at work, those of other files and look-alikes stay.
TEST(SVAtomicFileWriter, TheNextWriteSweepsTheTemporariesOfKilledWriters) {
    SVTempHome home;
    const std::string folder = home.Path("docs");
    home.MakeFolder(folder);
    const std::string target = folder + "/doc.txt";
    home.WriteFile(target, "old");
    KillAWriterHalfway(target, SVAtomicFileWriter::Temporary::kNamed);
    KillAWriterHalfway(folder + "/other.txt", SVAtomicFileWriter::Temporary::kNamed);
    Names left = SVFolderEntryNames(folder);
    // doc.txt and one temporary from each killed writer.
    ASSERT_EQ(left.size(), 3u);
    // Everything is made an hour old so that a recent change cannot be what spares a file from the
    // sweep.
    for (const std::string& name : left)
        Age(folder + "/" + name);
    // Shares the prefix of doc.txt's temporaries but was made by no writer, so a sweep going by
    // the prefix alone would delete it.
    home.WriteFile(folder + "/.doc.txt.backup", "the writer's own");
    Age(folder + "/.doc.txt.backup");

    SVAtomicFileWriter working(target, 0600, SVAtomicFileWriter::Temporary::kNamed);
    working.Write("working");
    // Aged as well: an old date must not be enough to count a temporary as abandoned.
    Age(working.GetTemporaryPath());

    // Five names stood in the folder before the sweep, and just the killed doc.txt writer's goes,
    // which leaves four.
    sv::WriteFileAtomically(target, "new");
    EXPECT_EQ(SVTempHome::ReadFile(target), "new");
    Names now = SVFolderEntryNames(folder);
    EXPECT_EQ(now.size(), 4u); // doc.txt, the look-alike, the other file's and the working writer's
    EXPECT_TRUE(std::find(now.begin(), now.end(), ".doc.txt.backup") != now.end());
    EXPECT_TRUE(SVTempHome::Exists(working.GetTemporaryPath()));
    EXPECT_EQ(std::count_if(now.begin(), now.end(), [](const std::string& n) { return n.starts_with(".other.txt."); }), 1);

    // The temporary becomes the target, so four names turn into three, and the later commit wins
    // over "new".
    working.Commit();
    EXPECT_EQ(SVTempHome::ReadFile(target), "working");
    EXPECT_EQ(SVFolderEntryNames(folder).size(), 3u);
}
