/*
 * Checks that the six lists of names and the two separators survive a write and a read, and what
 * the reader does with absent or empty parts. The tests fill the lists through adapters, pass them
 * through an XML tree and compare names by position, so a changed order fails as well as a changed
 * name. A present Cuewise element replaces the whole state, while an absent one leaves it alone.
 */
#include "model/scriptxml/textdata/SVXMLCuewiseNode.h"

#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/scriptxml/ScriptXMLNodesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using scriptxmltest::ReadSnippet;
using scriptxmltest::RoundTrip;

std::vector<std::string> CuewiseNames(const SVCuewiseLists& lists, SVCuewiseListIndex index) {
    std::vector<std::string> names;
    for (int i = 0; i < lists.GetCount(index); ++i)
        names.push_back(lists.GetName(index, i));
    return names;
}

// Inserting at the current count appends, and the count is asked for anew on each pass, so the
// names keep their given order and follow those already in the list.
void CuewiseAdd(SVCuewiseLists& lists, SVCuewiseListIndex index, const std::vector<std::string>& names) {
    auto adapter = lists.MakeAdapter(index);
    for (const std::string& name : names)
        adapter->Insert(adapter->GetCount(), SVNameObject(name));
}

// The names include an ampersand and angle brackets, which XML must escape, and the separators
// have leading, trailing and doubled blanks that would show any trimming.
TEST(SVXMLCuewiseNodeTest, AllSixListsAndBothSeparatorsComeBackInOrder) {
    SVCuewiseLists lists;
    CuewiseAdd(lists, SVCuewiseListIndex::kCharacters, {"MARTA", "TOMAS & SON"});
    CuewiseAdd(lists, SVCuewiseListIndex::kExtensions, {"(V.O.)"});
    CuewiseAdd(lists, SVCuewiseListIndex::kSceneIntros, {"INT", "EXT"});
    CuewiseAdd(lists, SVCuewiseListIndex::kTimesOfDay, {"DAY", "<NIGHT>"});
    CuewiseAdd(lists, SVCuewiseListIndex::kTransitions, {"CUT TO:"});
    lists.SetSceneIntroSeparator(".  ");
    lists.SetTimeOfDaySeparator(" -- ");
    auto xml = RoundTrip([&](SVXML& tree) { SVXMLCuewiseNode(tree, lists).Write(); });

    SVCuewiseLists read;
    // The written lists have no locations, so this entry has to disappear: reading replaces a list
    // and doesn't add to it.
    CuewiseAdd(read, SVCuewiseListIndex::kLocations, {"stale"});
    SVXMLCuewiseNode(*xml, read).Read();
    EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootNode());
    // Relies on the list indices running from 0 to 5 without a gap; the empty locations list is
    // compared too.
    for (int i = 0; i < 6; ++i) {
        const auto index = static_cast<SVCuewiseListIndex>(i);
        EXPECT_EQ(CuewiseNames(read, index), CuewiseNames(lists, index)) << i;
    }
    EXPECT_EQ(read.GetSceneIntroSeparator(), ".  ");
    EXPECT_EQ(read.GetTimeOfDaySeparator(), " -- ");
}

TEST(SVXMLCuewiseNodeTest, SnippetsOfTheFile) {
    SVCuewiseLists lists;
    CuewiseAdd(lists, SVCuewiseListIndex::kLocations, {"HOUSE"});
    SVXMLCuewiseNode(*ReadSnippet("6", "<Other/>"), lists).Read();
    EXPECT_EQ(CuewiseNames(lists, SVCuewiseListIndex::kLocations), std::vector<std::string>{"HOUSE"})
        << "no Cuewise keeps the lists";
    EXPECT_EQ(lists.GetSceneIntroSeparator(), ". ");

    // Reads into the same lists, which still hold HOUSE and the separator ". ". Text in a CDATA
    // section counts like plain text. TimesOfDay has no items but still supplies its separator,
    // whereas SceneIntros has an item and no separator, which sets an empty one instead of keeping
    // ". ".
    SVXMLCuewiseNode(*ReadSnippet("6", "<Cuewise><Characters><Character>ANNA</Character><Character/>"
                                       "<Character><![CDATA[BEN]]></Character></Characters>"
                                       "<SceneIntros><SceneIntro>INT</SceneIntro></SceneIntros>"
                                       "<TimesOfDay Separator=\" / \"/></Cuewise>"),
                     lists)
        .Read();
    EXPECT_TRUE(CuewiseNames(lists, SVCuewiseListIndex::kLocations).empty()) << "a missing list is emptied";
    EXPECT_EQ(CuewiseNames(lists, SVCuewiseListIndex::kCharacters), (std::vector<std::string>{"ANNA", "BEN"}))
        << "an empty item is skipped";
    ASSERT_EQ(lists.GetCharacters().size(), 2u);
    EXPECT_EQ(lists.GetCharacters()[0].GetName(), "ANNA");
    EXPECT_EQ(lists.GetCharacters()[0].GetActor(), "");
    EXPECT_EQ(lists.GetSceneIntroSeparator(), "") << "SceneIntros without Separator";
    EXPECT_EQ(lists.GetTimeOfDaySeparator(), " / ");
}

} // namespace
