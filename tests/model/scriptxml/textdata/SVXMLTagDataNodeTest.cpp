/*
 * Loads tag data into a tag manager, saves it and loads it again, then drives the node reader
 * alone on data it must refuse. The first two tests go through TagDocument, which wraps a whole
 * script document, and compare two managers by their TagDump texts and two saves with the save
 * time blanked. The last test builds a small XML tree by hand and calls SVXMLTagDataNode directly,
 * checking the counts left behind and the cursor. The expected numbers depend on the records in
 * TaggedScript, so change the two together.
 */
#include "model/documents/DocumentsTestSupport.h"

#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/textdata/SVXMLTagDataNode.h"
#include "model/tags/SVBuiltInTagCategories.h"
#include "model/tags/SVTagManager.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

namespace {

class SVXMLTagDataNodeTest : public ::testing::Test {
protected:
    // The tests create script documents, which need the text engine.
    void SetUp() override { GalleyEngineTestStartUp::Ensure(); }
};

// A document inside a fake platform document, with shortcuts to its tag manager and to loading and
// saving as text.
struct TagDocument {
    TagDocument() : platform(std::make_unique<SVSPDocument>()) {}
    // The cast holds because the constructor put an SVSPDocument in.
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVTagManager& Tags() const { return *Document().GetScript()->GetTagManager(); }
    // Returns void because ASSERT_NE needs it; a failed parse leaves Load before the document is
    // touched.
    void Load(const std::string& text) {
        std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(text);
        ASSERT_NE(xml, nullptr);
        Document().LoadXMLDocument(*xml, "tags");
    }
    std::string Save() const { return SVSPXMLDocument(Document()).SaveToString(); }
    SVFakePlatformDocument platform;
};

// Everything the manager holds, one line per record, in its own order.
std::string TagDump(const SVTagManager& manager) {
    std::string dump;
    for (const auto& [id, category] : manager.GetTagCategories()) {
        dump += "C " + id.ToString() + " " + category.GetName() + " #" + std::to_string(category.GetSortNumber());
        // A category may have no style. It then prints nothing here, while a style with no bits
        // set prints "styles 0", so the two stay distinguishable.
        if (const SVFontDesc* style = category.GetDisplayStyle()) {
            if (style->IsTextColorValid())
                dump += " " + SVXMLColorToString(style->GetTextColor());
            // Bits outside the valid mask are cleared, so an unset style cannot make two dumps
            // differ.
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
    // The definitions of an instance are printed in stored order, so a changed order shows as a
    // difference too.
    for (const auto& [number, definitions] : manager.GetTagInstances()) {
        dump += "T " + std::to_string(number);
        for (const SVUUID& id : definitions)
            dump += " " + id.ToString();
        dump += "\n";
    }
    return dump;
}

// Two saves may carry different times, so the value of each DateTime attribute, up to its closing
// quote, becomes T before texts are compared.
std::string WithoutSaveTime(const std::string& text) {
    static const std::regex time("DateTime=\"[^\"]*\"");
    return std::regex_replace(text, time, "DateTime=\"T\"");
}

// Ids used both in the XML and in the checks. The letters d, e and f appear in the XML alone, for
// a definition that is dropped and for a category and a definition that do not exist.
const SVUUID kVehicles = SVUUID::Repeated('a');
const SVUUID kCar = SVUUID::Repeated('b');
const SVUUID kAnna = SVUUID::Repeated('c');

// A script whose first word carries tag 1 (the car) and its second tag 2 (an unknown definition,
// then Anna); tag 3 names the car but no text carries it.
std::string TaggedScript(int version) {
    // The car links to Anna, whose definition comes later, so a link must be accepted before its
    // target is known. The colour has four hex digits for each channel: 0000, 0000 and ffff give
    // pure blue.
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
// the tags added in the session are saved beside it; the save drops only the instance no text
// carries, and a second round writes the same bytes.
TEST_F(SVXMLTagDataNodeTest, TheTagsOfAFileAndOfTheSessionSurviveASave) {
    for (const int version : {6, 5}) {
        SCOPED_TRACE(version);
        TagDocument first;
        first.Load(TaggedScript(version));
        SVTagManager& tags = first.Tags();
        // The second category's name clashes (ignoring case) and is skipped; the definition of no
        // category is dropped and the one after it still read.
        ASSERT_EQ(tags.GetTagCategoryCount(), 1);
        const SVTagCategory* vehicles = tags.FindTagCategory(kVehicles);
        ASSERT_NE(vehicles, nullptr);
        EXPECT_EQ(vehicles->GetSortNumber(), 40);
        ASSERT_NE(vehicles->GetDisplayStyle(), nullptr);
        EXPECT_EQ(vehicles->GetDisplayStyle()->GetTextColor(), SVColor(0, 0, 0xFFFF));
        // The Font attribute of the category is not taken over, although Style and Color are.
        EXPECT_FALSE(vehicles->GetDisplayStyle()->IsFontValid());
        // CAR and ANNA remain of the three; NOWHERE names a category that does not exist.
        EXPECT_EQ(tags.GetTagDefinitionCount(), 2);
        ASSERT_NE(tags.FindTagDefinition(kCar), nullptr);
        // The link was read before Anna's definition and is still there.
        EXPECT_EQ(tags.FindTagDefinition(kCar)->GetLinks().count(kAnna), 1u);
        EXPECT_EQ(tags.GetTagInstanceDefinitions(1), std::vector<SVUUID>{kCar});
        // The unknown first definition is left out, and the tag lives on with Anna alone.
        EXPECT_EQ(tags.GetTagInstanceDefinitions(2), std::vector<SVUUID>{kAnna});
        // Reading does not ask whether text carries a tag, so tag 3 still counts here.
        EXPECT_EQ(tags.GetTagInstanceCount(), 3);

        // Tagged in the session: a new category and definition on the full stop.
        const SVUUID props = tags.CreateTagCategory("Props", SVFontDesc::OnlyTextColor(SVColor(0xFFFF, 0, 0)));
        // A nil id means the category was refused; without it the definition below would have no
        // home.
        ASSERT_FALSE(props.is_nil());
        const SVUUID dot = tags.CreateTagDefinition("DOT", props);
        ASSERT_FALSE(dot.is_nil());
        SVSPText& text = *first.Document().GetScriptText();
        // The range covers the last character, the full stop. This makes a fourth instance.
        ASSERT_NE(tags.AddTag(dot, SVGenericRange<int>{text.GetTextSize() - 1, text.GetTextSize()}, false), 0);

        const std::string saved = first.Save();
        // Four instances before the save, less tag 3, gives three: tags 1 and 2 and the new one.
        EXPECT_EQ(first.Tags().GetTagInstanceCount(), 3) << "the save removes the instance no text carries";
        // Must be taken after the save, because saving changes the manager: an earlier dump would
        // still list tag 3, which the saved file lacks.
        const std::string expected = TagDump(first.Tags());
        // Makes sure the session's definition is in the dump, so the comparison below cannot pass
        // with it missing on both sides.
        EXPECT_NE(expected.find("DOT"), std::string::npos);

        TagDocument second;
        second.Load(saved);
        EXPECT_EQ(TagDump(second.Tags()), expected);
        const std::string again = second.Save();
        EXPECT_EQ(WithoutSaveTime(again), WithoutSaveTime(saved));
    }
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
    // The search text has no closing bracket, so it would also find the element with attributes or
    // written as empty.
    EXPECT_EQ(saved.find("<TagDefinitions"), std::string::npos);
    TagDocument second;
    second.Load(saved);
    // The dump holds ids, names, numbers and styles, so equality shows that the categories came
    // from the file and no second set was added.
    EXPECT_EQ(TagDump(second.Tags()), TagDump(first.Tags()));
    EXPECT_EQ(WithoutSaveTime(second.Save()), WithoutSaveTime(saved));
}

// A refused definition stops the definitions and leaves the tags unread, a tag number out of
// range stops the tags; what was read stays, and the cursor ends where it started.
TEST_F(SVXMLTagDataNodeTest, ARefusedPartStopsItselfAndKeepsWhatWasRead) {
    // One document serves all the cases; its tag manager is cleared before each.
    TagDocument document;
    const std::string category = "<TagCategories><TagCategory Id=\"" + kVehicles.ToString() +
                                 "\" Name=\"Vehicles\" Number=\"1\"/></TagCategories>";
    const std::string car = "<TagDefinition Id=\"" + kCar.ToString() + "\" CatId=\"" + kVehicles.ToString() +
                            "\" Number=\"1\" Label=\"CAR\"/>";
    // The data goes between the TagData tags; the two numbers are the definitions and instances
    // that must be left after the refusal.
    struct Case {
        const char* what;
        std::string data;
        int definitions;
        int instances;
    };
    // In the first case "car" clashes with CAR ignoring case, so one definition stays and the
    // valid tag is never read. In the second, tag 1 is kept, 65536 is one too many and the valid
    // tag 2 after it is not reached. In the third the very first tag is refused, so none is kept.
    const std::vector<Case> cases{
        {"a second CAR", category + "<TagDefinitions>" + car + "<TagDefinition Id=\"" + kAnna.ToString() +
                             "\" CatId=\"" + kVehicles.ToString() + "\" Label=\"car\"/></TagDefinitions><Tags><Tag "
                             "Number=\"1\"><DefId>" + kCar.ToString() + "</DefId></Tag></Tags>",
         1, 0},
        {"a tag above 65535", category + "<TagDefinitions>" + car + "</TagDefinitions><Tags><Tag Number=\"1\"><DefId>" +
                                  kCar.ToString() + "</DefId></Tag><Tag Number=\"65536\"><DefId>" + kCar.ToString() +
                                  "</DefId></Tag><Tag Number=\"2\"><DefId>" + kCar.ToString() + "</DefId></Tag></Tags>",
         1, 1},
        {"a tag without definitions", category + "<TagDefinitions>" + car + "</TagDefinitions><Tags><Tag Number=\"4\"/>"
                                          "<Tag Number=\"2\"><DefId>" + kCar.ToString() + "</DefId></Tag></Tags>",
         1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<SVXML> xml = SVXMLFactory::GetInstance()->CreateXML();
        ASSERT_TRUE(xml->ParseText("<Scrivora><TagData>" + c.data + "</TagData><After/></Scrivora>"));
        xml->SetCurrentNode(xml->GetRootNode());
        SVScript& script = *document.Document().GetScript();
        // Drops what the previous case left; otherwise its category and its CAR would meet the
        // same ones again.
        script.GetTagManager()->Clear();
        // False reports the refusal, even though part of the data was accepted.
        EXPECT_FALSE(SVXMLTagDataNode(*xml, script).Read());
        EXPECT_EQ(xml->GetCurrentNode(), xml->GetRootNode());
        // The categories come first and are complete before anything is refused.
        EXPECT_EQ(script.GetTagManager()->GetTagCategoryCount(), 1);
        EXPECT_EQ(script.GetTagManager()->GetTagDefinitionCount(), c.definitions);
        EXPECT_EQ(script.GetTagManager()->GetTagInstanceCount(), c.instances);
        // The element after TagData can still be reached, so a refusal does not hinder reading the
        // rest of a file.
        EXPECT_TRUE(xml->MoveToChild("After"));
    }
}

} // namespace
