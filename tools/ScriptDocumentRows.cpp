/*
 * Fills a script document from plain rows and reads back its XML text, paragraph starts and page
 * labels. A text is set as a whole, with its paragraphs joined by carriage returns, and is then
 * formatted paragraph by paragraph, the end of one serving as the start of the next. Paragraph
 * styles come from the document's own element list. The engine is started only once the fonts are
 * loaded, and it is shut down before fontconfig.
 */
#include "ScriptDocumentRows.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <stdexcept>

namespace {

// 1.5 and 7.5 inches from the paper's left edge, in points.
constexpr std::int32_t kTitleLeft = 108;
// The two edges leave a line of 432 points, which is six inches.
constexpr std::int32_t kTitleRight = 540;

// The return stands between lines and not after the last: "A" and "B" give "A\rB". An empty line
// stays as an empty paragraph, and an empty list gives an empty string.
std::string JoinedParagraphs(const std::vector<std::string>& lines) {
    std::string all;
    for (std::size_t i = 0; i < lines.size(); ++i)
        all += (i ? "\r" : "") + lines[i];
    return all;
}

} // namespace

bool script_rows::StartEngine(const std::string& resources) {
    const std::string fonts = resources + "/fonts/scrivora-fonts.conf";
    FcConfig* config = FcConfigCreate();
    // The chain stops at the first failure, so a configuration becomes the current one only after
    // its file was read and its fonts were built.
    const bool loaded = config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(fonts.c_str()), FcTrue) &&
                        FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    // The reference from FcConfigCreate is given up whether or not the chain succeeded; there is
    // none when the creation itself failed.
    if (config)
        FcConfigDestroy(config);
    // On false the engine has not been started, so the caller has nothing to stop.
    if (loaded)
        GalleyEngineStartUp();
    return loaded;
}

void script_rows::StopEngine() {
    // The engine goes first, because FcFini frees fontconfig's data.
    GalleyEngineShutDown();
    FcFini();
}

void script_rows::FillScript(SVSPDocument& document, const std::vector<ScriptDocumentRow>& rows) {
    SVSPText& text = *document.GetScriptText();
    const SVElementList& elements = document.GetScript()->GetElementList();
    std::vector<std::string> lines;
    std::vector<SVStyleSheetID> styles;
    // All rows are looked up before the text is touched. An unknown element, or one without a
    // paragraph format, therefore throws with the document unchanged and no update left open.
    for (const ScriptDocumentRow& row : rows) {
        const SVElement* element = elements.FindElement(row.element);
        if (!element || !element->GetParagraphSpec())
            throw std::invalid_argument("the script has no element of type " + std::to_string(row.element));
        lines.push_back(row.text);
        styles.push_back(element->GetParagraphSpec()->GetStyleSheetID());
    }
    text.SetPageView();
    text.ApplyElements(elements);
    // Laid out once, when every paragraph has its element.
    text.BeginUpdate();
    text.SetText(JoinedParagraphs(lines), SVRangeSpec(0, text.GetTextSize()), false, false);
    int start = 0;
    // Style and paragraph are matched by order alone. For rows "AB" and "C" the text is "AB\rC":
    // the first style covers the paragraph from 0, and the second starts where that one ends. A
    // row must not contain a carriage return itself, as the extra paragraph would shift the styles
    // after it.
    for (const SVStyleSheetID& style : styles) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
        text.SetStyleSheetID(style, SVRangeSpec(paragraph.start, paragraph.end));
        start = paragraph.end;
    }
    text.EndUpdate(0);
    text.SetSelection(SVRangeSpec(0, 0), false);
}

void script_rows::SetElement(SVSPDocument& document, SVElement::ClassType element, int start, int end) {
    // As in FillScript, the element must exist and have a paragraph format, because its style
    // sheet id is what the text receives.
    const SVElement* found = document.GetScript()->GetElementList().FindElement(element);
    if (!found || !found->GetParagraphSpec())
        throw std::invalid_argument("the script has no element of type " + std::to_string(element));
    document.GetScriptText()->SetStyleSheetID(found->GetParagraphSpec()->GetStyleSheetID(), SVRangeSpec(start, end));
}

void script_rows::FillTitlePage(SVSPDocument& document, const std::vector<std::string>& lines,
                                std::size_t centeredFrom, std::size_t centeredTo) {
    SVRTText& page = document.GetTitlePage();
    page.SetPageView();
    page.SetText(JoinedParagraphs(lines), SVRangeSpec(0, page.GetTextSize()), false, false);
    int start = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&page, start, 0);
        // Within the margins of the script's own action lines.
        page.SetParagraphDesc(SVParagraphDesc::OnlyIndents(0, kTitleLeft, kTitleRight),
                              SVRangeSpec(paragraph.start, paragraph.end));
        // The range is half open and counts from 0: from 1 to 3 centres the second and third
        // lines, and equal values centre none. The alignment is set on top of the indents, and
        // each description carries only its own attribute, so the order loses nothing.
        if (i >= centeredFrom && i < centeredTo)
            page.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(SVParagraphSpec::kAlignCenter),
                                  SVRangeSpec(paragraph.start, paragraph.end));
        start = paragraph.end;
    }
    // In the script's font: a new title page names none.
    page.SetFontDesc(SVFontDesc::OnlyName(document.GetScript()->GetElementList().GetGeneralElement()->GetFontSpec().GetName()),
                     SVRangeSpec(0, page.GetTextSize()), false);
    page.SetSelection(SVRangeSpec(0, 0), false);
}

std::vector<int> script_rows::ParagraphStarts(SVSPDocument& document) {
    SVSPText& text = *document.GetScriptText();
    std::vector<int> starts;
    // The first start is stored before any check, so the result has at least one entry, even for
    // an empty text.
    for (int start = 0;;) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(&text, start, 0);
        starts.push_back(paragraph.start);
        // The text size marks the last paragraph. The comparison with the start ends the loop when
        // a paragraph has no length, since the position would not move on. For "AB\rC", of size 4,
        // the second paragraph reaches 4 and the loop stops.
        if (paragraph.end <= start || paragraph.end >= text.GetTextSize())
            break;
        start = paragraph.end;
    }
    return starts;
}

int script_rows::NumberScenes(SVSPDocument& document) {
    SVSPText& text = *document.GetScriptText();
    SVScript& script = *document.GetScript();
    const SVElement* heading = script.GetElementList().GetSceneHeadingElement();
    // Without a heading element there is nothing to number, and the text is left as it is.
    if (!heading)
        return 0;
    SVParDataInfo::NumberParagraphs(*text.GetScriptParagraphDataMgr(), *heading, false, "1", 0, 0, nullptr);
    int scenes = 0;
    // The scenes are counted by the element at each paragraph's start, separately from the
    // numbering, so the answer is the number of heading paragraphs and not the last scene number
    // given.
    for (const int start : ParagraphStarts(document))
        scenes += script.GetElementTypeAt(SVRangeSpec(start)) == SVElement::kSceneHeading ? 1 : 0;
    return scenes;
}

std::string script_rows::DocumentText(SVSPDocument& document) {
    const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateForDocument(document);
    if (!xml)
        throw std::runtime_error("the script document has no XML form");
    return xml->SaveToString();
}

void script_rows::ReadDocumentText(SVSPDocument& document, const std::string& text, const std::string& name) {
    const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(text);
    // A null result is caught before its type is read, and a document of another type is refused
    // before anything is loaded into this one.
    if (!xml || xml->GetDocumentType() != "Script")
        throw std::runtime_error("the text is not a script document");
    document.LoadXMLDocument(*xml, name);
}

std::vector<std::string> script_rows::PageLabels(SVSPDocument& document) {
    SVSPText& text = *document.GetScriptText();
    // Set before counting, so that the count and the labels come from the same page layout. The
    // labels are in page order, with the first page at index 0.
    text.SetPageView();
    std::vector<std::string> labels;
    const int pages = text.CountPages(0);
    for (int page = 0; page < pages; ++page)
        labels.push_back(text.GetPageLabel(page, 0));
    return labels;
}
