/*
 * Checks which addresses and files the launcher hands on for opening and which it refuses. The
 * launcher gets a callback that receives an accepted address as a QUrl and answers whether it was
 * opened. The fixture's callback stores the address in a vector, so a refused address shows as a
 * missing entry. OpenURL is tried with web and mail addresses, OpenFile with paths and file
 * addresses of real temporary files. The last test goes through the singleton instead of building
 * a launcher.
 */
#include "platform/app/SCApplicationLauncher.h"

#include "support/recording/SVRecordingDialogFactory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

class SCApplicationLauncherTest : public testing::Test {
protected:
    // The callback reaches opened through this, and opened is declared after launcher, so it must
    // not run before the fixture is fully built.
    SCApplicationLauncher launcher{[this](const QUrl& url) {
        opened.push_back(url);
        return true;
    }};
    std::vector<QUrl> opened;
};

// Makes empty files in the folder; answers whether all were made.
bool MakeFiles(std::initializer_list<QString> paths) {
    for (const QString& path : paths) {
        // Opening for writing creates the file, and the QFile destructor closes it again at the
        // end of each turn.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

} // namespace

TEST_F(SCApplicationLauncherTest, OpensOnlyLaunchableAddresses) {
    launcher.OpenURL("https://example.com/help?topic=1");
    launcher.OpenURL("mailto:support@example.com");
    launcher.OpenURL("file:///etc/passwd");
    // The scheme in capitals counts among the refused ones here: of the five addresses just the
    // first two arrive.
    launcher.OpenURL("HTTPS://example.com");
    launcher.OpenURL("https://");
    // An ASSERT, because the lines below index the vector.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl("https://example.com/help?topic=1"));
    EXPECT_EQ(opened[1].scheme(), "mailto");
}

TEST(SCApplicationLauncherWithoutBrowser, AnAddressNothingOpenedIsToldToTheWriter) {
    // Must exist before the launcher reports a failure, since it records the alert that is read
    // below.
    SVScopedDialogFactory<> alerts;
    int asked = 0;
    SCApplicationLauncher launcher([&asked](const QUrl&) {
        ++asked;
        return false;
    });
    launcher.OpenURL("https://example.com/help");
    ASSERT_EQ(asked, 1);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, "The page could not be opened.");
    EXPECT_NE(alerts->alerts[0].informative.find("https://example.com/help"), std::string::npos);
    // A refused address was never handed on: nothing to tell.
    launcher.OpenURL("file:///etc/passwd");
    EXPECT_EQ(alerts->alerts.size(), 1u);
}

TEST_F(SCApplicationLauncherTest, OpensFoldersAndDocumentsAsFileAddresses) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString document = folder.filePath("Script.svx");
    const QString program = folder.filePath("tool.sh");
    ASSERT_TRUE(MakeFiles({document, program}));

    launcher.OpenFile(folder.path().toStdString());
    launcher.OpenFile(document.toStdString());
    // Both files are made alike and empty, so only the name can tell the refused program from the
    // accepted document.
    launcher.OpenFile(program.toStdString());
    launcher.OpenFile(folder.filePath("missing.svx").toStdString());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].isLocalFile());
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(opened[0].toLocalFile()).canonicalPath(), QDir(folder.path()).canonicalPath());
    // Here only the expected side is made canonical: the launcher itself has to hand on the
    // resolved path of a document.
    EXPECT_EQ(opened[1].toLocalFile(), QFileInfo(document).canonicalFilePath());
}

TEST_F(SCApplicationLauncherTest, EscapesBlanksAndTakesFileAddressesUnderTheSameTest) {
    launcher.OpenURL("https://example.com/search?q=two words");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded), "https://example.com/search?q=two%20words");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString document = folder.filePath("My Script.svx");
    const QString program = folder.filePath("tool.sh");
    ASSERT_TRUE(MakeFiles({document, program}));
    // The encoded form holds "My%20Script.svx", so the launcher must decode it to find the file on
    // disk.
    launcher.OpenFile(QUrl::fromLocalFile(document).toString(QUrl::FullyEncoded).toStdString());
    launcher.OpenFile(QUrl::fromLocalFile(program).toString().toStdString());
    launcher.OpenURL(QUrl::fromLocalFile(document).toString().toStdString()); // not a web address
    // The two are the search page and the document; the program and the file address given to
    // OpenURL add nothing.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].toLocalFile(), QFileInfo(document).canonicalFilePath());
}

// Addresses that are not ASCII open nothing (a look-alike host, an unescaped path); the same
// addresses written in ASCII open.
TEST_F(SCApplicationLauncherTest, RefusesAddressesThatAreNotAscii) {
    struct Case {
        const char* address;
        bool opens;
    };
    // A hex escape swallows every hex digit after it, so a new case whose next letter is a to f
    // needs its literal split there.
    const Case cases[] = {
        {"https://ex\xC3\xA4mple.com/", false},               // a-umlaut in the host
        {"https://example.com/caf\xC3\xA9", false},           // e-acute in the path
        {"https://\xD0\xB5xample.com/", false},               // a Cyrillic "e" that looks Latin
        {"mailto:writer@ex\xC3\xA4mple.com", false},
        {"https://example.com/?q=\xFF", false},                // not even UTF-8
        {"https://xn--exmple-cua.com/", true},                // the same host in its ASCII form
        {"https://example.com/caf%C3%A9", true},
    };
    for (const Case& item : cases) {
        // Emptied for each case, so the count below speaks for one address alone.
        opened.clear();
        launcher.OpenURL(item.address);
        EXPECT_EQ(opened.size(), item.opens ? 1u : 0u) << item.address;
    }
}

TEST(SCApplicationLauncherInstall, SingletonMakesThePlatformLauncher) {
    // No other test of this program touches the launcher singleton: this is its first use.
    sv::platform::InstallApplicationLauncher();
    // The cast looks at the concrete type behind the base pointer, and gives null for any other
    // launcher.
    EXPECT_NE(dynamic_cast<SCApplicationLauncher*>(SVApplicationLauncher::GetInstance().get()), nullptr);
    SVApplicationLauncher::Reset();
}
