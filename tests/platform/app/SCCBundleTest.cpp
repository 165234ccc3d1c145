/*
 * Tests resource lookup in a bundle folder, two text helpers and the conversions between paths and
 * URLs. The bundle test builds a real temporary folder and compares the addresses found with paths
 * under its root; the URL test works mostly on text and touches the disk just for reachability.
 */
#include "platform/app/SCCBundle.h"
#include "platform/app/SCCURL.h"

#include "support/scoped/SVTempFolder.h"

#include <QFile>
#include <QDir>
#include <gtest/gtest.h>

using namespace sv::platform;

namespace {
void Touch(const QString& path) {
    QFile file(path);
    // A failed ASSERT leaves this helper but not the test that called it, which would go on
    // without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}
} // namespace

TEST(SCCBundle, ResourcesAreFoundUnderTheRootOnly) {
    SVTempFolder folder;
    const QString root = QString::fromStdString(folder.GetPath());
    QDir(root).mkpath("Strings");
    Touch(root + "/Strings/b.plist");
    Touch(root + "/Strings/a.plist");
    Touch(root + "/Strings/c.txt");
    Touch(root + "/top.png");
    const SCCBundle bundle(folder.GetPath());
    ASSERT_TRUE(bundle.IsValid());
    // Nothing was written into the folder to supply this identifier, yet a bundle whose folder is
    // absent answers an empty one.
    EXPECT_EQ(bundle.GetIdentifier(), "example.scrivora");
    EXPECT_EQ(bundle.CopyResourceURL("top", "png").toLocalFile(), root + "/top.png");
    EXPECT_TRUE(bundle.CopyResourceURL("missing", "png").isEmpty());
    EXPECT_TRUE(bundle.CopyResourceURL("..", "png", "Strings").isEmpty());
    // A subfolder that climbs out of the root yields an empty URL.
    EXPECT_TRUE(bundle.CopyResourceURL("top", "png", "../..").isEmpty());
    const QList<QUrl> tables = bundle.CopyResourceURLsOfType("plist", "Strings");
    ASSERT_EQ(tables.size(), 2);
    // b.plist was made first, so a.plist in front shows that the list is sorted by name.
    EXPECT_TRUE(tables[0].toLocalFile().endsWith("/a.plist"));
    // Helper.app does not exist: this call builds the address without looking for the file, and
    // the empty subfolder leaves the double slash.
    EXPECT_EQ(bundle.GetResourceFileURL("Helper", "app", "").toLocalFile(), root + "//Helper.app");

    const SCCBundle missing(folder.File("nothing"));
    EXPECT_FALSE(missing.IsValid());
    EXPECT_TRUE(missing.GetIdentifier().empty());
    EXPECT_TRUE(missing.CopyResourceURLsOfType("plist").isEmpty());
}

TEST(SCCBundle, TextHelpers) {
    EXPECT_TRUE(EqualsIgnoringCase("PNG", "png"));
    EXPECT_FALSE(EqualsIgnoringCase("jpg", "jpeg"));
    EXPECT_EQ(GetImageKindForExtension("JPG"), 1);
    EXPECT_EQ(GetImageKindForExtension("jpeg"), 1);
    EXPECT_EQ(GetImageKindForExtension("gif"), 0);
}

TEST(SCCURL, PathsAndURLText) {
    EXPECT_EQ(SCCURL::FromPath("file:///tmp/a%20b").GetFileSystemPath(), "/tmp/a b");
    const SCCURL path = SCCURL::FromPath("/tmp/xfile://y");
    EXPECT_EQ(path.GetFileSystemPath(), "/tmp/xfile://y");
    // The flag alone marks a directory, so /tmp/dir need not exist.
    const SCCURL folder = SCCURL::FromPath("/tmp/dir", true);
    EXPECT_TRUE(folder.HasDirectoryPath());
    EXPECT_EQ(folder.GetLastPathComponent(), "dir");
    EXPECT_EQ(folder.GetParentPath(), "/tmp/");
    EXPECT_EQ(folder.AppendingComponent("f.txt").GetFileSystemPath(), "/tmp/dir/f.txt");
    EXPECT_FALSE(folder.AppendingComponent("f.txt").HasDirectoryPath());
    EXPECT_TRUE(SCCURL::FromPath("/").IsReachable());
    EXPECT_FALSE(SCCURL::FromPath("/no/such/place").IsReachable());
    EXPECT_EQ(SCCURL::FromURLText("https://example.org/a b").GetText(), "https://example.org/a%20b");
    EXPECT_EQ(SCCURL().GetText(), "");
    EXPECT_FALSE(SCCURL().HasDirectoryPath());
}
