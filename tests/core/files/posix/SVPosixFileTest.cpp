/*
 * Checks SVPosixFile against real files in a temporary home: the reported type and stored Finder
 * information, moves within and between file systems, opening for writing, and the limits of
 * stream offsets. MoveTo, Open, SetCreator and the flag setters answer with a code, 0 on success,
 * whereas ToStreamOffset throws SVFileException. Tests that depend on extended attributes or on a
 * second file system probe for them first and skip where they are absent.
 */
#include "core/files/posix/SVPosixFile.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/kernel/SVScopeGuard.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <filesystem>
#include <limits>

namespace {

// Support depends on the file system that holds the path, so the answer comes from a real write.
// The file must exist already, since setxattr fails on a missing path, and the probe attribute is
// taken off again so that it cannot disturb later checks.
bool HasUserAttributes(const std::string& path) {
    if (::setxattr(path.c_str(), "user.scrivora.probe", "1", 1, 0) != 0)
        return false;
    ::removexattr(path.c_str(), "user.scrivora.probe");
    return true;
}

} // namespace

TEST(SVPosixFile, StoredTypeCodeRefinesAnUnknownExtension) {
    SVTempHome home;
    const std::string path = home.Path("data.bin");
    home.WriteFile(path, "x");
    if (!HasUserAttributes(path))
        GTEST_SKIP() << "no user extended attributes here";
    SVPosixFile file(path);
    // 29 is the type of data.bin as long as no usable type code is stored; the damaged attribute
    // at the end leads back to it.
    EXPECT_EQ(file.GetType(), 29);
    EXPECT_EQ(file.GetFinderFlags(), 0);

    file.SetFileType(SVFourCharCode("TEXT"));
    EXPECT_EQ(file.GetType(), 20);
    // A code of three characters is stored with a zero byte in fourth place, as the raw bytes
    // below show.
    file.SetFileType(SVFourCharCode("IDX"));
    EXPECT_EQ(file.GetType(), 13);
    // The extension still decides first.
    home.WriteFile(home.Path("page.pdf"), "x");
    SVPosixFile pdf(home.Path("page.pdf"));
    pdf.SetFileType(SVFourCharCode("TEXT"));
    EXPECT_EQ(pdf.GetType(), 22);

    // Each write changes one field of the stored information only.
    EXPECT_EQ(file.SetCreator(SVFourCharCode("SVpG")), 0);
    EXPECT_EQ(file.SetFinderFlags(0x0101), 0);
    // 0x0101 without 0x0001 leaves 0x0100, so clearing takes away only the bits it is given.
    EXPECT_EQ(file.ClearFinderFlags(0x0001), 0);
    EXPECT_EQ(file.GetFinderFlags(), 0x0100);
    EXPECT_EQ(file.GetType(), 13);
    unsigned char bytes[10] = {};
    // The attribute is ten bytes long: four of type, four of creator, then the flags with the high
    // byte first, so 0x0100 is stored as 01 00.
    ASSERT_EQ(::getxattr(path.c_str(), "user.scrivora.finderinfo", bytes, sizeof bytes), 10);
    // The length 8 is needed because the literal holds a zero byte, at which a plain C string
    // conversion would stop.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 8), std::string("IDX\0SVpG", 8));
    EXPECT_EQ(bytes[8], 0x01);
    EXPECT_EQ(bytes[9], 0x00);

    // A damaged attribute reads as none.
    ASSERT_EQ(::setxattr(path.c_str(), "user.scrivora.finderinfo", "TEXT", 4, 0), 0);
    // The attribute now has four bytes instead of ten. Its readable TEXT is not used, or the type
    // would be 20.
    EXPECT_EQ(file.GetType(), 29);
}

TEST(SVPosixFile, InformationOfAMissingFileIsNeutral) {
    SVTempHome home;
    SVPosixFile missing(home.Path("missing.bin"));
    EXPECT_EQ(missing.GetType(), 29);
    EXPECT_EQ(missing.GetFinderFlags(), 0);
    EXPECT_EQ(missing.SetCreator(SVFourCharCode("ABCD")), ENOENT);
    missing.SetFileType(SVFourCharCode("TEXT"));
    // Neither setter may create the file as a side effect.
    EXPECT_FALSE(SVTempHome::Exists(home.Path("missing.bin")));
    EXPECT_FALSE(missing.GetIdentity());
    EXPECT_FALSE(SVPosixFile::CanOpenForWriting(missing));
}

TEST(SVPosixFile, MoveFollowsTheFile) {
    SVTempHome home;
    home.MakeFolder(home.Path("a"));
    home.MakeFolder(home.Path("b"));
    home.WriteFile(home.Path("a/x.txt"), "moving");
    SVPosixFile file(home.Path("a/x.txt"));
    // Taken before the moves, so that an equal identity afterwards shows the same file under a new
    // path.
    const auto identity = file.GetIdentity();

    // A failed move must leave the object on its old path, because the next attempts start from
    // there.
    EXPECT_EQ(file.MoveTo(SVFileSpec(home.Path("nowhere/x.txt")), true), SVPosixFile::kDirectoryNotFound);
    EXPECT_EQ(file.GetPath(), home.Path("a/x.txt"));

    home.WriteFile(home.Path("b/taken.txt"), "kept");
    EXPECT_EQ(file.MoveTo(SVFileSpec(home.Path("b/taken.txt")), false), EEXIST);
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("b/taken.txt")), "kept");
    EXPECT_EQ(file.GetPath(), home.Path("a/x.txt"));

    ASSERT_EQ(file.MoveTo(SVFileSpec(home.Path("b/y.txt")), false), 0);
    EXPECT_EQ(file.GetPath(), home.Path("b/y.txt"));
    EXPECT_EQ(file.GetName(), "y.txt");
    EXPECT_EQ(file.GetIdentity(), identity);
    EXPECT_FALSE(SVTempHome::Exists(home.Path("a/x.txt")));

    ASSERT_EQ(file.MoveTo(SVFileSpec(home.Path("b/taken.txt")), true), 0);
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("b/taken.txt")), "moving");
}

TEST(SVPosixFile, MoveAcrossFileSystemsCopiesThenRemoves) {
    SVTempHome home;
    // mkdtemp writes the real name over the six X characters in place, so from then on the string
    // is the folder's path.
    std::string other = "/dev/shm/svmove-XXXXXX";
    struct stat here {}, there {};
    if (::stat(home.GetRoot().c_str(), &here) != 0 || !::mkdtemp(other.data()))
        GTEST_SKIP() << "no second file system";
    // Set up only once the folder exists, and before the next check, so that a skip or a failed
    // assertion also removes it.
    const SVScopeGuard cleanup([&other] { std::filesystem::remove_all(other); });
    // Different device numbers mean that a plain rename cannot do the move and the contents have
    // to be copied.
    if (::stat(other.c_str(), &there) != 0 || there.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system";

    home.WriteFile(home.Path("x.txt"), "travels");
    // A new file commonly gets 0644, so finding 0640 at the destination shows that the mode was
    // carried over.
    ASSERT_EQ(::chmod(home.Path("x.txt").c_str(), 0640), 0);
    SVPosixFile file(home.Path("x.txt"));
    ASSERT_EQ(file.MoveTo(SVFileSpec(other + "/y.txt"), false), 0);
    EXPECT_EQ(file.GetPath(), other + "/y.txt");
    EXPECT_EQ(SVTempHome::ReadFile(other + "/y.txt"), "travels");
    EXPECT_EQ(SVTempHome::Permissions(other + "/y.txt"), 0640u);
    EXPECT_FALSE(SVTempHome::Exists(home.Path("x.txt")));

    // Without replacing, an existing destination stays and so does the source.
    home.WriteFile(home.Path("z.txt"), "stays");
    SVPosixFile second(home.Path("z.txt"));
    EXPECT_EQ(second.MoveTo(SVFileSpec(other + "/y.txt"), false), EEXIST);
    EXPECT_EQ(SVTempHome::ReadFile(other + "/y.txt"), "travels");
    EXPECT_TRUE(SVTempHome::Exists(home.Path("z.txt")));
}

TEST(SVPosixFile, OpenForWriting) {
    SVTempHome home;
    home.WriteFile(home.Path("x.txt"), "x");
    SVPosixFile file(home.Path("x.txt"));
    ASSERT_EQ(file.Open(true), 0);
    EXPECT_TRUE(SVPosixFile::CanOpenForWriting(file)); // already held open for writing by us
    file.Close();
    // Root passes the permission checks even on a read-only file, so EACCES can only be expected
    // for other users.
    if (!SVTempHome::IsRoot()) {
        ASSERT_TRUE(file.MakeReadOnly());
        EXPECT_FALSE(SVPosixFile::CanOpenForWriting(file));
        EXPECT_EQ(file.Open(true), EACCES);
        EXPECT_EQ(file.Open(false), 0);
    }
}

TEST(SVPosixFile, StreamOffsetsStayWithin32Bits) {
    EXPECT_EQ(SVPosixFile::ToStreamOffset(0), 0);
    EXPECT_EQ(SVPosixFile::ToStreamOffset(std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::max());
    try {
        // 1 << 31 is 2147483648, one more than the largest 32-bit offset. The shift is done in 64
        // bits because an int could not hold the result.
        SVPosixFile::ToStreamOffset(std::int64_t{1} << 31);
        FAIL() << "a 2 GiB offset was taken";
    } catch (const SVFileException& e) {
        EXPECT_EQ(e.GetCode(), EOVERFLOW);
    }
    EXPECT_THROW(SVPosixFile::ToStreamOffset(-1), SVFileException);
}
