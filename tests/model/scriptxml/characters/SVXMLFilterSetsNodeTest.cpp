/*
 * Feeds small XML fragments to the chart options and characters nodes and checks which filter
 * sets, traits and columns end up in the script. A fragment passes through ReadChart into the
 * fixture's one script, and the result is looked up again through Manager(). Writing goes the
 * other way: RoundTrip yields both the saved text and a parsed tree, which a second script then
 * reads. Cases in a loop call Fresh() first, since what they read stays in the script.
 */
#include "model/scriptxml/characters/SVXMLFilterSetsNode.h"

#include "model/ScriptBuilder.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/script/filters/SVFilterSetManager.h"
#include "model/scriptxml/ScriptXMLNodesTestSupport.h"
#include "model/scriptxml/characters/SVXMLCharactersNode.h"
#include "model/scriptxml/characters/SVXMLChartOptionsNode.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

using scriptxmltest::ReadSnippet;
using scriptxmltest::RoundTrip;

// Reading, writing and lookup all use this one key; under a different key Manager() would not find
// the sets just read.
constexpr char kChart[] = "InclusivityAnalysis";

class SVXMLFilterSetsNodeTest : public GalleyEngineFixture {
protected:
    // The reference is good only until the next Fresh(), which destroys the script behind it, so
    // it is fetched anew for each use.
    SVScript& Script() { return mBuilder->Script(); }
    // A new script in place of the one before.
    void Fresh() { mBuilder = std::make_unique<ScriptBuilder>(); }
    // Null until a read meets a "FilterSets" or a test adds a manager itself.
    SVFilterSetManagerBase* Manager() { return Script().GetFilterSetManager(kChart); }
    // Reads the fragment as the children of "ChartOptions" under the root.
    void ReadChart(const std::string& fragment)
    {
        // "After" is a sibling behind the element being read, there to show that the cursor can
        // still move on from the root.
        auto xml = ReadSnippet("6", "<ChartOptions>" + fragment + "</ChartOptions><After/>");
        SVXMLChartOptionsNode(*xml, Script()).Read(kChart);
        // The reader descends into sets and filters and has to climb back out by the same number
        // of levels, or whatever reads next starts in the wrong place.
        EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootNode());
        EXPECT_TRUE(xml->MoveToChild("After"));
    }
    // The names of the current set's trait 0 and the stored count.
    std::string CurrentTrait()
    {
        const SVFilterSet* current = Manager() ? Manager()->GetCurrent() : nullptr;
        // Covers both a script without a manager and a manager without a current set.
        if (!current)
            return "none";
        for (const SVFilter& filter : *current)
            if (filter.GetName() == "Trait" && filter.GetIndex() == 0)
                return filter.GetValue();
        // Tells a current set lacking a "Trait" filter of index 0 apart from no current set at
        // all.
        return "?";
    }
    // Made at once, so a test that handles a single script need not call Fresh().
    std::unique_ptr<ScriptBuilder> mBuilder = std::make_unique<ScriptBuilder>();
};

// The attributes go in directly behind the tag name, so they must bring their own leading space,
// as in " Default=\"Yes\"". Two calls with the same trait give equal sets, whatever the attributes
// say.
std::string Set(const std::string& trait, const char* attributes = "")
{
    return std::string("<FilterSet") + attributes + "><Filter Name=\"Trait\" Index=\"0\" Value=\"" + trait +
           "\"><Match>x</Match></Filter></FilterSet>";
}

// Which set ends current: the last marked "Default", else the first in the file; equal sets
// end as one.
TEST_F(SVXMLFilterSetsNodeTest, TheCurrentSetIsTheLastDefaultOrElseTheFirst)
{
    struct Case {
        const char* what;
        std::string fragment;
        std::string current;
        // Sets stored after equal ones have merged and empty ones are dropped: "two equal" gives
        // 1, "only empty sets" gives 0.
        std::size_t count;
    };
    // In "two lists" the first set of the second list does not take over: A stays current with
    // both stored. In the last case a "Match" directly under a set yields no filter, so that set
    // counts as empty too.
    const std::vector<Case> cases = {
        {"A, B, C", "<FilterSets>" + Set("A") + Set("B") + Set("C") + "</FilterSets>", "A", 3},
        {"B marked", "<FilterSets>" + Set("A") + Set("B", " Default=\"Yes\"") + Set("C") + "</FilterSets>", "B", 3},
        {"B and C marked", "<FilterSets>" + Set("A") + Set("B", " Default=\"Yes\"") + Set("C", " Default=\"Yes\"") +
                               "</FilterSets>", "C", 3},
        {"marked No", "<FilterSets>" + Set("A") + Set("B", " Default=\"No\"") + "</FilterSets>", "A", 2},
        {"two lists", "<FilterSets>" + Set("A") + "</FilterSets><FilterSets>" + Set("B") + "</FilterSets>", "A", 2},
        {"two equal", "<FilterSets>" + Set("A") + Set("A") + "</FilterSets>", "A", 1},
        {"only empty sets", "<FilterSets><FilterSet/><FilterSet><Match>m</Match></FilterSet></FilterSets>", "none", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        ReadChart(c.fragment);
        // This holds even where every set was dropped; the lines below dereference the manager,
        // hence the assertion.
        ASSERT_NE(Manager(), nullptr) << "reading makes the manager";
        EXPECT_EQ(CurrentTrait(), c.current);
        EXPECT_EQ(Manager()->GetAll().size(), c.count);
    }
    // Without "FilterSets" no manager is made, as none is written for a script without one.
    Fresh();
    ReadChart("");
    EXPECT_EQ(Manager(), nullptr);
}

// A filter's "Index": the leading decimal number, saturated to 32 bits; no number is 0.
TEST_F(SVXMLFilterSetsNodeTest, TheIndexIsTheLeadingNumberSaturated)
{
    // The number has to begin at the first character with a digit or a minus, so a leading space
    // or plus gives 0. 2147483648 is one more than INT_MAX and is held there instead of wrapping
    // to a negative.
    const std::vector<std::pair<std::string, int>> cases = {
        {" Index=\"12ab\"", 12},          {" Index=\"-5\"", -5},        {" Index=\"x\"", 0},
        {" Index=\"\"", 0},               {"", 0},                      {" Index=\" 5\"", 0},
        {" Index=\"+5\"", 0},             {" Index=\"2147483648\"", INT_MAX},
        {" Index=\"-99999999999999999999999\"", INT_MIN}, {" Index=\"99999999999999999999999\"", INT_MAX},
    };
    for (const auto& [attribute, index] : cases) {
        SCOPED_TRACE(attribute);
        Fresh();
        // The empty case leaves the attribute out altogether. The filter has no "Match" inside,
        // yet it is kept and its set is not taken for an empty one.
        ReadChart("<FilterSets><FilterSet><Filter Name=\"N\"" + attribute + " Value=\"v\"/></FilterSet></FilterSets>");
        ASSERT_NE(Manager()->GetCurrent(), nullptr);
        ASSERT_EQ(Manager()->GetCurrent()->size(), 1u);
        EXPECT_EQ(Manager()->GetCurrent()->begin()->GetIndex(), index);
    }
}

// A filter without a sub-filter directly in a set is written as "Match" and not read back;
// nested filters come back to their innermost "Match".
TEST_F(SVXMLFilterSetsNodeTest, FiltersWriteAsNestedElementsAndATopLevelMatchIsNotRead)
{
    std::unique_ptr<SVFilterSetManagerBase> made = std::make_unique<SVFilterSetManager<SVNavCharacterFilterSetHasher>>();
    SVFilterSetManagerBase* manager = Script().AddFilterSetManager(kChart, made);
    SVFilterSet set;
    // A chain of three: "Trait" holds "Sub", which holds a bare value. The negative index, the
    // ampersand and the angle brackets check that numbers and markup characters survive the file.
    set.insert(SVFilter("Trait", -3, "Role", std::make_shared<SVFilter>("Sub", 1, "a&b", std::make_shared<SVFilter>("<leaf>"))));
    set.insert(SVFilter("plain"));
    manager->Add(set);
    std::string saved;
    auto xml = RoundTrip([&](SVXML& tree) { SVXMLChartOptionsNode(tree, Script()).Write(kChart); }, &saved);
    // No set was chosen as current here; the only one added is written as the default.
    EXPECT_NE(saved.find("<FilterSet Default=\"Yes\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Match>plain</Match>"), std::string::npos) << saved;
    const std::size_t outer = saved.find("<Filter Name=\"Trait\" Index=\"-3\" Value=\"Role\">");
    const std::size_t inner = saved.find("<Filter Name=\"Sub\" Index=\"1\" Value=\"a&amp;b\">");
    const std::size_t leaf = saved.find("<Match>&lt;leaf&gt;</Match>");
    ASSERT_NE(outer, std::string::npos) << saved;
    // Nesting shows in the text as order: an outer filter's opening tag stands before that of its
    // sub-filter, and the innermost value comes last.
    EXPECT_LT(outer, inner);
    EXPECT_LT(inner, leaf);

    ScriptBuilder other;
    SVXMLChartOptionsNode(*xml, other.Script()).Read(kChart);
    const SVFilterSet* read = other.Script().GetFilterSetManager(kChart)->GetCurrent();
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->size(), 1u) << "the top-level Match is not read";
    const SVFilter& filter = *read->begin();
    // The expected filter has no sub-filter while the one read does, and they still compare equal:
    // equality leaves the sub-filter out. The chain therefore has to be checked level by level.
    EXPECT_EQ(filter, SVFilter("Trait", -3, "Role", nullptr));
    ASSERT_NE(filter.GetSubFilter(), nullptr);
    EXPECT_EQ(*filter.GetSubFilter(), SVFilter("Sub", 1, "a&b", nullptr));
    ASSERT_NE(filter.GetSubFilter()->GetSubFilter(), nullptr);
    EXPECT_EQ(filter.GetSubFilter()->GetSubFilter()->GetValue(), "<leaf>");
}

// Each filter's index is its depth counted from 0, so a reader can tell which level it holds.
// Depth 2 gives filter 0 around filter 1 around one "Match".
std::string NestedFilters(int depth)
{
    std::string nested;
    for (int i = 0; i < depth; ++i)
        nested += "<Filter Name=\"L\" Index=\"" + std::to_string(i) + "\" Value=\"v\">";
    nested += "<Match>deep</Match>";
    for (int i = 0; i < depth; ++i)
        nested += "</Filter>";
    return nested;
}

// A crafted file nesting "Filter" 10,000 deep is refused by the parser; one as deep as the parser
// takes reads 32 levels, without recursion, and the cursor ends where it started. What was read
// writes and reads back the same.
TEST_F(SVXMLFilterSetsNodeTest, DeepNestingIsCutAtThirtyTwoLevels)
{
    auto refused = SVXMLFactory::GetInstance()->CreateXML();
    EXPECT_FALSE(refused->ParseText("<Scrivora><ChartOptions><FilterSets><FilterSet>" + NestedFilters(10000) +
                                    "</FilterSet></FilterSets></ChartOptions></Scrivora>"));
    // With the root, "ChartOptions", "FilterSets", "FilterSet" and the innermost "Match" this
    // makes 245 nested elements, which the parser still accepts.
    const std::string nested = NestedFilters(240);
    ReadChart("<FilterSets><FilterSet>" + nested + "</FilterSet>" + Set("Next") + "</FilterSets>");
    ASSERT_EQ(Manager()->GetAll().size(), 2u) << "the set after the deep one is read too";
    const SVFilterSet* deep = nullptr;
    // The deep set is recognised by its outermost filter alone, which works because a sub-filter
    // does not count in the comparison. Find gives the pointer that is used after the loop.
    for (const SVFilterSet& set : Manager()->GetAll())
        if (set.count(SVFilter("L", 0, "v", nullptr)) != 0)
            deep = Manager()->Find(set);
    ASSERT_NE(deep, nullptr);
    // Starts at 1 for the outermost filter, so the count before each step equals the index of the
    // next sub-filter. 31 steps end at 32 levels, the last one with index 31.
    int levels = 1;
    const SVFilter* at = &*deep->begin();
    for (; at->GetSubFilter(); at = at->GetSubFilter().get()) {
        EXPECT_EQ(at->GetSubFilter()->GetIndex(), levels);
        ++levels;
    }
    EXPECT_EQ(levels, SVXMLFilterSetsNode::kMaxFilterDepth);

    std::string saved;
    auto xml = RoundTrip([&](SVXML& tree) { SVXMLChartOptionsNode(tree, Script()).Write(kChart); }, &saved);
    ScriptBuilder other;
    SVXMLChartOptionsNode(*xml, other.Script()).Read(kChart);
    std::string again;
    // The cut is made on reading, so the first text already has the shortened chain and the second
    // pass finds nothing more to drop.
    RoundTrip([&](SVXML& tree) { SVXMLChartOptionsNode(tree, other.Script()).Write(kChart); }, &again);
    EXPECT_EQ(again, saved);
}

// Merging another document's characters: its trait of a name the script has joins it, one
// whose id the script uses gets a new id, a value id taken by another trait is renumbered and
// its holders follow; the table columns are appended, the chart options left alone.
TEST_F(SVXMLFilterSetsNodeTest, MergeRenumbersCollidingIdentifiers)
{
    SVCharacterTraits& traits = *Script().GetCharacterTraits();
    // Both identifiers return in the merged fragment with other meanings: this one as the id of
    // "Mood", the next as the id of "Calm".
    const SVUUID role("338d378b-5235-40ad-8102-0dbe0b32ff84");
    const SVUUID lead("aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa");
    ASSERT_TRUE(traits.AddTraitWithId("Role", role));
    traits.AddValueWithId("Lead", lead, role);
    traits.AssignValue(lead, "ANNA");
    Script().SetTableColumns("NavDynCharacters", {{"Character", 150, ""}});

    // "ROLE" matches the script's "Role" by name though its id differs. BEN's first attribute
    // means "Calm" in this fragment, although the same id is "Lead" in the script.
    const std::string other =
        "<Characters><TableColumnSettings TableIdentifier=\"NavDynCharacters\"><Column Width=\"9\">Mood</Column>"
        "</TableColumnSettings><CharacterTraitData><Traits>"
        "<Trait Name=\"ROLE\" ID=\"11111111-1111-4111-8111-111111111111\"><Attributes>"
        "<Attribute ID=\"bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb\">Villain</Attribute></Attributes></Trait>"
        "<Trait Name=\"Mood\" ID=\"338d378b-5235-40ad-8102-0dbe0b32ff84\"><Attributes>"
        "<Attribute ID=\"aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa\"> Calm </Attribute></Attributes></Trait>"
        "</Traits><Holders><Holder Name=\"BEN\"><Attributes><Attribute ID=\"aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa\"/>"
        "<Attribute ID=\"bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb\"/></Attributes></Holder></Holders></CharacterTraitData>"
        "<ChartOptions><FilterSets>" + Set("X") + "</FilterSets></ChartOptions></Characters><After/>";
    auto xml = ReadSnippet("6", other);
    EXPECT_TRUE(sv::xml::v6::SVXMLCharactersNode(*xml, Script()).Merge());
    EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootNode());

    // Two and not three: "ROLE" added its value to "Role" and did not become a trait of its own.
    ASSERT_EQ(traits.GetTraits().size(), 2u);
    EXPECT_EQ(traits.GetTraits().at("Role"), role);
    const SVUUID mood = traits.GetTraits().at("Mood");
    EXPECT_NE(mood, role) << "the merged trait's id was taken";
    EXPECT_EQ(traits.GetCharacterValue("ANNA", "Role"), "Lead") << "the script's own value stays";
    EXPECT_EQ(traits.GetCharacterValue("BEN", "Role"), "Villain");
    // Had BEN's entry kept the old value id, it would point at the script's "Lead" and not at the
    // renumbered "Calm".
    EXPECT_EQ(traits.GetCharacterValue("BEN", "Mood"), "Calm");
    EXPECT_NE(traits.FindValueId("Mood", "Calm"), lead);
    EXPECT_EQ(Script().GetTableColumns("NavDynCharacters"),
              (SCTableColumnList{{"Character", 150, ""}, {"Mood", 9, ""}}));
    EXPECT_EQ(Script().GetFilterSetManager(kChart), nullptr) << "chart options are not merged";

    // Without a "Characters" element Merge reports false.
    auto none = ReadSnippet("6", "<Other/>");
    EXPECT_FALSE(sv::xml::v6::SVXMLCharactersNode(*none, Script()).Merge());
}

} // namespace
