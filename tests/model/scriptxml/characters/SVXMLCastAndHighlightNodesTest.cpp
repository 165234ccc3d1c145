/*
 * Reads and writes a script's cast list and character highlighting nodes and compares the script's
 * state and the saved text with expected values. The fixture supplies a small script with two
 * speaking characters and one who is merely mentioned. The table-driven tests put known values in
 * the script before reading a fragment, so that an untouched setting can be told from a cleared
 * one. Text written through RoundTrip comes back as a parsed tree, from which the tests read again
 * to show that nothing was lost on the way.
 */
#include "model/scriptxml/characters/SVXMLCastListNode.h"
#include "model/scriptxml/characters/SVXMLCharacterHighlightingNode.h"

#include "core/text/colors/SVColor.h"
#include "model/ScriptBuilder.h"
#include "model/cast/SVCharacterHighlightList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/ScriptXMLNodesTestSupport.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using scriptxmltest::ReadSnippet;
using scriptxmltest::RoundTrip;

// gtest builds a new fixture for each test, so options and highlights set in one do not reach
// another. CARL appears in an action line alone, and anna is typed in lower case but written as
// ANNA.
class SVXMLCastAndHighlightNodesTest : public GalleyEngineFixture {
protected:
    SVXMLCastAndHighlightNodesTest()
        : mBuilder(std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{
              {"SH", "INT. BARN - DAY"}, {"C", "BEN"}, {"D", "Hay."}, {"A", "CARL sleeps."}, {"C", "anna"}, {"D", "Hush."}}))
    {
        Script().ForceBuildSceneList();
        Script().RefreshAllCastLists();
    }
    SVScript& Script() { return mBuilder->Script(); }
    // Joins the entries in list order, so one string comparison checks order, colours and
    // visibility at once; BEN in full red and visible gives "BEN #FFFF00000000 on; ".
    std::string Highlights()
    {
        std::string dump;
        for (const CharacterHighlightInfo& entry : Script().GetText()->GetCharacterHighlightList().GetEntries())
            dump += entry.name + " " + SVXMLColorToString(entry.colour) + (entry.visible ? " on" : " off") + "; ";
        return dump;
    }
    std::unique_ptr<ScriptBuilder> mBuilder;
};

// The sort option's words, and the custom order's names; an absent node changes nothing.
TEST_F(SVXMLCastAndHighlightNodesTest, TheCastListReadsItsWordsAndWritesBackKnownOnes)
{
    struct Case {
        const char* what;
        std::string fragment;
        int option;
        std::vector<std::string> order;
        const char* written;
    };
    // "custom order" with a small c is not recognised and falls to option 0, though its names are
    // still read; the empty Character is skipped. The appearance case expects an empty order,
    // which shows that a node without names clears the old ones.
    const std::vector<Case> cases = {
        {"absent", "", 1, {"KEPT"}, "Order of appearance in each scene"},
        {"custom", "<CastList SortOption=\"Custom order\"><CustomOrder><Character>BEN</Character><Character/>"
                   "<Character>ANNA</Character></CustomOrder></CastList>",
         2, {"BEN", "ANNA"}, "Custom order"},
        {"appearance", "<CastList SortOption=\"Order of appearance in each scene\"/>", 1, {}, "Order of appearance in each scene"},
        {"unknown word", "<CastList SortOption=\"custom order\"><CustomOrder><Character>X</Character></CustomOrder></CastList>",
         0, {"X"}, "Alphabetical"},
        {"no option", "<CastList/>", 0, {}, "Alphabetical"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script().SetCastListSortOption(1);
        Script().SetCustomCastOrder({"KEPT"});
        auto xml = ReadSnippet("6", c.fragment + "<After/>");
        SVXMLCastListNode(*xml, Script()).Read();
        // The reader has to leave the cursor on the root, since other nodes, here After, follow in
        // the same tree.
        EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootNode());
        EXPECT_EQ(Script().GetCastListSortOption(), c.option);
        EXPECT_EQ(Script().GetCustomCastOrder(), c.order);
        std::string saved;
        auto back = RoundTrip([&](SVXML& tree) { SVXMLCastListNode(tree, Script()).Write(); }, &saved);
        EXPECT_NE(saved.find(std::string("SortOption=\"") + c.written + "\""), std::string::npos) << saved;
        ScriptBuilder other;
        SVXMLCastListNode(*back, other.Script()).Read();
        EXPECT_EQ(other.Script().GetCustomCastOrder(), c.order);
    }
    // 7 lies outside the options 0 to 2 used above and is written as the alphabetical word.
    Script().SetCastListSortOption(7);
    std::string saved;
    RoundTrip([&](SVXML& tree) { SVXMLCastListNode(tree, Script()).Write(); }, &saved);
    EXPECT_NE(saved.find("SortOption=\"Alphabetical\""), std::string::npos) << saved;
}

// Reading replaces the list by the entries read (skipping empty and repeated names, white for a
// malformed colour); an empty node clears it, an absent one keeps it.
TEST_F(SVXMLCastAndHighlightNodesTest, HighlightingReadsWithItsSkipAndDefaultRules)
{
    struct Case {
        const char* what;
        std::string fragment;
        std::string list;
    };
    // BEN's second entry is dropped, while Ben counts as another name because case matters. "#12"
    // and "####0000####" are malformed and give white; a missing Visible, or "maybe", gives off.
    // "#RRRRGGGGBBBB" is the form of no colour and survives as it is.
    const std::vector<Case> cases = {
        {"absent", "", "KEPT #0000FFFF0000 on; "},
        {"empty", "<CharacterHighlighting/>", ""},
        {"entries",
         "<CharacterHighlighting><Character Name=\"BEN\" Color=\"#00000000ffff\" Visible=\"Yes\"/>"
         "<Character Name=\"\" Visible=\"Yes\"/><Character Name=\"BEN\" Color=\"#FFFF00000000\"/>"
         "<Character Name=\"Ben\" Color=\"#12\" Visible=\"maybe\"/><Character Name=\"ANNA\" Color=\"####0000####\"/>"
         "<Character Name=\"CARL\" Color=\"#RRRRGGGGBBBB\" Visible=\"No\"/><Other Name=\"X\"/></CharacterHighlighting>",
         "BEN #00000000FFFF on; Ben #FFFFFFFFFFFF off; ANNA #FFFFFFFFFFFF off; CARL #RRRRGGGGBBBB off; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SVCharacterHighlightList kept;
        kept.Append("KEPT", true, SVColor(0, 0xFFFF, 0));
        Script().SetCharacterHighlights(kept);
        auto xml = ReadSnippet("6", c.fragment + "<After/>");
        SVXMLCharacterHighlightingNode(*xml, Script()).Read();
        EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootNode());
        EXPECT_EQ(Highlights(), c.list);
    }
}

// Writing lists every speaking character alphabetically with its entry (a new one off and
// without colour), never a character who does not speak; what it wrote reads back the same.
TEST_F(SVXMLCastAndHighlightNodesTest, HighlightingWritesOnlySpeakingCharacters)
{
    // CARL has an entry but does not speak, and ANNA speaks but has no entry, so copying this list
    // to the file would fail both ways.
    SVCharacterHighlightList list;
    list.Append("CARL", true, SVColor(1, 2, 3));
    list.Append("BEN", true, SVColor(0xFFFF, 0, 0));
    Script().SetCharacterHighlights(list);
    std::string saved;
    auto back = RoundTrip([&](SVXML& tree) { SVXMLCharacterHighlightingNode(tree, Script()).Write(); }, &saved);
    EXPECT_EQ(saved.find("CARL"), std::string::npos) << saved;
    const std::size_t anna = saved.find("<Character Name=\"ANNA\" Color=\"#RRRRGGGGBBBB\" Visible=\"No\" />");
    const std::size_t ben = saved.find("<Character Name=\"BEN\" Color=\"#FFFF00000000\" Visible=\"Yes\" />");
    ASSERT_NE(anna, std::string::npos) << saved;
    ASSERT_NE(ben, std::string::npos) << saved;
    // BEN speaks first in the script, so ANNA standing before him comes from the sorting.
    EXPECT_LT(anna, ben);

    // Emptied first, so that the entries found next can come from the tree alone. ANNA then has an
    // entry of her own, and the second save writes it from there where the first used a default;
    // the bytes still agree.
    Script().SetCharacterHighlights({});
    SVXMLCharacterHighlightingNode(*back, Script()).Read();
    EXPECT_EQ(Highlights(), "ANNA #RRRRGGGGBBBB off; BEN #FFFF00000000 on; ");
    std::string again;
    RoundTrip([&](SVXML& tree) { SVXMLCharacterHighlightingNode(tree, Script()).Write(); }, &again);
    EXPECT_EQ(again, saved);
}

} // namespace
