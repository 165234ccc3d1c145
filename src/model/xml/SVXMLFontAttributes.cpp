/*
 * Moves character formatting between font objects and the attributes of the tree's current
 * element. Writing works by difference: a field goes out when the description defines it and the
 * reference, if there is one, does not already hold the same value. Reading runs through one
 * template for both plain specs and descriptors, and a missing attribute leaves the target's field
 * as it was, which is what makes the left-out fields work. The "FontSpec" functions add the step
 * into the child element around this, and SVXMLApplyFontDesc lays a descriptor over a spec without
 * touching the tree.
 */
#include "model/xml/SVXMLFontAttributes.h"

#include "core/text/formats/SVFontDesc.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLAttributeList.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLPageColors.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/SVXMLNewNode.h"

#include <string>
#include <type_traits>

namespace {

// Attribute names as static strings: the reader looks each one up once per run.
constexpr std::string_view kFontAttr = "Font";
constexpr std::string_view kSizeAttr = "Size";
constexpr std::string_view kStyleAttr = "Style";
constexpr std::string_view kColorAttr = "Color";
constexpr std::string_view kBackgroundAttr = "Background";
constexpr std::string_view kRevisionAttr = "RevisionID";
constexpr std::string_view kAdornmentAttr = "AdornmentStyle";
constexpr std::string_view kTagAttr = "TagNumber";

// Zero stands for no tag, even where the field is marked valid; the reader refuses 0 in the same
// way.
bool TagDefined(const SVFontDesc& desc) { return desc.IsTagNumberValid() && desc.GetTagNumber() != 0; }

// The colour of colour text when it is a usable colour; the invalid colour (channels of -1) and
// text of the wrong form count as absent.
bool ReadFontColor(std::string_view text, SVColor& color) {
    if (text.empty() || !SVXMLIsColorString(text))
        return false;
    // The text has passed the form check, so the black that SVXMLStringToColor gives for malformed
    // text cannot come out here and be taken for a stated colour.
    color = SVXMLStringToColor(text);
    return color.IsValid();
}

// The attributes into the target; `Target` is SVFontSpec for a target that may be a descriptor.
template <class Target>
void ReadFontAttributes(Target& target, SVXMLAttributeList& attributes) {
    // Most runs carry no attribute at all: nothing to look up.
    if (attributes.IsEmpty())
        return;
    const std::string_view font = attributes.Get(kFontAttr);
    if (!font.empty())
        target.SetName(std::string(font));
    const std::string_view size = attributes.Get(kSizeAttr);
    if (!size.empty()) {
        // A size must be positive: "12pt" reads as 12, while "0", "-3" and "abc" leave the
        // target's size alone.
        const std::int32_t points = SVXMLReadIntOr(size, -1);
        if (points > 0)
            target.SetSize(points);
    }
    // Presence is tested apart from content because an empty "Style" has a meaning: it states that
    // no style is set. A missing one says nothing about style.
    if (attributes.Has(kStyleAttr)) {
        const std::string_view words = attributes.Get(kStyleAttr);
        const std::uint64_t style = SVXMLStringToStyle(words);
        // Zero bits from text that is not empty means that no word was known, so "Foo" changes
        // nothing, while "Foo+Bold" sets 0x1.
        if (words.empty() || style != 0) {
            target.SetStyle(style);
            // Every style bit counts as stated, the cleared ones too.
            if constexpr (std::is_same_v<Target, SVFontDesc>) {
                target.SetValidStyles(SVFontDesc::kAllStyles);
            } else if (auto* desc = dynamic_cast<SVFontDesc*>(&target)) {
                // A plain spec has no record of which styles are defined, so this step applies
                // only when the target turns out to be a descriptor.
                desc->SetValidStyles(SVFontDesc::kAllStyles);
            }
        }
    }
    // Shared by both reads below. A refused read may leave an invalid colour in it, so its value
    // counts only when ReadFontColor answers true.
    SVColor color;
    if (ReadFontColor(attributes.Get(kColorAttr), color))
        target.SetTextColor(color);
    if (ReadFontColor(attributes.Get(kBackgroundAttr), color))
        target.SetBackgroundColor(color);
    const std::string_view revision = attributes.Get(kRevisionAttr);
    if (!revision.empty()) {
        const std::int32_t value = SVXMLReadIntOr(revision, -1);
        // Zero is a valid value here, unlike for the size and the tag; -1 is what unreadable text
        // gives.
        if (value >= 0)
            target.SetCustomStyle(value);
    }
    const std::string_view adornment = attributes.Get(kAdornmentAttr);
    if (!adornment.empty())
        target.SetAdornmentStyle(SVXMLReadIntOr(adornment, -1));
    const std::string_view tag = attributes.Get(kTagAttr);
    if (!tag.empty()) {
        // Tag numbers are 16 bits: a larger one must not wrap onto a live number.
        const std::int32_t value = SVXMLReadIntOr(tag, -1);
        // Cut to 16 bits, 65537 would become tag 1. The lower bound refuses 0 as well as the -1 of
        // unreadable text.
        if (value > 0 && value <= 65535)
            target.SetTagNumber(value);
    }
}

} // namespace

// Each test has the same shape: defined here, and either no reference, a reference that leaves the
// field undefined, or a different value. Whoever reads the result must start from the same
// reference, since equal fields are not in the text.
void SVXMLFontAttributes::Write(const SVFontDesc& desc, const SVFontDesc* reference, bool writeTextColor,
                                bool writeBackground) {
    const SVFontDesc* ref = reference;
    // A font without a name names no font: the reader passes "Font" over when it is empty.
    if (desc.IsFontValid() && !desc.GetName().empty() &&
        (!ref || !ref->IsFontValid() || ref->GetName() != desc.GetName()))
        mXML.SetAttribute(kFontAttr, std::string_view(desc.GetName()));
    if (desc.IsSizeValid() && (!ref || !ref->IsSizeValid() || ref->GetSize() != desc.GetSize()))
        mXML.SetAttribute(kSizeAttr, desc.GetSize());
    // A style of 0 over a bold reference is written as an empty "Style", which the reader takes as
    // clearing the styles. Leaving it out would keep the bold.
    if (desc.GetValidStyles() != 0 && (!ref || ref->GetValidStyles() == 0 || ref->GetStyle() != desc.GetStyle()))
        mXML.SetAttribute(kStyleAttr, std::string_view(SVXMLStyleToString(desc.GetStyle())));
    if (writeTextColor && desc.IsTextColorValid() &&
        (!ref || !ref->IsTextColorValid() || !(ref->GetTextColor() == desc.GetTextColor())))
        mXML.SetAttribute(kColorAttr, std::string_view(SVXMLColorToString(desc.GetTextColor())));
    if (writeBackground && desc.IsBackgroundColorValid() &&
        (!ref || !ref->IsBackgroundColorValid() || !(ref->GetBackgroundColor() == desc.GetBackgroundColor())))
        mXML.SetAttribute(kBackgroundAttr, std::string_view(SVXMLColorToString(desc.GetBackgroundColor())));
    if (desc.IsCustomStyleValid() &&
        (!ref || !ref->IsCustomStyleValid() || ref->GetCustomStyle() != desc.GetCustomStyle()))
        mXML.SetAttribute(kRevisionAttr, desc.GetCustomStyle());
    if (desc.IsAdornmentStyleValid() &&
        (!ref || !ref->IsAdornmentStyleValid() || ref->GetAdornmentStyle() != desc.GetAdornmentStyle()))
        mXML.SetAttribute(kAdornmentAttr, desc.GetAdornmentStyle());
    if (TagDefined(desc) && (!ref || !TagDefined(*ref) || ref->GetTagNumber() != desc.GetTagNumber()))
        mXML.SetAttribute(kTagAttr, desc.GetTagNumber());
}

void SVXMLFontAttributes::Read(SVFontSpec& target) {
    SVXMLAttributeList attributes(mXML);
    Read(target, attributes);
}

void SVXMLFontAttributes::Read(SVFontSpec& target, SVXMLAttributeList& attributes) {
    ReadFontAttributes(target, attributes);
}

// The target's type is known at compile time here, so the template needs no dynamic_cast to reach
// the descriptor's own setter.
void SVXMLFontAttributes::Read(SVFontDesc& target, SVXMLAttributeList& attributes) {
    ReadFontAttributes(target, attributes);
}

void SVXMLReadFontSpec(SVXML& xml, SVFontDesc& target) {
    SVXMLReadNode node(xml, "FontSpec");
    // Without the child the target stays untouched. This call takes the SVFontSpec overload, where
    // the dynamic_cast still finds the descriptor.
    if (node.Exists())
        SVXMLFontAttributes(xml).Read(target);
}

void SVXMLWriteFontSpec(SVXML& xml, const SVFontSpec& spec) {
    SVXMLNewNode node(xml, "FontSpec");
    const SVFontDesc desc(spec);
    // A reader leaves a missing colour as it was, so its target must already hold the page colours
    // for these to come back.
    const bool writeTextColor = !(spec.GetTextColor() == SVXMLPageColors::GetForeground());
    const bool writeBackground = !(spec.GetBackgroundColor() == SVXMLPageColors::GetBackground());
    SVXMLFontAttributes(xml).Write(desc, nullptr, writeTextColor, writeBackground);
}

void SVXMLWriteFontSpecWithColors(SVXML& xml, const SVFontSpec& spec) {
    SVXMLNewNode node(xml, "FontSpec");
    SVXMLFontAttributes(xml).Write(SVFontDesc(spec), nullptr, true, true);
}

void SVXMLApplyFontDesc(SVFontSpec& target, const SVFontDesc& desc) {
    if (desc.IsFontValid())
        target.SetName(desc.GetName());
    if (desc.IsSizeValid())
        target.SetSize(desc.GetSize());
    if (desc.GetValidStyles() != 0)
        target.SetStyle(desc.GetStyle() & desc.GetValidStyles());
    if (desc.IsTextColorValid())
        target.SetTextColor(desc.GetTextColor());
    if (desc.IsBackgroundColorValid())
        target.SetBackgroundColor(desc.GetBackgroundColor());
    if (desc.IsCustomStyleValid())
        target.SetCustomStyle(desc.GetCustomStyle());
    if (desc.IsAdornmentStyleValid())
        target.SetAdornmentStyle(desc.GetAdornmentStyle());
    // Unlike in TagDefined, a valid tag of 0 passes here and reaches the setter.
    if (desc.IsTagNumberValid())
        target.SetTagNumber(desc.GetTagNumber());
}
