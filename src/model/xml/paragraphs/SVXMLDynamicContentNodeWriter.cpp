/*
 * Turns a run that holds a header field into a label element carrying the field's type and the
 * run's font, and leaves other kinds of embedded objects to the base class. The run's font is read
 * from the text when the writer is made, so writing the label later works from the writer's own
 * copies and does not go back to the text.
 */
#include "model/xml/paragraphs/SVXMLDynamicContentNodeWriter.h"

#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFontAttributes.h"

namespace {

// "DynamicLabel": the field's type and the run's font; the text colour only when it is not
// black, the background only when it is none of white, black and no colour.
class SVXMLEmbeddedHeaderObjectNodeWriter : public SVXMLNodeWriter {
public:
    SVXMLEmbeddedHeaderObjectNodeWriter(SVXML& xml, SVEmbeddedHeaderObject object, const SVFontSpec& font)
        : SVXMLNodeWriter(xml, "DynamicLabel"), mObject(std::move(object)), mFont(font) {}

    void Write() override {
        SVXML& xml = GetXML();
        xml.SetAttribute("Type", mObject.GetLabel());
        const SVColor& background = mFont.GetBackgroundColor();
        const bool writeBackground =
            !(background == SVColor::White() || background == SVColor::Black() || background == SVColor::NoColor());
        SVXMLFontAttributes(xml).Write(SVFontDesc(mFont), nullptr, !(mFont.GetTextColor() == SVColor::Black()),
                                       writeBackground);
    }

private:
    // Held by value, as is the font: CreateEmbeddedWriter builds both as locals that are gone
    // before Write is called.
    SVEmbeddedHeaderObject mObject;
    SVFontSpec mFont;
};

} // namespace

// The match is exact, so "header" or an empty name gives false.
bool SVXMLDynamicContentNodeWriter::IsDynamicContentHolder(std::string_view holderName) {
    return holderName == "Header" || holderName == "Footer" || holderName == "DynamicContent";
}

std::unique_ptr<SVXMLNodeWriter> SVXMLDynamicContentNodeWriter::CreateEmbeddedWriter(const SVGenericRange<int>& run,
                                                                                     int kind,
                                                                                     memory_ref embedRecord) {
    if (kind != kEmbeddedHeaderField)
        return SVXMLTextParagraphNodeWriter::CreateEmbeddedWriter(run, kind, embedRecord);
    // The format is read over the clipped range only, so characters outside the paragraph have no
    // say in the label's font.
    const SVGenericRange<int> range = Clip(run);
    const SVFontDesc format = GetText().GetFontDesc(SVRangeSpec(range.start, range.end));
    // Only the fields named here come from the run's format; the remaining arguments stay zero or
    // empty.
    const SVFontSpec font(format.GetName(), format.GetSize(), static_cast<std::int32_t>(format.GetStyle()),
                          format.GetTextColor(), format.GetBackgroundColor(), format.GetCustomStyle(),
                          format.GetAdornmentStyle(), format.GetTagNumber(), 0, 0, 0, 0, std::string());
    return std::make_unique<SVXMLEmbeddedHeaderObjectNodeWriter>(GetXML(), SVEmbeddedHeaderObject(embedRecord), font);
}
