#include "model/scriptxml/characters/SVXMLCharactersNode.h"

#include "model/scriptxml/characters/CharactersTestSupport.h"

#include "core/kernel/SVUUID.h"
#include "core/services/tables/SVDefaultTableColumns.h"
#include "core/text/colors/SVColor.h"
#include "model/cast/SVCharacterHighlightList.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/script/filters/SVFilterSetManagerBase.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXMLEncodings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using characterstest::CharactersDocument;
using characterstest::Element;
using characterstest::WithoutSaveTime;

constexpr char kRole[] = "338d378b-5235-40ad-8102-0dbe0b32ff84";
constexpr char kAge[] = "a771e8a7-0c6f-401c-ab87-b50f83fc64b4";

// Everything the traits store holds that a file carries: traits, their values, the holders.
std::string TraitsDump(const SVCharacterTraits& traits)
{
    std::string dump;
    for (const auto& [name, id] : traits.GetTraits()) {
        dump += "T " + name + " " + id.ToString();
        for (const auto& [valueId, text] : traits.GetTraitValueMap(name))
            dump += " [" + valueId.ToString() + " " + text + "]";
        dump += "\n";
    }
    for (const auto& [holder, values] : traits.GetHolders()) {
        dump += "H " + holder;
        for (const auto& [traitId, valueId] : values)
            dump += " " + traitId.ToString() + "=" + valueId.ToString();
        dump += "\n";
    }
    return dump;
}

// A filter set, its filters by index, name and value, each with its chain of sub-filter values.
std::string SetDump(const SVFilterSet& set)
{
    std::vector<std::string> filters;
    for (const SVFilter& filter : set) {
        std::string text = std::to_string(filter.GetIndex()) + " " + filter.GetName() + "=" + filter.GetValue();
        for (const SVFilter* sub = filter.GetSubFilter().get(); sub; sub = sub->GetSubFilter().get())
            text += " > " + sub->GetValue();
        filters.push_back(text);
    }
    std::sort(filters.begin(), filters.end());
    std::string dump;
    for (const std::string& filter : filters)
        dump += filter + "; ";
    return dump;
}

// The stored sets in dump order, the current one marked with "*".
std::vector<std::string> SetsDump(const SVScript& script)
{
    std::vector<std::string> sets;
    const SVFilterSetManagerBase* manager = script.GetFilterSetManager("InclusivityAnalysis");
    if (!manager)
        return sets;
    for (const SVFilterSet& set : manager->GetAll())
        sets.push_back((manager->GetCurrent() && *manager->GetCurrent() == set ? "*" : "") + SetDump(set));
    std::sort(sets.begin(), sets.end());
    return sets;
}

std::string HighlightsDump(const SVCharacterHighlightList& list)
{
    std::string dump;
    for (const CharacterHighlightInfo& entry : list.GetEntries())
        dump += entry.name + " " + SVXMLColorToString(entry.colour) + (entry.visible ? " on" : " off") + "; ";
    return dump;
}

std::vector<std::string> RecordsOf(const SVScript& script, const std::string& key)
{
    std::vector<std::string> records;
    script.VisitTableSettings([&](const SVTableSettings& record) {
        if (record.mTableKey == key)
            records.push_back(record.mID.ToString() + " " + record.mSortColumn);
    });
    return records;
}

// The hand-written file's characters data reaches the script as the file has it.
TEST(SVXMLCharactersNodeTest, AVersion6FileFillsTheScriptsCharacterData)
{
    CharactersDocument document;
    document.LoadFixture("script-v6-characters.svx");
    const SVScript& script = document.Script();
    const SVCharacterTraits& traits = *script.GetCharacterTraits();

    // "Mood" repeats "mood" in other letters: only the first is a trait; an attribute's text is
    // trimmed; the trait's own "Type" is not kept.
    EXPECT_EQ(TraitsDump(traits),
              "T Age " + std::string(kAge) + "\n"
              "T mood cccccccc-cccc-4ccc-8ccc-cccccccccccc [dddddddd-dddd-4ddd-8ddd-dddddddddddd Calm]\n"
              "T Role " + kRole + " [aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa Lead] [bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb Support]\n"
              "H ANNA " + kRole + "=aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa\n"
              "H BEN 00000000-0000-0000-0000-000000000000=12345678-1234-4234-8234-123456789abc " + kRole +
                  "=aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa cccccccc-cccc-4ccc-8ccc-cccccccccccc=dddddddd-dddd-4ddd-8ddd-dddddddddddd\n"
              "H anna " + kRole + "=bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbbbb\n");
    // The repeated trait's value stays filed under its own id.
    SVCharacterTraits probe = traits;
    probe.AssignValue(SVUUID("ffffffff-ffff-4fff-8fff-ffffffffffff"), "PROBE");
    EXPECT_EQ(probe.GetHolders().at("PROBE").begin()->first.ToString(), "eeeeeeee-eeee-4eee-8eee-eeeeeeeeeeee");

    EXPECT_EQ(RecordsOf(script, sv::tables::kCharactersTableKey),
              std::vector<std::string>{"11111111-1111-4111-8111-111111111111 Role"});

    // Four sets: one empty (dropped), two equal (the earlier one in the file stays, being added
    // after the later unmarked one), and the one marked "Default", current. "Index" reads its
    // leading number; the "Match" directly under a set is not read.
    EXPECT_EQ(SetsDump(script), (std::vector<std::string>{"*0 Count=MIN > 1; 0 Trait=mood > Calm; 1 Trait=Role >  Support ; ",
                                                          "0 Count=MIN > 2; 0 Trait=Role > Lead; 1 Trait=mood > Calm; "}));

    EXPECT_EQ(script.GetCastListSortOption(), 2);
    EXPECT_EQ(script.GetCustomCastOrder(), (std::vector<std::string>{"BEN", "ANNA"}));
    // An empty name and a repeated one are skipped; a malformed colour is white, a missing
    // "Visible" off.
    EXPECT_EQ(HighlightsDump(script.GetText()->GetCharacterHighlightList()),
              "ANNA #FFFF00000000 on; BEN #FFFFFFFFFFFF off; CARL #RRRRGGGGBBBB on; ");
    EXPECT_FALSE(document.Document().IsModified());
}

// Saved, the data is written in its orders (traits by name ignoring case, holders byte for byte,
// only speaking characters' highlights); reopened, the model holds the same; saved again, the
// bytes are the same. The save leaves the document unmodified. A version-5 file saves in the
// version-6 form and then holds too.
TEST(SVXMLCharactersNodeTest, SaveReopenAndSaveAgainGiveTheSameBytesAndModel)
{
    for (const char* fixture : {"script-v6-characters.svx", "script-v5-characters.svx"}) {
        SCOPED_TRACE(fixture);
        CharactersDocument first;
        first.LoadFixture(fixture);
        const bool modified = first.Document().IsModified(); // an older file opens modified
        const std::string saved = first.Save();
        EXPECT_EQ(first.Document().IsModified(), modified);
        const std::string characters = Element(saved, "Characters", true);
        ASSERT_FALSE(characters.empty()) << saved;
        EXPECT_NE(characters.find("<ChartOptions Identifier=\"InclusivityAnalysis\""), std::string::npos);
        EXPECT_EQ(saved.find("\n  <Characters>"), saved.rfind("\n  <Characters>")) << "one node, the kept copy gone";

        CharactersDocument second;
        second.Load(saved);
        EXPECT_EQ(TraitsDump(*second.Script().GetCharacterTraits()), TraitsDump(*first.Script().GetCharacterTraits()));
        EXPECT_EQ(SetsDump(second.Script()), SetsDump(first.Script()));
        EXPECT_EQ(second.Script().GetCastListSortOption(), first.Script().GetCastListSortOption());
        EXPECT_EQ(second.Script().GetCustomCastOrder(), first.Script().GetCustomCastOrder());
        EXPECT_EQ(RecordsOf(second.Script(), sv::tables::kCharactersTableKey),
                  RecordsOf(first.Script(), sv::tables::kCharactersTableKey));
        const std::string again = second.Save();
        EXPECT_EQ(WithoutSaveTime(again), WithoutSaveTime(saved));
        EXPECT_FALSE(second.Document().IsModified());
    }

    CharactersDocument document;
    document.LoadFixture("script-v6-characters.svx");
    const std::string saved = document.Save();
    const std::string traits = Element(saved, "Traits");
    EXPECT_LT(traits.find("Name=\"Age\""), traits.find("Name=\"mood\""));
    EXPECT_LT(traits.find("Name=\"mood\""), traits.find("Name=\"Role\""));
    EXPECT_EQ(traits.find("Type=\"number\""), std::string::npos);
    const std::string holders = Element(saved, "Holders");
    EXPECT_LT(holders.find("Name=\"ANNA\""), holders.find("Name=\"BEN\""));
    EXPECT_LT(holders.find("Name=\"BEN\""), holders.find("Name=\"anna\""));
    const std::string highlights = Element(saved, "CharacterHighlighting", true);
    EXPECT_NE(highlights.find("Name=\"ANNA\" Color=\"#FFFF00000000\" Visible=\"Yes\""), std::string::npos) << highlights;
    EXPECT_NE(highlights.find("Name=\"BEN\" Color=\"#FFFFFFFFFFFF\" Visible=\"No\""), std::string::npos) << highlights;
    EXPECT_EQ(highlights.find("CARL"), std::string::npos) << "not a speaking character";
    const std::string sets = Element(saved, "FilterSets");
    EXPECT_EQ(sets.find("Default=\"Yes\""), sets.rfind("Default=\"Yes\""));
    EXPECT_NE(sets.find("<Filter Name=\"Count\" Index=\"0\" Value=\"MIN\">"), std::string::npos) << sets;
    EXPECT_NE(Element(saved, "CastList", true).find("<Character>BEN</Character>"), std::string::npos);
}

// Without "Characters" a document starts with the built-in traits, and one of version 5 also
// with the characters table's default preferences and a record of them. A "Characters" without
// traits leaves the store as it was, and an empty store writes an empty "CharacterTraitData".
TEST(SVXMLCharactersNodeTest, ADocumentWithoutTheNodeGetsTheDefaultsOfItsVersion)
{
    const std::string body = "<Content><Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph></Content>";
    struct Case {
        const char* what;
        std::string version;
        std::string characters;
        std::size_t traits;
        std::size_t records;
    };
    const std::vector<Case> cases = {
        {"version 6 without the node", "6", "", 7, 0},
        {"version 5 without the node", "5", "", 7, 1},
        {"version 6, node without traits", "6", "<Characters><ChartOptions/></Characters>", 0, 0},
        {"version 5, node without traits", "5", "<Characters/>", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharactersDocument document;
        document.Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Template=\"No\" "
                      "Version=\"" + c.version + "\">" + body + c.characters + "</Scrivora>");
        const SVScript& script = document.Script();
        const SVCharacterTraits::TraitMap& traits = script.GetCharacterTraits()->GetTraits();
        ASSERT_EQ(traits.size(), c.traits);
        for (const auto& [name, id] : SVCharacterTraits::GetBuiltInTraits()) {
            if (c.traits != 0) {
                EXPECT_EQ(traits.at(name).ToString(), id);
            }
        }
        EXPECT_EQ(RecordsOf(script, sv::tables::kCharactersTableKey).size(), c.records);
        if (c.records != 0) {
            EXPECT_EQ(RecordsOf(script, sv::tables::kCharactersTableKey)[0].substr(37), "Character");
            EXPECT_EQ(script.GetTableColumns(sv::tables::kCharactersTableKey),
                      sv::xml::v5::SVXMLCharactersNode::GetDefaultColumns());
            EXPECT_EQ(script.GetTableSortColumn(sv::tables::kCharactersTableKey), "Character");
        } else {
            EXPECT_TRUE(script.GetTableColumns(sv::tables::kCharactersTableKey).empty());
        }
        const std::string saved = document.Save();
        if (c.traits == 0) {
            EXPECT_EQ(Element(saved, "CharacterTraitData"), "<CharacterTraitData />");
        }
        CharactersDocument again;
        again.Load(saved);
        EXPECT_EQ(TraitsDump(*again.Script().GetCharacterTraits()), TraitsDump(*script.GetCharacterTraits()));
        EXPECT_EQ(WithoutSaveTime(again.Save()), WithoutSaveTime(saved));
    }
}

} // namespace

// A damaged file gives two traits one identifier: the later one gets its own, every character
// keeps the value it had of each, and the store saves and reads back the same.
TEST(SVXMLCharactersNodeTest, TraitsSharingAnIdentifierKeepTheirValuesApart)
{
    std::string damaged = ReadDocumentBytes(DocumentFixturePath("script-v6-characters.svx"));
    const std::string age = "<Trait Name=\"Age\" ID=\"" + std::string(kAge) + "\" Type=\"text\"/>";
    const std::size_t at = damaged.find(age);
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, age.size(),
                    "<Trait Name=\"Accent\" ID=\"cccccccc-cccc-4ccc-8ccc-cccccccccccc\" Type=\"text\"><Attributes>"
                    "<Attribute ID=\"99999999-9999-4999-8999-999999999999\">Scottish</Attribute></Attributes></Trait>");
    const std::string holder = "<Attribute ID=\"dddddddd-dddd-4ddd-8ddd-dddddddddddd\"/>";
    const std::size_t ben = damaged.find(holder);
    ASSERT_NE(ben, std::string::npos);
    damaged.insert(ben + holder.size(), "<Attribute ID=\"99999999-9999-4999-8999-999999999999\"/>");

    CharactersDocument document;
    document.Load(damaged);
    SVCharacterTraits& traits = *document.Script().GetCharacterTraits();
    EXPECT_EQ(traits.GetCharacterValue("BEN", "mood"), "Calm");
    EXPECT_EQ(traits.GetCharacterValue("BEN", "Accent"), "Scottish");
    EXPECT_EQ(traits.GetCharacterValue("BEN", "Role"), "Lead");
    const SVUUID accent = traits.GetTraitId("Accent", false);
    EXPECT_FALSE(accent.is_nil());
    EXPECT_NE(accent, traits.GetTraitId("mood", false));
    EXPECT_EQ(traits.GetTraitValueMap("Accent").size(), 1u);

    const std::string saved = document.Save();
    EXPECT_EQ(Element(saved, "Holders").find("Name=\"\""), std::string::npos) << Element(saved, "Holders");
    CharactersDocument reopened;
    reopened.Load(saved);
    EXPECT_EQ(TraitsDump(*reopened.Script().GetCharacterTraits()), TraitsDump(traits));
    EXPECT_EQ(WithoutSaveTime(reopened.Save()), WithoutSaveTime(saved));
}
