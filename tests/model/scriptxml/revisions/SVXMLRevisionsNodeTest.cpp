/*
 * Checks how the revision sets and settings of a script, and the points where text was deleted,
 * are saved to XML and loaded again. Each test fills or presets a manager, hands it to the node
 * with a tree, and looks at the saved text or at the manager after reading. Tables of cases pin
 * down what the readers do with missing, odd and out-of-range attributes. Writing is not free of
 * effects: a revision manager without sets gets its default set on saving, and a later step builds
 * on that.
 */
#include "../../xml/XMLSnippets.h"

#include "core/text/colors/SVColor.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/scriptxml/revisions/SVXMLDeletedTextNode.h"
#include "model/scriptxml/revisions/SVXMLRevisionsNode.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace xmlsnippets;

SVRevisionObject RevisionSet(std::int32_t id, const char* name) {
    SVRevisionObject set;
    set.SetID(id);
    set.SetName(name);
    return set;
}

// Takes the manager by non-const reference because saving can add the default set to it.
std::string WriteRevisions(SVRevisionMgr& revisions) {
    return xmlsnippets::Written([&](SVXML& xml) { SVXMLRevisionsNode(xml, revisions).Write(); });
}

TEST(SVXMLRevisionsNode, WriteReadWriteKeepsSetsAndSettings) {
    SVRevisionMgr revisions;
    SVRevisionObject blue = RevisionSet(3, "Blue draft");
    blue.SetPageColor(SVRevisionObject::GetPageColorAt(1));
    blue.SetColor(SVColor(0, 0, 65535));
    blue.SetStyle(1);
    blue.SetMark("#");
    SVRevisionObject pink = RevisionSet(7, "Pink");
    pink.SetPageColor(SVRevisionObject::GetPageColorAt(2));
    pink.SetFullRevision(true);
    revisions.GetRevisions() = {blue, pink};
    // Held as an index but saved as the ID of the set: index 1 is Pink, so ActiveSet is "7".
    revisions.SetActiveRevisionIndex(1);
    revisions.SetRevisionMode(true);
    revisions.SetShowPageColor(false);
    // Points in memory, inches with two decimals in the file: 100 / 72 is written as 1.39, and
    // 1.39 * 72 = 100.08 comes back as 100.
    revisions.SetLocation(100);
    revisions.SetRevisionsShown(SVRevisionsShown::kLastFull);

    SVRevisionMgr back;
    const std::string saved = xmlsnippets::RoundTrip([&](SVXML& xml) { SVXMLRevisionsNode(xml, revisions).Write(); },
                                        [&](SVXML& xml) { SVXMLRevisionsNode(xml, back).Read(); });
    // Saving the loaded manager must give the same text, which also covers what is not checked on
    // it below, such as the names, the style and the marks.
    EXPECT_EQ(WriteRevisions(back), saved);
    EXPECT_EQ(back.GetStoredActiveRevisionIndex(), 1);
    EXPECT_EQ(back.GetLocation(), 100);
    EXPECT_EQ(back.GetRevisionsShown(), SVRevisionsShown::kLastFull);
    EXPECT_TRUE(back.GetRevisionMode());
    EXPECT_FALSE(back.GetShowPageColor());
    ASSERT_EQ(back.GetRevisionCount(), 2);
    EXPECT_EQ(back.GetRevisions()[0].GetColor(), SVColor(0, 0, 65535));
    EXPECT_EQ(back.GetRevisions()[1].GetColor(), SVColor::NoColor());
    EXPECT_TRUE(back.GetRevisions()[1].IsFullRevision());
    EXPECT_NE(saved.find("<Revisions RevisionMode=\"Yes\" ShowPageColor=\"No\" ActiveSet=\"7\" Location=\"1.39\" "
                         "RevisionsShown=\"LastFull\""),
              std::string::npos)
        << saved;
    // No colour of its own and no style: "Color" left out, "Style" empty.
    EXPECT_NE(saved.find("<Revision ID=\"7\" Name=\"Pink\" PageColor=\"#FDFDCCCCD4D4\" Style=\"\" Mark=\"*\" "
                         "FullRevision=\"Yes\""),
              std::string::npos)
        << saved;
}

TEST(SVXMLRevisionsNode, AManagerWithoutSetsWritesItsDefaultSet) {
    SVRevisionMgr revisions;
    const std::string saved = WriteRevisions(revisions);
    EXPECT_NE(saved.find("ActiveSet=\"1\" Location=\"7.75\" RevisionsShown=\"Active\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Revision ID=\"1\" Name=\"Red\""), std::string::npos) << saved;

    // A file whose "Revisions" has no usable set leaves none; the next save writes the default.
    SVRevisionMgr read;
    // Starts with a set, so that a list emptied by reading can be told from one that was empty
    // before.
    read.GetRevisions() = {RevisionSet(4, "Old")};
    auto xml = xmlsnippets::ReadSnippet(6, "<Revisions ActiveSet=\"4\"><Revision ID=\"0\"/></Revisions>");
    SVXMLRevisionsNode(*xml, read).Read();
    EXPECT_EQ(read.GetRevisionCount(), 0);
    // The ActiveSet of 4 matches nothing that was read, so the index falls back to 0.
    EXPECT_EQ(read.GetStoredActiveRevisionIndex(), 0);
    // More than a check: this save puts the default set into the manager, and the last step below
    // needs it there.
    EXPECT_NE(WriteRevisions(read).find("<Revision ID=\"1\" Name=\"Red\""), std::string::npos);

    // Without "Revisions" nothing changes: the default set the save made stays.
    auto none = xmlsnippets::ReadSnippet(6, "");
    SVXMLRevisionsNode(*none, read).Read();
    ASSERT_EQ(read.GetRevisionCount(), 1);
    EXPECT_EQ(read.GetRevisions()[0].GetName(), "Red");
}

TEST(SVXMLRevisionsNode, SetsReadWithTheirFallbacks) {
    const SVColor white = SVRevisionObject::GetPageColorAt(0);
    const SVColor blue = SVRevisionObject::GetPageColorAt(1);
    const SVColor green = SVRevisionObject::GetPageColorAt(4);
    const SVColor tan = SVRevisionObject::GetPageColorAt(9);
    const SVColor fallback(0xEBEB, 0x6262, 0x7B7B);
    struct Case {
        int version;
        const char* set;
        const char* name;
        SVColor pageColor;
        SVColor color;
    };
    // The page colour is taken from PageColor if that is one of the known page colours, else from
    // a colour word in the name, else it is white. The word may sit inside another: "Evergreen"
    // gives green, "Important" gives tan. With two words, "Blue-Green" gives blue. Black as the
    // set's own colour means no colour in version 5 but is kept as black in version 6.
    const Case cases[] = {
        {6, "ID=\"1\" Name=\"Evergreen\"", "Evergreen", green, SVColor::NoColor()},
        {6, "ID=\"1\" Name=\"Important\"", "Important", tan, SVColor::NoColor()},
        {6, "ID=\"1\" Name=\"Blue-Green\"", "Blue-Green", blue, SVColor::NoColor()},
        {6, "ID=\"1\"", "Revision", white, SVColor::NoColor()},
        // A valid colour text that is no page colour gives way to the name's colour.
        {6, "ID=\"1\" Name=\"Green\" PageColor=\"#FFFF00000000\"", "Green", green, SVColor::NoColor()},
        {6, "ID=\"1\" Name=\"Green\" PageColor=\"#FDFDF1F1C7C7\"", "Green", tan, SVColor::NoColor()},
        {5, "ID=\"1\" Color=\"#000000000000\"", "Revision", white, SVColor::NoColor()},
        {6, "ID=\"1\" Color=\"#000000000000\"", "Revision", white, SVColor::Black()},
        {6, "ID=\"1\" Color=\"teal\"", "Revision", white, fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        SVRevisionMgr revisions;
        auto xml = xmlsnippets::ReadSnippet(c.version, std::string("<Revisions><Revision ") + c.set + "/></Revisions>");
        SVXMLRevisionsNode(*xml, revisions).Read();
        ASSERT_EQ(revisions.GetRevisionCount(), 1);
        const SVRevisionObject& set = revisions.GetRevisions().front();
        EXPECT_EQ(set.GetName(), c.name);
        EXPECT_EQ(set.GetPageColor(), c.pageColor);
        EXPECT_EQ(set.GetColor(), c.color);
        // No case names a mark or the full-revision flag, so the same defaults are expected each
        // time.
        EXPECT_EQ(set.GetMark(), "*");
        EXPECT_FALSE(set.IsFullRevision());
    }

    // Repeated IDs: the first wins; an ID of 0, a negative one, none or one beyond the 16 bits
    // revised text is stamped with (65537 would stamp as 1) skips the set.
    SVRevisionMgr revisions;
    // Of the eight sets, those with the IDs 2, 65535 and 9 remain. 65535 is the highest number
    // that fits 16 bits and is still taken.
    auto xml = xmlsnippets::ReadSnippet(6, "<Revisions ActiveSet=\"9\"><Revision ID=\"2\" Name=\"First\"/><Revision ID=\"2\" "
                              "Name=\"Second\"/><Revision ID=\"0\"/><Revision/><Revision ID=\"-3\"/>"
                              "<Revision ID=\"65537\"/><Revision ID=\"65535\"/><Revision ID=\"9\" "
                              "Name=\"Third\"/></Revisions>");
    SVXMLRevisionsNode(*xml, revisions).Read();
    ASSERT_EQ(revisions.GetRevisionCount(), 3);
    EXPECT_EQ(revisions.GetRevisions()[0].GetName(), "First");
    EXPECT_EQ(revisions.GetRevisions()[1].GetID(), 65535);
    // The index counts the sets that were kept: ID 9 stands eighth in the file but third in the
    // list.
    EXPECT_EQ(revisions.GetStoredActiveRevisionIndex(), 2);
}

TEST(SVXMLRevisionsNode, AttributesReadWithTheirDefaults) {
    struct Case {
        const char* attributes;
        std::int32_t location;
        SVRevisionsShown shown;
        bool revisionMode;
        bool showPageColor;
        int active;
    };
    // The location comes out in points. A bare number is inches, so 7.75 * 72 = 558, which is also
    // the fallback for negative, unreadable or unknown-unit values; 2.54 cm and 25.4 mm are one
    // inch, 72. Flags and choices must match in full and in case: "yes" does not count as "Yes",
    // and "last" falls back to kActive. Without ShowPageColor, its value follows RevisionMode. An
    // unknown ActiveSet gives index 0.
    const Case cases[] = {
        {"", 558, SVRevisionsShown::kActive, false, false, 0},
        {"Location=\"7.75\" RevisionsShown=\"LastFull\" ActiveSet=\"2\"", 558, SVRevisionsShown::kLastFull, false,
         false, 1},
        {"Location=\"10 pt\" RevisionsShown=\"last\" ActiveSet=\"8\"", 10, SVRevisionsShown::kActive, false, false, 0},
        {"Location=\"2.54 cm\" RevisionMode=\"Yes\"", 72, SVRevisionsShown::kActive, true, true, 0},
        {"Location=\"2in\" RevisionMode=\"yes\"", 144, SVRevisionsShown::kActive, false, false, 0},
        {"Location=\"144pt\" RevisionMode=\"Yes\" ShowPageColor=\"No\"", 144, SVRevisionsShown::kActive, true, false,
         0},
        {"Location=\"0\" ShowPageColor=\"Yes\" RevisionsShown=\"None\"", 0, SVRevisionsShown::kNone, false, true, 0},
        {"Location=\"-1\" ActiveSet=\"abc\"", 558, SVRevisionsShown::kActive, false, false, 0},
        {"Location=\"abc\"", 558, SVRevisionsShown::kActive, false, false, 0},
        {"Location=\"7.75 furlongs\"", 558, SVRevisionsShown::kActive, false, false, 0},
        {"Location=\"25.4 mm\"", 72, SVRevisionsShown::kActive, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        SVRevisionMgr revisions;
        // Neither 1 nor kAll is expected by a case, so a reader that skips a missing attribute
        // instead of setting its default fails.
        revisions.SetLocation(1);
        revisions.SetRevisionsShown(SVRevisionsShown::kAll);
        auto xml = xmlsnippets::ReadSnippet(6, std::string("<Revisions ") + c.attributes +
                                      "><Revision ID=\"1\"/><Revision ID=\"2\"/></Revisions>");
        SVXMLRevisionsNode(*xml, revisions).Read();
        EXPECT_EQ(revisions.GetLocation(), c.location);
        EXPECT_EQ(revisions.GetRevisionsShown(), c.shown);
        EXPECT_EQ(revisions.GetRevisionMode(), c.revisionMode);
        EXPECT_EQ(revisions.GetShowPageColor(), c.showPageColor);
        EXPECT_EQ(revisions.GetStoredActiveRevisionIndex(), c.active);
    }
}

TEST(SVXMLDeletedTextNode, WritesEachPointOnceInOffsetOrderAndReadsOnlyPointsInsideTheText) {
    SVDeletionMgr deletions;
    // Each point is an offset and a revision. The points are given out of order and with a repeat,
    // so the checks below show both the sorting and the dropping of repeats.
    deletions.SetRuns({{10, 2}, {10, 2}, {5, 1}});
    SVDeletionMgr back;
    // The reader is told that the text is 10 long, so the point at 10, right at its end, must
    // still be taken.
    const std::string saved = xmlsnippets::RoundTrip([&](SVXML& xml) { SVXMLDeletedTextNode(xml, deletions).Write(); },
                                        [&](SVXML& xml) { SVXMLDeletedTextNode(xml, back).Read(10); });
    const auto first = saved.find("<DeletedTextLocation RevisionID=\"1\" Offset=\"5\"");
    const auto second = saved.find("<DeletedTextLocation RevisionID=\"2\" Offset=\"10\"");
    EXPECT_TRUE(first != std::string::npos && second != std::string::npos && first < second) << saved;
    // The search begins one character past the opening bracket and so finds the second element's
    // own name; as that is also the last in the text, no third element was written.
    EXPECT_EQ(saved.find("DeletedTextLocation", second + 1), saved.rfind("DeletedTextLocation")) << saved;
    EXPECT_EQ(back.GetRuns(), deletions.GetRuns());

    SVDeletionMgr none;
    EXPECT_EQ(xmlsnippets::Written([&](SVXML& xml) { SVXMLDeletedTextNode(xml, none).Write(); }).find("DeletedText"),
              std::string::npos);

    struct Case {
        const char* fragment;
        SVDeletionMgr::Runs runs;
    };
    // Preset before each read. Without a DeletedText element the points stay as they were, while
    // an empty one clears them.
    const SVDeletionMgr::Runs kept{{3, 1}};
    // With a text of 20, offset 20 is kept and 21 is not; -1 and entries with an empty attribute
    // are left out. The file has 20 before 0, but the result is in offset order.
    const Case cases[] = {
        {"", kept},
        {"<DeletedText/>", {}},
        {"<DeletedText><DeletedTextLocation RevisionID=\"1\" Offset=\"\"/><DeletedTextLocation RevisionID=\"\" "
         "Offset=\"4\"/><DeletedTextLocation RevisionID=\"2\" Offset=\"-1\"/><DeletedTextLocation RevisionID=\"2\" "
         "Offset=\"21\"/><DeletedTextLocation RevisionID=\"2\" Offset=\"20\"/><DeletedTextLocation RevisionID=\"1\" "
         "Offset=\"0\"/></DeletedText>",
         {{0, 1}, {20, 2}}},
        // Revision 0 names no revision: the stream form of the points refuses it, so a column
        // written with it would not read again.
        {"<DeletedText><DeletedTextLocation RevisionID=\"0\" Offset=\"5\"/><DeletedTextLocation RevisionID=\"3\" "
         "Offset=\"6\"/></DeletedText>",
         {{6, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        SVDeletionMgr read;
        read.SetRuns(kept);
        auto xml = xmlsnippets::ReadSnippet(6, c.fragment);
        SVXMLDeletedTextNode(*xml, read).Read(20);
        EXPECT_EQ(read.GetRuns(), c.runs);
    }
}

} // namespace
