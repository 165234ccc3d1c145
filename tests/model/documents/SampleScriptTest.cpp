// The sample script the program ships (resources/Samples/Sample Script.svx).
#include "model/documents/DocumentsTestSupport.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// It opens as a script with what it is there to show (a title page, numbered scenes, a
// transition, locked pages with an "A" page of a revision) and saves back to the very bytes it
// was read from.
TEST(SampleScriptTest, TheSampleOpensWithWhatItShowsAndSavesBackToItsOwnBytes) {
    GalleyEngineTestStartUp::Ensure();
    // The print paper is process-wide and a text's page size sets it: the sample is read on the
    // platform's paper, whatever paper a text of an earlier test left.
    SVPrintAreaInfo().ForgetPaperRect();
    const std::string bytes = ReadDocumentBytes(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx");
    ASSERT_FALSE(bytes.empty());
    const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
    ASSERT_NE(xml, nullptr);
    ASSERT_EQ(xml->GetDocumentType(), "Script");
    SVFakePlatformDocument platform(std::make_unique<SVSPDocument>());
    auto& document = static_cast<SVSPDocument&>(*platform.GetDocument());
    document.LoadXMLDocument(*xml, "Sample Script");
    EXPECT_EQ(SVSPXMLDocument(document).SaveToString(), bytes);

    SVRTText& title = document.GetTitlePage();
    EXPECT_NE(title.GetText(SVRangeSpec(0, title.GetTextSize()), 0, 0, 0, 0).find("THE LAST FERRY"), std::string::npos);
    EXPECT_EQ(title.CountPages(0), 1);

    SVSPText& text = *document.GetScriptText();
    text.SetPageView();
    std::vector<std::string> labels;
    for (int page = 0; page < text.CountPages(0); ++page)
        labels.push_back(text.GetPageLabel(page, 0));
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "2A", "3"}));

    std::vector<std::string> numbers;
    int transitions = 0;
    const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    for (std::size_t start = 0; start <= all.size();) {
        const int at = static_cast<int>(start);
        const int type = document.GetScript()->GetElementTypeAt(SVRangeSpec(at));
        if (type == SVElement::kSceneHeading)
            numbers.push_back(SVParDataInfo::GetParagraphDataString(*text.GetScriptParagraphDataMgr(), SVParDataInfo::kNumber, at));
        transitions += type == SVElement::kTransition ? 1 : 0;
        const std::size_t end = all.find('\r', start);
        start = end == std::string::npos ? all.size() + 1 : end + 1;
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_GE(transitions, 1);
}

} // namespace
