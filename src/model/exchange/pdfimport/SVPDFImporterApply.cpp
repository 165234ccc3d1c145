#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/pdfimport/SVPDFImporterHelper.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/scripttext/SVSPText.h"

namespace {

constexpr int kHeaderTabStop = 90;  // 1.25 inches
constexpr int kRightTabStop = 521;  // 7.25 inches less a point
constexpr char kPageNumberLabel[] = "Page #";

void Append(SVGalleyText& text, const std::string& string) {
    if (!string.empty())
        text.InsertText(string, SVRangeSpec(text.GetTextSize()), false, false);
}

void AppendPageNumber(SVGalleyText& text) {
    text.SetSelection(SVRangeSpec(text.GetTextSize()), false);
    text.InsertEmbeddedRefAtSelection(SVEmbeddedHeaderObject(kPageNumberLabel, SVEmbeddedHeaderObject::kPageNumber));
    text.SetSelection(SVRangeSpec(text.GetTextSize()), false);
}

// Empties the band's copy: no text, no tab stops.
void Empty(SVGalleyText& text) {
    text.SetText(std::string(), SVRangeSpec(0, text.GetTextSize()), false, false);
    const SVRangeSpec all(0, text.GetTextSize());
    for (const SVTabStop& stop : text.GetTabStops(all))
        text.SetTabStop(SVTabStop(stop.GetPosition(), 0, true), all);
}

// The text before the placeholder, a page-number field, the text after it, and a right tab stop.
void AppendAroundPlaceholder(SVGalleyText& text, const std::string& band, std::size_t at) {
    Append(text, band.substr(0, at));
    AppendPageNumber(text);
    Append(text, band.substr(at + std::string_view(SVPDFImporterHelper::kPageNumberPlaceholder).size()));
    text.SetTabStop(SVTabStop(kRightTabStop, SVTabStop::kRight, true), SVRangeSpec(0, text.GetTextSize()));
}

SVHeaderMgr* HeadersOf(SVSPDocument& script) {
    const std::shared_ptr<SVSPText> text = script.GetScriptText();
    return text ? &text->GetHeaderMgr() : nullptr;
}

} // namespace

void SVPDFImporterHelper::ApplyHeader(SVSPDocument& script, const std::string& header) {
    SVHeaderMgr* headers = HeadersOf(script);
    if (!headers)
        return;
    SVGalleyText& text = headers->GetHeaderTextCopy();
    Empty(text);
    text.SetTabStop(SVTabStop(kHeaderTabStop, SVTabStop::kLeft, true), SVRangeSpec(0, 0));
    const std::size_t at = header.find(kPageNumberPlaceholder);
    const std::size_t after = at == std::string::npos ? 0 : header.size() - at - std::string_view(kPageNumberPlaceholder).size();
    if (at != std::string::npos && after != 1) {
        AppendAroundPlaceholder(text, header, at);
    } else {
        Append(text, header.substr(0, at));
        text.SetTabStop(SVTabStop(kRightTabStop, SVTabStop::kRight, true), SVRangeSpec(0, text.GetTextSize()));
        Append(text, "\t");
        AppendPageNumber(text);
        Append(text, ".");
    }
    headers->SetHeaderText(text);
}

void SVPDFImporterHelper::ApplyFooter(SVSPDocument& script, const std::string& footer) {
    SVHeaderMgr* headers = HeadersOf(script);
    if (!headers)
        return;
    SVGalleyText& text = headers->GetFooterTextCopy();
    Empty(text);
    const std::size_t at = footer.find(kPageNumberPlaceholder);
    if (at != std::string::npos)
        AppendAroundPlaceholder(text, footer, at);
    else
        Append(text, footer);
    headers->SetFooterText(text);
    headers->SetFooterVisible(true);
}

void SVPDFImporterHelper::ApplyTitlePage(SVSPDocument& script, const std::vector<SVTitlePageLine>& titlePage) {
    SVSPDocument::FillTitlePage(script.GetTitlePage(), titlePage, true);
}
