#include "model/tags/TagScriptDocument.h"

#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/tags/SVXMLTagDataNode.h"
#include "model/tags/SVBuiltInTagCategories.h"
#include "model/tags/SVTagManager.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SVXMLTagDataNodeTest : public ::testing::Test {
protected:
    void SetUp() override { GalleyEngineTestStartUp::Ensure(); }
};

using TagDocument = tagtest::TagScriptDocument;
using tagtest::WithoutSaveTime;

// Everything the manager holds, one line per record, in its own order.
std::string TagDump(const SVTagManager& manager) {
    std::string dump;
    for (const auto& [id, category] : manager.GetTagCategories()) {
        dump += "C " + id.ToString() + " " + category.GetName() + " #" + std::to_string(category.GetSortNumber());
        if (const SVFontDesc* style = category.GetDisplayStyle()) {
            if (style->IsTextColorValid())
                dump += " " + SVXMLColorToString(style->GetTextColor());
            dump += " styles " + std::to_string(style->GetStyle() & style->GetValidStyles());
        }
        dump += "\n";
    }
    for (const auto& [id, definition] : manager.GetTagDefinitions()) {
        dump += "D " + id.ToString() + " " + definition.GetText() + " in " + definition.GetCategory().ToString() + " #" +
                std::to_string(definition.GetSortNumber());
        for (const SVUUID& linked : definition.GetLinks())
            dump += " -> " + linked.ToString();
        dump += "\n";
    }
    for (const auto& [number, definitions] : manager.GetTagInstances()) {
        dump += "T " + std::to_string(number);
        for (const SVUUID& id : definitions)
            dump += " " + id.ToString();
        dump += "\n";
    }
    return dump;
}

const SVUUID kVehicles = SVUUID::Repeated('a');
const SVUUID kCar = SVUUID::Repeated('b');
const SVUUID kAnna = SVUUID::Repeated('c');

// A script whose first word carries tag 1 (the car) and its second tag 2 (an unknown definition,
// then Anna); tag 3 names the car but no text carries it.
std::string TaggedScript(int version) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"" +
           std::to_string(version) +
           "\"><Content><Paragraph Type=\"Action\"><Text TagNumber=\"1\">Car</Text><Text> and </Text>"
           "<Text TagNumber=\"2\">Anna</Text><Text>.</Text></Paragraph></Content>"
           "<TagData><TagCategories>"
           "<TagCategory Id=\"" + kVehicles.ToString() + "\" Name=\"Vehicles\" Number=\"40\" Style=\"Bold\" "
           "Color=\"#00000000ffff\" Font=\"Ignored\"/>"
           "<TagCategory Id=\"not an id\" Name=\"vehicles\" Number=\"41\"/>"
           "</TagCategories><TagDefinitions>"
           "<TagDefinition Id=\"" + kCar.ToString() + "\" CatId=\"" + kVehicles.ToString() +
           "\" Number=\"7\" Label=\"CAR\"><LinkedTo>" + kAnna.ToString() + "</LinkedTo></TagDefinition>"
           "<TagDefinition Id=\"" + SVUUID::Repeated('d').ToString() + "\" CatId=\"" + SVUUID::Repeated('e').ToString() +
           "\" Number=\"8\" Label=\"NOWHERE\"/>"
           "<TagDefinition Id=\"" + kAnna.ToString() + "\" CatId=\"" + kVehicles.ToString() +
           "\" Number=\"9\" Label=\"ANNA\"/>"
           "</TagDefinitions><Tags>"
           "<Tag Number=\"1\"><DefId>" + kCar.ToString() + "</DefId></Tag>"
           "<Tag Number=\"2\"><DefId>" + SVUUID::Repeated('f').ToString() + "</DefId><DefId>" + kAnna.ToString() +
           "</DefId></Tag>"
           "<Tag Number=\"3\"><DefId>" + kCar.ToString() + "</DefId></Tag>"
           "</Tags></TagData></Scrivora>";
}

// A file's tag data reaches the tag manager, of the current version and of an older one, and
// the tags added in the session are saved beside it; the instance no text carries is dropped at
// load, and a second round writes the same bytes.
TEST_F(SVXMLTagDataNodeTest, TheTagsOfAFileAndOfTheSessionSurviveASave) {
    for (const int version : {6, 5}) {
        SCOPED_TRACE(version);
        TagDocument first;
        first.Load(TaggedScript(version));
        SVTagManager& tags = first.Tags();
        // The second category's name clashes (ignoring case): it keeps a name of its own. The
        // definition of no category is dropped and the one after it still read.
        ASSERT_EQ(tags.GetTagCategoryCount(), 2);
        EXPECT_NE(tags.FindTagCategoryByName("vehicles_1", false), nullptr);
        const SVTagCategory* vehicles = tags.FindTagCategory(kVehicles);
        ASSERT_NE(vehicles, nullptr);
        EXPECT_EQ(vehicles->GetSortNumber(), 40);
        ASSERT_NE(vehicles->GetDisplayStyle(), nullptr);
        EXPECT_EQ(vehicles->GetDisplayStyle()->GetTextColor(), SVColor(0, 0, 0xFFFF));
        EXPECT_FALSE(vehicles->GetDisplayStyle()->IsFontValid());
        EXPECT_EQ(tags.GetTagDefinitionCount(), 2);
        ASSERT_NE(tags.FindTagDefinition(kCar), nullptr);
        EXPECT_EQ(tags.FindTagDefinition(kCar)->GetLinks().count(kAnna), 1u);
        EXPECT_EQ(tags.GetTagInstanceDefinitions(1), std::vector<SVUUID>{kCar});
        EXPECT_EQ(tags.GetTagInstanceDefinitions(2), std::vector<SVUUID>{kAnna});
        EXPECT_EQ(tags.GetTagInstanceCount(), 2) << "the load removes the instance no text carries";

        // Tagged in the session: a new category and definition on the full stop.
        const SVUUID props = tags.CreateTagCategory("Gadgets", SVFontDesc::OnlyTextColor(SVColor(0xFFFF, 0, 0)));
        ASSERT_FALSE(props.is_nil());
        const SVUUID dot = tags.CreateTagDefinition("DOT", props);
        ASSERT_FALSE(dot.is_nil());
        SVSPText& text = *first.Document().GetScriptText();
        ASSERT_NE(tags.AddTag(dot, SVGenericRange<int>{text.GetTextSize() - 1, text.GetTextSize()}, false), 0);

        const std::string saved = first.Save();
        const std::string expected = TagDump(first.Tags());
        EXPECT_NE(expected.find("DOT"), std::string::npos);

        TagDocument second;
        second.Load(saved);
        EXPECT_EQ(TagDump(second.Tags()), expected);
        const std::string again = second.Save();
        EXPECT_EQ(WithoutSaveTime(again), WithoutSaveTime(saved));
    }
}

// A save writes only the instances some text carries and leaves the others in the manager, where
// an undo of the text's deletion finds them again.
TEST_F(SVXMLTagDataNodeTest, ASaveLeavesUnusedInstancesInTheManager) {
    TagDocument document;
    document.Load(TaggedScript(6));
    SVTagManager& tags = document.Tags();
    ASSERT_TRUE(tags.AddTagInstance(9));
    ASSERT_TRUE(tags.AddTag(9, kCar, false));
    const std::string saved = document.Save();
    EXPECT_EQ(saved.find("<Tag Number=\"9\""), std::string::npos);
    EXPECT_NE(saved.find("<Tag Number=\"1\""), std::string::npos);
    EXPECT_EQ(tags.GetTagInstanceDefinitions(9), std::vector<SVUUID>{kCar});
}

// A file without tag data gets the built-in categories, which its save writes and the next read
// takes as they are.
TEST_F(SVXMLTagDataNodeTest, AFileWithoutTagDataGetsTheBuiltInCategoriesOnce) {
    TagDocument first;
    first.Load("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Template=\"No\" "
               "Version=\"6\"><Content><Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph></Content></Scrivora>");
    EXPECT_EQ(first.Tags().GetTagCategoryCount(), 29);
    EXPECT_EQ(first.Tags().GetTagDefinitionCount(), 0);
    const std::string saved = first.Save();
    EXPECT_NE(saved.find("<TagData>"), std::string::npos);
    EXPECT_EQ(saved.find("<TagDefinitions"), std::string::npos);
    TagDocument second;
    second.Load(saved);
    EXPECT_EQ(TagDump(second.Tags()), TagDump(first.Tags()));
    EXPECT_EQ(WithoutSaveTime(second.Save()), WithoutSaveTime(saved));
}

// Reading is lenient: a bad element is skipped and the ones after it are read, a second
// definition of the same text stands for the first in the tags, and a category whose name another
// has is kept under a name of its own; the result says that something was skipped, and the cursor
// ends where it started.
TEST_F(SVXMLTagDataNodeTest, ABadElementIsSkippedAndTheRestIsRead) {
    TagDocument document;
    const std::string category = "<TagCategories><TagCategory Id=\"" + kVehicles.ToString() +
                                 "\" Name=\"Vehicles\" Number=\"1\"/></TagCategories>";
    const std::string car = "<TagDefinition Id=\"" + kCar.ToString() + "\" CatId=\"" + kVehicles.ToString() +
                            "\" Number=\"1\" Label=\"CAR\"/>";
    auto tag = [](int number, const SVUUID& id) {
        return "<Tag Number=\"" + std::to_string(number) + "\"><DefId>" + id.ToString() + "</DefId></Tag>";
    };
    const SVUUID kOther = SVUUID::Repeated('9');
    struct Case {
        const char* what;
        std::string data;
        std::string dump; // of the definitions' texts and the instances
    };
    const std::vector<Case> cases{
        {"a second CAR", category + "<TagDefinitions>" + car + "<TagDefinition Id=\"" + kAnna.ToString() +
                             "\" CatId=\"" + kVehicles.ToString() + "\" Label=\"car\"/></TagDefinitions><Tags>" +
                             tag(1, kAnna) + "</Tags>",
         "CAR 1:CAR "},
        {"tags numbered 0, above 65535 and not at all",
         category + "<TagDefinitions>" + car + "</TagDefinitions><Tags>" + tag(1, kCar) + tag(0, kCar) +
             tag(70000, kCar) + "<Tag><DefId>" + kCar.ToString() + "</DefId></Tag>" + tag(2, kCar) + "</Tags>",
         "CAR 1:CAR 2:CAR "},
        {"a tag without definitions", category + "<TagDefinitions>" + car + "</TagDefinitions><Tags><Tag Number=\"4\"/>" +
                                          tag(2, kCar) + "</Tags>",
         "CAR 2:CAR "},
        {"a category whose name another has",
         category + "<TagCategories><TagCategory Id=\"" + kOther.ToString() + "\" Name=\" VEHICLES\"/></TagCategories>" +
             "<TagDefinitions><TagDefinition Id=\"" + kAnna.ToString() + "\" CatId=\"" + kOther.ToString() +
             "\" Label=\"CAR\"/>" + car + "</TagDefinitions><Tags>" + tag(3, kAnna) + tag(4, kCar) + "</Tags>",
         "CAR CAR 3:CAR 4:CAR "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<SVXML> xml = SVXMLFactory::GetInstance()->CreateXML();
        // Two lists of categories stand for a second file's categories read into the first.
        std::string data = c.data;
        for (std::size_t at = data.find("</TagCategories><TagCategories>"); at != std::string::npos;
             at = data.find("</TagCategories><TagCategories>"))
            data.erase(at, std::string("</TagCategories><TagCategories>").size());
        ASSERT_TRUE(xml->ParseText("<Scrivora><TagData>" + data + "</TagData><After/></Scrivora>"));
        xml->SetCurrentNode(xml->GetRootNode());
        SVScript& script = *document.Document().GetScript();
        SVTagManager& tags = *script.GetTagManager();
        tags.Clear();
        // One node reads the parts in turn: the tags name the definitions it read.
        SVXMLTagDataNode node(*xml, script);
        ASSERT_TRUE(xml->MoveToChild("TagData"));
        const bool categories = node.ReadCategories();
        const bool definitions = node.ReadDefinitions();
        const bool read = node.ReadTags();
        EXPECT_FALSE(categories && definitions && read);
        EXPECT_EQ(xml->GetNodeName(), "TagData");
        std::string dump;
        for (const auto& [id, definition] : tags.GetTagDefinitions())
            dump += definition.GetText() + " ";
        for (const auto& [number, definitions] : tags.GetTagInstances()) {
            dump += std::to_string(number) + ":";
            for (const SVUUID& id : definitions)
                dump += tags.FindTagDefinition(id)->GetText();
            dump += " ";
        }
        EXPECT_EQ(dump, c.dump);
        if (std::string(c.what) == "a category whose name another has") {
            EXPECT_NE(tags.FindTagCategoryByName("VEHICLES_1", false), nullptr);
        }
        xml->MoveToParent();
        EXPECT_FALSE(SVXMLTagDataNode(*xml, script).Read());
        EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootNode());
        EXPECT_TRUE(xml->MoveToChild("After"));
    }
}

} // namespace
