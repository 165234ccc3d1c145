#include "model/xml/SVXMLParagraphAttributes.h"

#include "core/text/formats/SVParagraphDesc.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLAttributeList.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNumbers.h"

#include <array>
#include <string_view>

namespace {

struct ParagraphWord {
    std::string_view word;
    std::int32_t value;
};

constexpr std::array<ParagraphWord, 6> kAlignmentWords = {{
    {"Left", 0}, {"Center", 1}, {"Right", 2}, {"Full", 3}, {"ForceLeft", 4}, {"ForceRight", 5},
}};
constexpr std::array<ParagraphWord, 4> kSpacingWords = {{
    {"1", 0}, {"1.5", 0x18000}, {"2", 0x20000}, {"3", 0x30000},
}};
constexpr std::array<ParagraphWord, 4> kLeadingWords = {{
    {"Very Tight", -2}, {"Tight", -1}, {"Regular", 0}, {"Loose", 1},
}};

template <std::size_t N>
std::string_view WordOfValue(const std::array<ParagraphWord, N>& words, std::int32_t value) {
    for (const ParagraphWord& entry : words)
        if (entry.value == value)
            return entry.word;
    return {};
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

void SVXMLParagraphAttributes::Write(const SVParagraphDesc& desc) {
    if (!mTypeName.empty())
        mXML.SetAttribute("Type", std::string_view(mTypeName));
    if (desc.IsAlignmentValid()) {
        const std::string_view word = WordOfValue(kAlignmentWords, desc.GetAlignment());
        if (!word.empty())
            mXML.SetAttribute("Alignment", word);
    }
    if (desc.IsSpacingValid()) {
        const std::string_view word = WordOfValue(kSpacingWords, desc.GetSpacing());
        if (!word.empty())
            mXML.SetAttribute("Spacing", word);
    }
    if (desc.IsSpaceBeforeValid())
        mXML.SetAttribute("SpaceBefore", desc.GetSpaceBefore());
    if (desc.IsLeadingValid()) {
        const std::string_view word = WordOfValue(kLeadingWords, desc.GetLeading());
        if (!word.empty())
            mXML.SetAttribute("Leading", word);
    }
    if (desc.IsLeftIndentValid())
        mXML.SetAttribute("LeftIndent", std::string_view(SVXMLFormatFixed(2, desc.GetLeftIndent() / 72.0)));
    if (desc.IsRightIndentValid())
        mXML.SetAttribute("RightIndent", std::string_view(SVXMLFormatFixed(2, desc.GetRightIndent() / 72.0)));
    if (desc.IsFirstIndentValid())
        mXML.SetAttribute("FirstIndent", std::string_view(SVXMLFormatFixed(2, desc.GetFirstIndent() / 72.0)));
    if (desc.IsPageBreakValid())
        mXML.SetAttribute("StartsNewPage", std::string_view(SVXMLBoolToString(desc.GetNewPage())));
    if (!mTypeName.empty())
        return;
    if (desc.IsOutlineLevelValid())
        mXML.SetAttribute("OutlineLevel", desc.GetOutlineLevel());
    if (desc.IsCanHideValid() && desc.GetCanHide())
        mXML.SetAttribute("CanHide", std::string_view("Yes"));
}

void SVXMLParagraphAttributes::Read(SVParagraphDesc& desc) {
    SVXMLAttributeList attributes(mXML);
    Read(desc, attributes);
}

void SVXMLParagraphAttributes::Read(SVParagraphDesc& desc, SVXMLAttributeList& attributes) {
    const std::string_view alignment = attributes.Get("Alignment");
    for (const ParagraphWord& entry : kAlignmentWords) {
        if (!alignment.empty() && EqualsIgnoringAsciiCase(alignment, entry.word)) {
            desc.SetAlignment(entry.value);
            break;
        }
    }
    const std::string_view spacing = attributes.Get("Spacing");
    for (const ParagraphWord& entry : kSpacingWords) {
        if (spacing == entry.word) {
            desc.SetSpacing(entry.value);
            break;
        }
    }
    const std::string_view spaceBefore = attributes.Get("SpaceBefore");
    if (!spaceBefore.empty()) {
        const std::int32_t points = SVXMLReadIntOr(spaceBefore, -1);
        if (points >= 0)
            desc.SetSpaceBefore(points);
    }
    const std::string_view leading = attributes.Get("Leading");
    for (const ParagraphWord& entry : kLeadingWords) {
        if (leading == entry.word) {
            desc.SetLeading(entry.value);
            break;
        }
    }
    if (const auto points = SVXMLReadLengthPoints(attributes.Get("LeftIndent")))
        desc.SetLeftIndent(*points);
    if (const auto points = SVXMLReadLengthPoints(attributes.Get("RightIndent")))
        desc.SetRightIndent(*points);
    if (const auto points = SVXMLReadLengthPoints(attributes.Get("FirstIndent")))
        desc.SetFirstIndent(*points);
    const std::string_view newPage = attributes.Get("StartsNewPage");
    if (!newPage.empty())
        desc.SetNewPage(SVXMLStringToBool(newPage, false));
    if (!mTypeName.empty())
        return;
    desc.SetOutlineLevel(attributes.Has("OutlineLevel") ? SVXMLReadIntOr(attributes.Get("OutlineLevel"), -1) : 1);
    desc.SetCanHide(attributes.Has("CanHide") ? SVXMLStringToBool(attributes.Get("CanHide"), false) : false);
}
