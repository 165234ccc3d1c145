#include "model/dialogs/SVTemplateCatalogue.h"

#include "model/app/SVTemplatePreviewMgr.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/documents/DocumentsTestSupport.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/SVBuildTreePaths.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SVShippedTemplatesTest : public GalleyEngineFixture {
protected:
    SVTempHome home;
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

        {
            SVTemplatePreviewMgr previews;
            EXPECT_FALSE(previews.GetDescription(path).empty());
            const SVTemplatePreviewMgr::Picture picture = previews.GetImage(path);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(std::string(picture->begin(), picture->begin() + 4), "\x89PNG");
        }

        SVFakePlatformDocument platform(std::make_unique<SVSPDocument>());
        auto& document = static_cast<SVSPDocument&>(*platform.GetDocument());
        const std::unique_ptr<SVXMLDocument> xml =
            SVXMLDocumentFactory::GetInstance()->CreateFromString(ReadDocumentBytes(path));
        ASSERT_NE(xml, nullptr);
        document.LoadXMLDocument(*xml, c.path);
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
