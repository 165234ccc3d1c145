/*
 * Checks how command ids become web addresses and which addresses reach the launcher. The links
 * come from a table file, either the shipped one or a few lines a test writes itself, and a
 * preference can replace an entry. A recording launcher takes the place of the real one for the
 * life of the fixture, so opened addresses collect in a list and no browser starts.
 */
#include "model/app/SVWebLinks.h"

#include "core/services/app/SVApplicationLauncher.h"
#include "core/services/prefs/SVPreferences.h"
#include "support/SVBuildTreePaths.h"
#include "support/recording/SVRecordingLauncher.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class SVWebLinksTest : public testing::Test {
protected:
    // The links of a table of the test's own.
    SVWebLinks Table(const std::string& lines) const {
        const std::string path = folder.File("WebLinks.strings");
        // The temporary stream closes the file at the end of this statement, so the table is
        // complete when it is read on the next line.
        std::ofstream(path) << lines;
        return SVWebLinks(path);
    }

    static SVWebLinks Shipped() { return SVWebLinks(sv::buildtree::SourceResources() + "/Strings/WebLinks.strings"); }

    SVScopedPreferences preferences;
    SVTempFolder folder;
    // Declared before the launcher, which is given this list and must not outlive it.
    std::vector<std::string> opened;
    SVScopedRecordingLauncher launcher{opened};
};

// The text of the exception an id raises; empty when it raises none.
std::string RaisedBy(const SVWebLinks& links, int commandID) {
    // Only a runtime_error is turned into text. An exception of another type passes through and
    // fails the test that called.
    try {
        links.GetWebLinkForCommand(commandID);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

} // namespace

TEST_F(SVWebLinksTest, EveryPageAndVideoTheProgramNamesHasAShippedWebAddress) {
    const SVWebLinks links = Shipped();
    for (const int id : {1650, 1651, 1653, 1656, 1660, 1661, 1662, 1663, 1670, 1671, 1672, -99, 1657, 1658, 1659}) {
        const std::string link = links.GetWebLinkForCommand(id);
        // rfind with position 0 can match only at the start, so this tests the prefix without
        // searching the whole link.
        EXPECT_EQ(link.rfind("https://", 0), 0u) << id << ": " << link;
    }
    for (const char* key : {SVWebLinks::kSharePageKey, SVWebLinks::kRegisterScriptKey})
        EXPECT_EQ(links.GetSetting(key).rfind("https://", 0), 0u) << key;
    // The partner's page carries its referral token in the path and the two tracking keys.
    const std::string partner = links.GetWebLinkForCommand(1661);
    EXPECT_NE(partner.find("utm_source="), std::string::npos);
    EXPECT_NE(partner.find("utm_medium="), std::string::npos);
}

TEST_F(SVWebLinksTest, IdsOutsideBothTablesRaiseAndTheUpdateCheckOpensNoPage) {
    // An entry is a key, a tab and an address. Page 1651 and video 1658 are left out on purpose,
    // because the two kinds of missing entry behave differently.
    SVWebLinks links = Table("WebLink 1650\thttps://home.example/\nVideoLink 1657\thttps://video.example/1657\n");
    struct Case {
        int id;
        const char* link;
        const char* raised;
    };
    const Case cases[] = {
        {1650, "https://home.example/", ""},
        {1651, "", ""},                 // a page of the table without an address
        {1652, "", ""},                 // no page: the update check
        {1657, "https://video.example/1657", ""},
        {1658, "", "Unhandled command."}, // a video the resources do not name
        {4242, "", "Unhandled command."},
        {0, "", "Unhandled command."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RaisedBy(links, c.id), c.raised) << c.id;
        // The link is compared only for ids that raise nothing, since a second call for the others
        // would throw out of the test.
        if (!*c.raised) {
            EXPECT_EQ(links.GetWebLinkForCommand(c.id), c.link) << c.id;
        }
    }
    // A registered video joins the table.
    links.RegisterVideoLink(1658, "https://video.example/1658");
    EXPECT_EQ(links.GetWebLinkForCommand(1658), "https://video.example/1658");
    // The id is refused before anything is launched, which the empty list confirms.
    EXPECT_THROW(links.OpenWebLinkForCommand(4242), std::runtime_error);
    EXPECT_TRUE(opened.empty());
}

TEST_F(SVWebLinksTest, CheckingForUpdatesRunsTheInstalledCheckAndOpensNothing) {
    SVWebLinks links = Table("");
    // Without an installed check the command does nothing, and it does not raise either.
    links.OpenWebLinkForCommand(SVWebLinks::kCheckForUpdates); // none installed yet
    int checks = 0;
    links.SetUpdateCheck([&checks] { ++checks; });
    links.OpenWebLinkForCommand(SVWebLinks::kCheckForUpdates);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(SVWebLinksTest, APreferenceNamesAnotherAddressAndOnlyWebAndMailAddressesOpen) {
    const SVWebLinks links = Table("WebLink 1671\thttps://feedback.example/\nWebLink 1672\tfile:///bin/sh\n");
    links.OpenWebLinkForCommand(1671);
    // The table was loaded before this, so the next open shows that the preference is looked up on
    // the call and wins over the table.
    SVPreferences().SetString(SVWebLinks::KeyForCommand(1671), "mailto:feedback@scrivora.example");
    links.OpenWebLinkForCommand(1671);
    // The table's file address is found but not opened. Of the five requests in this test, the two
    // with https and mailto addresses reach the launcher.
    links.OpenWebLinkForCommand(1672);
    SVWebLinks::OpenLinkIfAny("");
    SVWebLinks::OpenLinkIfAny("javascript:alert(1)");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://feedback.example/", "mailto:feedback@scrivora.example"}));
}

TEST_F(SVWebLinksTest, ShareAddressesKeepQueryCharactersInTheirValue) {
    const SVWebLinks links = Table("ShareLink\thttps://social.example/share\n");
    struct Case {
        const char* text;
        const char* link;
        const char* address;
    };
    // With both parts given, the link follows the text in the same value after an encoded space; a
    // link alone goes into url instead. Its own "&" and "#" become %26 and %23, since left raw
    // they would end the value early.
    const Case cases[] = {
        {"Draft #2 done & sent?", "https://scrivora.example/s?id=4&x=1#top",
         "https://social.example/share?text=Draft%20%232%20done%20%26%20sent%3F%20"
         "https%3A%2F%2Fscrivora.example%2Fs%3Fid%3D4%26x%3D1%23top"},
        {"Fade out", "", "https://social.example/share?text=Fade%20out"},
        {"", "https://scrivora.example/a b", "https://social.example/share?url=https%3A%2F%2Fscrivora.example%2Fa%20b"},
        {"", "", "https://social.example/share"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(links.GetShareAddress(c.text, c.link), c.address) << c.text << " | " << c.link;
    // Opens the same address that the table expects for this text without a link.
    links.ShareOnSocialService("Fade out", "");
    EXPECT_EQ(opened, std::vector<std::string>{"https://social.example/share?text=Fade%20out"});
}
