#include "model/exchange/pdfimport/SVPDFImporterHelper.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SVPDFImporterApplyTest : public GalleyEngineFixture {
protected:
    SVSPDocument document;
    SVHeaderMgr& Headers() { return document.GetScriptText()->GetHeaderMgr(); }
};

// The band's text with the page-number field shown as "#", and the stops of its tab.
struct Band {
    std::string text;
    std::vector<std::pair<int, int>> stops;
};

Band Read(const SVGalleyText& text) {
    Band band;
    std::string plain = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    int offset = 0;
    const SVEmbeddedRef field = text.FindEmbeddedRef(offset, kEmbeddedHeaderField);
    if (field.GetRecord()) {
        EXPECT_EQ(SVEmbeddedHeaderObject(field.GetRecord()).GetFieldType(), SVEmbeddedHeaderObject::kPageNumber);
    }
    // The field reads as "[]".
    if (const std::size_t at = plain.find("[]"); at != std::string::npos)
        plain.replace(at, 2, "#");
    band.text = plain;
    for (const SVTabStop& stop : text.GetTabStops(SVRangeSpec(0, text.GetTextSize())))
        band.stops.emplace_back(stop.GetPosition(), stop.GetKind());
    return band;
}

// The header's page number becomes a live field: after a tab to the right stop when only the
// full stop follows it, in its place otherwise; a header without it gets one at the right.
TEST_F(SVPDFImporterApplyTest, HeadersAndFootersGetAPageNumberField) {
    struct Case {
        const char* band;
        bool footer;
        const char* text;
        std::vector<std::pair<int, int>> stops;
    };
    const std::vector<std::pair<int, int>> both = {{90, SVTabStop::kLeft}, {521, SVTabStop::kRight}};
    const Case cases[] = {
        {"Rev. 4 InsertEmbeddedPageNumber.", false, "Rev. 4 \t#.", both},
        {"Rev. 4", false, "Rev. 4\t#.", both},
        {"Page InsertEmbeddedPageNumber of the draft", false, "Page # of the draft", both},
        {"InsertEmbeddedPageNumber", false, "#", both},
        {"Draft InsertEmbeddedPageNumber", true, "Draft #", {{521, SVTabStop::kRight}}},
        {"Blue Draft", true, "Blue Draft", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        if (c.footer)
            SVPDFImporterHelper::ApplyFooter(document, c.band);
        else
            SVPDFImporterHelper::ApplyHeader(document, c.band);
        const Band band = Read(c.footer ? Headers().GetFooterTextRef() : Headers().GetHeaderTextRef());
        EXPECT_EQ(band.text, c.text);
        EXPECT_EQ(band.stops, c.stops);
        if (c.footer) {
            EXPECT_TRUE(Headers().IsFooterVisible());
        }
    }
}

// The title page holds each line in its paragraph with its alignment; a right line on the line
// of a left one shares its paragraph; the first line is underlined.
TEST_F(SVPDFImporterApplyTest, TitlePageLinesFillTheTitlePage) {
    const std::vector<SVTitlePageLine> lines = {
        {2, 12, 1, "THE LONG NIGHT"}, {4, 12, 1, "by"}, {6, 12, 0, "Agent Name"}, {6, 12, 2, "\tDraft 2"}, {5, 12, 0, "Late"}};
    SVPDFImporterHelper::ApplyTitlePage(document, lines);
    SVRTText& page = document.GetTitlePage();
    const std::string text = page.GetText(SVRangeSpec(0, page.GetTextSize()), 0, 0, 0, 0);
    EXPECT_EQ(text, "\r\rTHE LONG NIGHT\r\rby\r\rAgent Name\tDraft 2\rLate");
    const int title = static_cast<int>(text.find("THE"));
    const int agent = static_cast<int>(text.find("Agent"));
    EXPECT_EQ(page.GetParagraphDesc(SVRangeSpec(title)).GetAlignment(), 1);
    EXPECT_EQ(page.GetParagraphDesc(SVRangeSpec(agent)).GetAlignment(), 0);
    ASSERT_EQ(page.GetTabStops(SVRangeSpec(agent, agent + 5)).size(), 1u);
    EXPECT_EQ(page.GetTabStops(SVRangeSpec(agent, agent + 5))[0].GetPosition(), 521);
    EXPECT_NE(page.GetFontDesc(SVRangeSpec(title, title + 1)).GetStyle() & SVFontSpec::kUnderline, 0u);
    EXPECT_EQ(page.GetFontDesc(SVRangeSpec(agent, agent + 1)).GetStyle() & SVFontSpec::kUnderline, 0u);
    EXPECT_EQ(page.GetFontDesc(SVRangeSpec(agent, agent + 1)).GetSize(), 12);
    EXPECT_TRUE(page.GetHeaderMgr().IsHeaderVisible());
}

} // namespace
