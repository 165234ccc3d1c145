#include "model/xml/nodes/SVXMLTitlePageNode.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/nodes/SVXMLHeaderAndFooterNode.h"
#include "model/xml/nodes/SVXMLTextStateNode.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kTitlePageFontSize = 12;

// Paragraphs written without a text run before the title page's first text were read with no
// font of their own: their marks take the script font, and the paragraphs are lines of its
// size, as on a title page made from its lines.
void GiveLeadingEmptyParagraphsTheScriptFont(SVGalleyText& text) {
    const std::string plain = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    const int marks = static_cast<int>(std::min(plain.find_first_not_of('\r'), plain.size()));
    int end = 0;
    while (end < marks && text.GetFontSpec(SVRangeSpec(end, end + 1)).GetName().empty())
        ++end;
    if (end == 0)
        return;
    SVFontDesc font;
    font.SetName(SVFontSpec::kScriptFontName);
    font.SetSize(kTitlePageFontSize);
    text.SetFontDesc(font, SVRangeSpec(0, end), false);
}

} // namespace

void SVXMLTitlePageNode::Read() {
    const SVXMLReadNode node(mXML, "TitlePage");
    if (!node.Exists())
        return;
    SVXMLHeaderAndFooterNode(mXML, mTitlePage.GetHeaderMgr()).Read();
    SVXMLText content(mXML, mTitlePage, nullptr);
    content.ReadChild("Content");
    GiveLeadingEmptyParagraphsTheScriptFont(mTitlePage);
    mIDsAssigned = content.mIDsAssigned;
    SVXMLTextStateNode(mXML, mTitlePage).Read();
}

void SVXMLTitlePageNode::Write() {
    const SVXMLNewNode node(mXML, "TitlePage");
    SVXMLHeaderAndFooterNode(mXML, mTitlePage.GetHeaderMgr()).Write();
    SVXMLText(mXML, mTitlePage, nullptr).Write("Content", {});
    SVXMLTextStateNode(mXML, mTitlePage).Write();
}
