// The attribute value that holds a text object: its default is a new text in the board items'
// format. Declared with the other attribute values; built here, where texts can be made.

#include "core/services/attributes/SVAttributeValue.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"

namespace {

// Arial 12, plain, black on white, every field defined; made on first use and shared.
const SVFontDesc& DefaultTextFormat()
{
    static const SVFontDesc desc(SVFontSpec("Arial", 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0,
        std::string()));
    return desc;
}

} // namespace

template <>
SVAttributeValue<std::shared_ptr<SVGalleyText>>::SVAttributeValue() : value(std::make_shared<SVGalleyText>())
{
    SetDelegate(GetDefaultDelegate());
    value->SetFontDesc(DefaultTextFormat(), SVSelectionRangeSpec(), true);
}

template <>
std::string SVAttributeValue<std::shared_ptr<SVGalleyText>>::ToString() const
{
    return std::string();
}

template <>
void SVAttributeValue<std::shared_ptr<SVGalleyText>>::FromString(const std::string&)
{
}

template class SVAttributeValue<std::shared_ptr<SVGalleyText>>;
