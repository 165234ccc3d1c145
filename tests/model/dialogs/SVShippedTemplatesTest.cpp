#include "model/dialogs/SVTemplateCatalogue.h"

#include "model/app/SVTemplatePreviewMgr.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/documents/DocumentsTestSupport.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/plotwall/PlotwallFixture.h"
#include "model/script/SVScript.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "support/SVBuildTreePaths.h"
#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingFeatureUses.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class SVShippedTemplatesTest : public GalleyEngineFixture {
protected:
    SVTempHome home;
};

// Whether the template at the path has a description and a PNG picture as its preview.
void ExpectPreview(const std::string& path) {
    SVTemplatePreviewMgr previews;
    EXPECT_FALSE(previews.GetDescription(path).empty());
    const SVTemplatePreviewMgr::Picture picture = previews.GetImage(path);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(std::string(picture->begin(), picture->begin() + 4), "\x89PNG");
}

// The template's file read as the program opens a script.
struct OpenedTemplate {
    OpenedTemplate(const std::string& path, const std::string& name) {
        const std::unique_ptr<SVXMLDocument> xml =
            SVXMLDocumentFactory::GetInstance()->CreateFromString(ReadDocumentBytes(path));
        if (xml)
            document.LoadXMLDocument(*xml, name);
        read = xml != nullptr;
    }
    SVFakePlatformDocument platform{std::make_unique<SVSPDocument>()};
    SVSPDocument& document = static_cast<SVSPDocument&>(*platform.GetDocument());
    bool read = false;
};

} // namespace

// Every writing format finds a template the program ships, with a description and a picture, that
// opens as a script on its first paragraph's element, whose Enter and Tab lead only to elements
// the template has.
TEST_F(SVShippedTemplatesTest, EachWritingFormatHasATemplateThatOpensOnItsOwnElementsAndFlow) {
    const struct {
        int code;
        std::string path;
        std::string first; // the element of the template's first paragraph
        std::string enter; // the element Enter leads to from it
    } cases[] = {
        {1, "Script/Screenplay.svxt", "Action", "Action"},
        {2, "TV/One-Hour Series.svxt", "New Act", "Scene Heading"},
        {3, "Script/Stage Play.svxt", "New Act", "Scene Heading"},
        {4, "Text/Manuscript.svxt", "Chapter", "Action"},
        {5, "Graphic Novel/Graphic Novel.svxt", "Page", "Panel"},
        {6, "Script/Podcast.svxt", "Segment", "Cue"},
    };
    const std::string shipped = sv::buildtree::SourceResources() + "/Data/Templates/";
    SVTemplateCatalogue catalogue({shipped, home.Path("mine/"), "Templates"}, nullptr);
    catalogue.BuildCategories();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(catalogue.SelectTemplateFromFormat(c.code));
        const std::string path = catalogue.GetRows()[static_cast<std::size_t>(catalogue.GetSelectedRow())].path;
        EXPECT_EQ(path, shipped + c.path);

        ExpectPreview(path);
        OpenedTemplate opened(path, c.path);
        ASSERT_TRUE(opened.read);
        SVSPDocument& document = opened.document;
        const SVElement* first = document.GetScriptText()->GetParagraphElementAt(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetName(), c.first);
        EXPECT_EQ(first->GetReturnKey(), c.enter);
        const SVElementList& elements = document.GetScript()->GetElementList();
        for (int i = 0; i < elements.GetCount(); ++i) {
            const SVElement& element = *elements.GetElement(i);
            for (const std::string& next : {element.GetReturnKey(), element.GetTabKey()})
                EXPECT_TRUE(next.empty() || elements.FindElement(next)) << element.GetName() << " → " << next;
        }
    }
}

// The structures ship in their own category, second after the writer's own as the categories'
// positions of the writing formats count them; each opens as a screenplay whose Plotwall holds
// its beats, titled, with their bodies and in their places, each linked to the next by an arrow,
// and opening one from the catalogue counts the Plotwall's use.
TEST_F(SVShippedTemplatesTest, TheStructuresOpenWithTheirBeatsOnThePlotwallAndCountTheirUse) {
    namespace a = sv::attributes;
    const PlotwallKind wall;
    const std::string shipped = sv::buildtree::SourceResources() + "/Data/Templates/";
    SVTemplateCatalogue catalogue({shipped, home.Path("mine/"), "Mine"}, nullptr);
    catalogue.BuildCategories();
    std::vector<std::string> titles;
    for (const SVTemplateCategory& category : catalogue.GetCategories())
        titles.push_back(category.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Mine", "Structure", "Script", "TV", "Graphic Novel", "Text"}));
    ASSERT_EQ(catalogue.GetCategories()[1].iconName, "Educational_Template");
    // The writing formats still find their templates by name past the new category.
    ASSERT_TRUE(catalogue.SelectTemplateFromFormat(4));
    EXPECT_EQ(catalogue.GetSelectedCategory(), 5);

    const struct {
        std::string file;
        std::size_t beats;
        std::string first; // the first beat's title
    } cases[] = {{"Plotwall.svxt", 12, "Act One: Beginning"}, {"Plotwall for Outline.svxt", 8, "Sequence 1: The World"}};
    catalogue.SelectCategory(1);
    ASSERT_EQ(catalogue.GetRows().size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const int row = catalogue.FindRow(c.file);
        ASSERT_GE(row, 0);
        const std::string path = catalogue.GetRows()[static_cast<std::size_t>(row)].path;
        ExpectPreview(path);
        SVScopedRecordingFeatureUses uses;
        SVFakeApp app;
        ASSERT_TRUE(catalogue.OpenRow(row));
        EXPECT_EQ(app.openedPaths, std::vector<std::string>{path});
        ASSERT_EQ(uses.GetUses().size(), 1u);
        EXPECT_EQ(uses.GetUses()[0].second.at("category"), "Plotwall");

        OpenedTemplate opened(path, c.file);
        ASSERT_TRUE(opened.read);
        SVSPDocument& document = opened.document;
        EXPECT_EQ(document.GetScriptText()->GetParagraphElementAt(0)->GetName(), "Scene Heading");
        const auto board = std::dynamic_pointer_cast<SVBeatDisplayBoard>(document.GetScript()->GetBoard(1, 0));
        ASSERT_TRUE(board);
        std::vector<std::shared_ptr<SVItem>> beats;
        std::size_t links = 0;
        for (const auto& [type, entry] : board->GetItemMap()) {
            if (type == SVItemType::PeerLink)
                ++links;
            else
                beats.push_back(board->FindItem(entry.id));
        }
        ASSERT_EQ(beats.size(), c.beats);
        EXPECT_EQ(links, c.beats - 1);
        // No two share a place on the wall.
        std::set<std::pair<int, int>> places;
        bool firstFound = false;
        for (const std::shared_ptr<SVItem>& beat : beats) {
            ASSERT_TRUE(beat);
            const SVGenericRect<int>& rect = beat->GetRect();
            EXPECT_EQ(rect.width, SVBeatDisplayBoard::kBeatWidth);
            places.insert({rect.x, rect.y});
            const std::shared_ptr<SVListItem> item = board->FindListItem(beat->GetID());
            ASSERT_TRUE(item);
            const std::string title = item->FindAttribute(a::Title)->GetValue();
            EXPECT_FALSE(title.empty());
            firstFound |= title == c.first;
            const std::shared_ptr<SVSPScrapText>& body = item->FindAttribute(a::Content)->GetValue();
            ASSERT_TRUE(body && body->GetText());
            EXPECT_GT(body->GetText()->GetTextSize(), 10) << title;
        }
        EXPECT_TRUE(firstFound);
        EXPECT_EQ(places.size(), c.beats);
    }
}
