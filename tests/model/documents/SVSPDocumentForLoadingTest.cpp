// A script document made for a load (SVSPDocument::ForLoading) against one made as a new
// document: built alone they hold the same, and a file read into each gives the same document.
#include "model/documents/DocumentsTestSupport.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/SaveReadRoads.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVSPXMLDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/macros/SVMacroObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// A script document owned by a recording platform document, made one way or the other.
struct MadeDocument {
    explicit MadeDocument(bool forLoading)
        : platform(forLoading ? std::make_unique<SVSPDocument>(nullptr, SVSPDocument::ForLoading{})
                              : std::make_unique<SVSPDocument>()) {}

    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }

    SVFakePlatformDocument platform;
};

// The text with each identifier a document makes up for what it writes without one (a new
// paragraph's, a table's) numbered in order of first appearance, and the save's time left out:
// two documents that hold the same write the same then.
std::string WithNumberedIdentifiers(const std::string& text) {
    static const std::regex kIdentifier("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}|DateTime=\"[^\"]*\"");
    std::map<std::string, int> numbers;
    std::string out;
    std::size_t last = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kIdentifier); it != std::sregex_iterator(); ++it) {
        const std::string found = it->str();
        out += text.substr(last, static_cast<std::size_t>(it->position()) - last);
        const bool time = found.starts_with("DateTime");
        out += time ? "DateTime" : "#" + std::to_string(numbers.emplace(found, static_cast<int>(numbers.size())).first->second);
        last = static_cast<std::size_t>(it->position() + it->length());
    }
    return out + text.substr(last);
}

std::string SavedBytes(SVSPDocument& document) {
    return WithNumberedIdentifiers(SVSPXMLDocument(document).SaveToString());
}

// What a multi-page text shows of its pages: the paper, the page and print areas, the margins,
// the header and footer heights, and each page's label once it is laid out as pages.
std::string PageLayoutOf(SVMultiPageText& text) {
    std::string out = text.GetPaperName() + "|" + std::to_string(text.GetPageWidth()) + "x" +
                      std::to_string(text.GetPageHeight());
    const SVGenericRect<int> page = text.GetPageRect();
    out += "|" + std::to_string(page.x) + "," + std::to_string(page.y) + "," + std::to_string(page.width) + "," +
           std::to_string(page.height);
    out += "|" + std::to_string(text.GetTopMargin()) + "," + std::to_string(text.GetBottomMargin()) + "," +
           std::to_string(text.GetTopMarginExtent()) + "," + std::to_string(text.GetBottomMarginExtent());
    const std::pair<int, int> heights = text.GetHeaderFooterHeights();
    out += "|" + std::to_string(heights.first) + "," + std::to_string(heights.second);
    text.SetPageView();
    const int pages = text.CountPages(0);
    out += "|" + std::to_string(pages) + ":";
    for (int index = 0; index < pages; ++index)
        out += text.GetPageLabel(index, 0) + " ";
    return out;
}

// Every paragraph of a text: its characters, its format field by field, its sheet and its
// characters' font.
std::vector<std::string> ParagraphsOf(const SVGalleyText& text) {
    std::vector<std::string> paragraphs;
    const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    for (std::size_t start = 0; start <= all.size();) {
        const std::size_t found = all.find('\r', start);
        const std::size_t end = found == std::string::npos ? all.size() : found;
        const SVRangeSpec range(static_cast<int>(start), static_cast<int>(end));
        const SVFontDesc font = text.GetFontDesc(range);
        paragraphs.push_back(all.substr(start, end - start) + "|" +
                             save_roads::DescFields(text.GetParagraphDesc(range)) + "|" +
                             save_roads::SheetFields(text.GetStyleSheetID(SVRangeSpec(static_cast<int>(start)))) +
                             "|" + font.GetName() + "," + std::to_string(font.GetSize()) + "," +
                             std::to_string(font.GetStyle()));
        start = end + 1;
    }
    for (std::string& paragraph : paragraphs)
        paragraph = WithNumberedIdentifiers(paragraph);
    return paragraphs;
}

// The paragraph styles the text's engine holds, by number (the elements' own run from 1).
std::vector<int> ParagraphStylesOf(const SVGalleyText& text) {
    std::vector<int> held;
    for (int id = 0; id <= 64; ++id)
        if (text.HasParagraphStyle(SVStyleSheetID(id)))
            held.push_back(id);
    return held;
}

// The two documents hold the same: elements, macros, the script text's paragraphs, styles and
// pages, the title page's, and the save's bytes.
void ExpectSameDocuments(SVSPDocument& made, SVSPDocument& loaded) {
    SVSPText& madeText = *made.GetScriptText();
    SVSPText& loadedText = *loaded.GetScriptText();
    const SVElementList& madeElements = made.GetScript()->GetElementList();
    const SVElementList& loadedElements = loaded.GetScript()->GetElementList();
    ASSERT_EQ(madeElements.GetCount(), loadedElements.GetCount());
    for (int i = 0; i < madeElements.GetCount(); ++i)
        EXPECT_TRUE(*madeElements.GetElement(i) == *loadedElements.GetElement(i)) << madeElements.GetElement(i)->GetName();
    EXPECT_TRUE(madeText.GetMacros() == loadedText.GetMacros());
    EXPECT_EQ(ParagraphStylesOf(madeText), ParagraphStylesOf(loadedText));
    EXPECT_EQ(ParagraphsOf(madeText), ParagraphsOf(loadedText));
    EXPECT_EQ(ParagraphsOf(made.GetTitlePage()), ParagraphsOf(loaded.GetTitlePage()));
    EXPECT_EQ(SavedBytes(made), SavedBytes(loaded));
    EXPECT_EQ(PageLayoutOf(madeText), PageLayoutOf(loadedText));
    EXPECT_EQ(PageLayoutOf(made.GetTitlePage()), PageLayoutOf(loaded.GetTitlePage()));
    // Laid out as pages, they still write the same.
    EXPECT_EQ(SavedBytes(made), SavedBytes(loaded));
}

// Both start from the platform's print paper: a text of an earlier test may have set the
// process-wide paper, and a new document's header and footer are indented for the paper it starts on.
class SVSPDocumentForLoadingTest : public GalleyEngineFixture {};

TEST_F(SVSPDocumentForLoadingTest, MadeAloneItHoldsWhatANewDocumentHolds) {
    MadeDocument untitled(false);
    MadeDocument forLoading(true);
    EXPECT_EQ(untitled.Document().GetScript()->GetElementList().GetCount(), 17);
    EXPECT_TRUE(untitled.Document().GetScriptText()->GetMacros() == SVSPDocument::DefaultMacros());
    ExpectSameDocuments(untitled.Document(), forLoading.Document());
}

TEST_F(SVSPDocumentForLoadingTest, AFileReadIntoItGivesTheDocumentANewDocumentReadsItInto) {
    const std::string sources = sv::buildtree::SourceResources();
    const std::vector<std::string> files = {
        sources + "/Samples/Sample Script.svx",
        sources + "/Data/Templates/Script/Screenplay.svxt",
        sources + "/Data/Tutorial/The Library Key - Outline.svxt",
        sources + "/Data/Tutorial/The Library Key - Script.svxt",
        sources + "/Data/Tutorial/The Library Key - Shooting Script.svxt",
        DocumentFixturePath("script-v6-settings.svx"),
        DocumentFixturePath("script-v6-styled.svx"),
        DocumentFixturePath("script-v5.svx"),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string bytes = ReadDocumentBytes(file);
        ASSERT_FALSE(bytes.empty());
        MadeDocument untitled(false);
        MadeDocument forLoading(true);
        for (MadeDocument* made : {&untitled, &forLoading}) {
            const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
            ASSERT_NE(xml, nullptr);
            ASSERT_EQ(xml->GetDocumentType(), "Script");
            made->Document().LoadXMLDocument(*xml, "read");
        }
        EXPECT_EQ(untitled.Document().IsModified(), forLoading.Document().IsModified());
        ExpectSameDocuments(untitled.Document(), forLoading.Document());
    }
}

} // namespace
