/*
 * Checks file handles from the type in the name to an open descriptor. A handle comes from a
 * folder's GetFile or from an SVFileSpec and does not touch the disk when it is made. Later calls
 * look at the disk as it is then and report trouble through false, an empty text or an errno
 * value. Tests therefore write files through SVTempHome before or after making the handle, and
 * check contents and permissions there.
 */
#include "core/files/SVFile.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVFileSpec.h"
#include "core/files/posix/SVPosixFile.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <ctime>

namespace {

class SVFileTest : public ::testing::Test {
protected:
    // Makes the folder before handing out the handle, so some tests call this for its effect alone
    // and drop the result.
    SVDirectory Folder(const std::string& relative) const {
        home.MakeFolder(home.Path(relative));
        return SVDirectoryFactory::Instance().MakeDirectory(home.Path(relative));
    }

    SVTempHome home;
};

// Sets a file's modification time to a fixed moment: 2021-03-04 05:06:07 UTC.
void SetModificationTime(const std::string& path) {
    // utimensat takes the access time first and the modification time second; both get the same
    // moment here. Midnight of that day is 1614816000, and the remaining 18367 seconds are 5
    // hours, 6 minutes and 7 seconds.
    const timespec times[2] = {{1614834367, 0}, {1614834367, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Switches the time zone for as long as the object lives. TZ belongs to the whole process, so code
// on other threads would see the change too.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive a change to the environment. tzset then makes the C library read the new zone.
        if (const char* old = std::getenv("TZ"))
            mOld = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Runs however the scope is left, so a failed assertion does not pass the zone on to later
    // tests. tzset is needed again after the change.
    ~ScopedTimeZone() {
        if (mOld.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", mOld.c_str(), 1);
        ::tzset();
    }

private:
    std::string mOld;
};

} // namespace

TEST_F(SVFileTest, TypeComesFromTheLastComponentsExtension) {
    const SVDirectory folder = Folder("docs");
    // The case of the extension does not matter, and the last dot decides: "archive.tar.gz" is
    // looked up as "gz", which is unknown and gives 29. A leading dot counts as well, so ".txt" is
    // 20.
    const std::pair<const char*, int> cases[] = {
        {"Report.SVX", 6}, {"notes.TXT", 20}, {"README", 29}, {"archive.tar.gz", 29}, {"photo.JPEG", 27}, {".txt", 20},
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(folder.GetFile(name).GetType(), type) << name;
    // A dot in a folder name is no extension.
    EXPECT_EQ(Folder("v1.txt").GetFile("README").GetType(), 29);
}

TEST_F(SVFileTest, HandlesTouchNothingAndAnswerNeutrallyForMissingFiles) {
    const SVDirectory folder = Folder("docs");
    const SVFile missing = folder.GetFile("ghost.svx");
    EXPECT_FALSE(SVTempHome::Exists(home.Path("docs/ghost.svx")));
    EXPECT_EQ(missing.GetName(), "ghost.svx");
    EXPECT_EQ(missing.GetPath(), home.Path("docs/ghost.svx"));
    // The type is read from the name, so a missing file still has one.
    EXPECT_EQ(missing.GetType(), 6);
    EXPECT_FALSE(missing.IsWritable());
    EXPECT_EQ(missing.GetModificationDate(), "");
    EXPECT_FALSE(missing.MakeReadOnly());
    EXPECT_FALSE(missing.CopyTo(SVFileSpec(home.Path("docs/copy.svx")), true));
    EXPECT_TRUE(missing.GetDirectory().IsSame(folder));
    EXPECT_EQ(missing.GetDirectorySpec().GetPath(), home.Path("docs/"));

    // A file made from a spec in a missing folder names nothing.
    const SVFile nowhere(SVFileSpec(SVDirectoryFactory::Instance().MakeDirectorySpec(home.Path("none")), "x.txt"));
    EXPECT_EQ(nowhere.GetPath(), "");
    EXPECT_EQ(nowhere.GetName(), "");
}

TEST_F(SVFileTest, IdentityIsTheObjectOnDisk) {
    const SVDirectory folder = Folder("docs");
    home.WriteFile(home.Path("docs/a.txt"), "a");
    const SVFile one = folder.GetFile("a.txt");
    // Another spelling of the same path gives a separate implementation object, so IsSame has to
    // compare more than pointers or texts.
    const SVFile other(SVFileSpec(home.Path("docs/./a.txt")));
    EXPECT_NE(one.GetImp(), other.GetImp());
    EXPECT_TRUE(one.IsSame(other));
    EXPECT_FALSE(one.IsSame(folder));
    home.WriteFile(home.Path("docs/b.txt"), "b");
    EXPECT_FALSE(one.IsSame(folder.GetFile("b.txt")));
    EXPECT_FALSE(one.IsSame(folder.GetFile("missing.txt")));
}

TEST_F(SVFileTest, CopyGoesIntoTheDestinationsFolderUnderItsName) {
    const SVDirectory folder = Folder("docs");
    Folder("out");
    home.WriteFile(home.Path("docs/a.txt"), "source");
    // The group read bit makes this mode easy to tell from a private 0600, so the check on the
    // copy shows that the mode is carried over.
    ASSERT_EQ(::chmod(home.Path("docs/a.txt").c_str(), 0640), 0);
    const SVFile source = folder.GetFile("a.txt");

    // CopyTo does not create the destination's folder, and the failed call leaves the source
    // intact.
    EXPECT_FALSE(source.CopyTo(SVFileSpec(home.Path("nowhere/a.txt")), true));
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("docs/a.txt")), "source");

    ASSERT_TRUE(source.CopyTo(SVFileSpec(home.Path("out/b.txt")), false));
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("out/b.txt")), "source");
    EXPECT_EQ(SVTempHome::Permissions(home.Path("out/b.txt")), 0640u);

    // The old content is longer than "source", so a copy written over it without truncation would
    // leave a visible tail.
    home.WriteFile(home.Path("out/c.txt"), "older and longer content");
    // The second argument says whether an existing file may be replaced; with false it stays
    // untouched.
    EXPECT_FALSE(source.CopyTo(SVFileSpec(home.Path("out/c.txt")), false));
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("out/c.txt")), "older and longer content");
    ASSERT_TRUE(source.CopyTo(SVFileSpec(home.Path("out/c.txt")), true));
    EXPECT_EQ(SVTempHome::ReadFile(home.Path("out/c.txt")), "source");
    // Nothing but the copies is left in the destination.
    EXPECT_FALSE(SVTempHome::Exists(home.Path("out/.c.txt")));
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.Path("out"))) {
        (void)entry;
        ++entries;
    }
    // b.txt and c.txt. Counting the entries also catches a leftover working file under any other
    // name.
    EXPECT_EQ(entries, 2);
}

TEST_F(SVFileTest, ReadOnlyAndWritable) {
    const SVDirectory folder = Folder("docs");
    home.WriteFile(home.Path("docs/a.txt"), "a");
    const SVFile file = folder.GetFile("a.txt");
    EXPECT_TRUE(file.IsWritable());
    ASSERT_TRUE(file.MakeReadOnly());
    EXPECT_EQ(SVTempHome::Permissions(home.Path("docs/a.txt")), 0444u);
    // Root may write whatever the mode bits say, so the answer is checked for ordinary users only.
    if (!SVTempHome::IsRoot()) {
        EXPECT_FALSE(file.IsWritable());
    }
    // A folder is never a writable file.
    Folder("docs/sub");
    EXPECT_FALSE(folder.GetFile("sub").IsWritable());
}

TEST_F(SVFileTest, ModificationDateIsUTCWithAUnicodePattern) {
    const SVDirectory folder = Folder("docs");
    home.WriteFile(home.Path("docs/a.txt"), "a");
    SetModificationTime(home.Path("docs/a.txt"));
    const SVFile file = folder.GetFile("a.txt");
    for (const char* zone : {"UTC", "America/New_York", "Asia/Tokyo"}) {
        // Made inside the loop, so the old zone is back before the next round begins.
        ScopedTimeZone timeZone(zone);
        // The text must be the same in each zone; local time in Tokyo would read 14:06:07.
        EXPECT_EQ(file.GetModificationDate(), "2021-03-04 05:06:07") << zone;
        // An empty pattern is not the same as leaving it out: it gives month, day and year without
        // the time.
        EXPECT_EQ(file.GetModificationDate(""), "03-04-2021") << zone;
        // Quoted letters are copied as they are, so 'T' appears as T. MM is the month and mm the
        // minute.
        EXPECT_EQ(file.GetModificationDate("yyyyMMdd'T'HHmm"), "20210304T0506") << zone;
    }
}

TEST_F(SVFileTest, OpenAndClose) {
    const SVDirectory folder = Folder("docs");
    home.WriteFile(home.Path("docs/a.txt"), "a");
    const SVFile file = folder.GetFile("a.txt");
    // The descriptor is asked for through the POSIX class, so the cast has to succeed before the
    // rest can run.
    auto* imp = dynamic_cast<SVPosixFile*>(file.GetImp());
    ASSERT_NE(imp, nullptr);
    imp->Close(); // closing a file never opened does nothing
    EXPECT_EQ(imp->GetDescriptor(), -1);
    ASSERT_EQ(imp->Open(true), 0);
    // 0 is a valid descriptor, so closed is told apart by -1 and not by zero.
    EXPECT_GE(imp->GetDescriptor(), 0);
    ASSERT_EQ(imp->Open(false), 0); // reopening closes the first descriptor
    imp->Close();
    EXPECT_EQ(imp->GetDescriptor(), -1);
    // Opening never creates the file.
    EXPECT_EQ(folder.GetFile("new.txt").GetImp()->Open(true), ENOENT);
    EXPECT_FALSE(SVTempHome::Exists(home.Path("docs/new.txt")));
    EXPECT_EQ(folder.GetFile("").GetImp()->Open(false), ENOENT);
    Folder("docs/sub");
    // A folder under that name gets its own error, which lets callers tell it from a missing file.
    EXPECT_EQ(folder.GetFile("sub").GetImp()->Open(false), EISDIR);
}
