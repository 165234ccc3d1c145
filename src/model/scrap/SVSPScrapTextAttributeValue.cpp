// The attribute value that holds a list item's "Content": its default is a new script scrap
// holding a new text in the board items' format. Declared with the list items' values; built
// here, where the scrap is known.

#include "model/boards/SVListItemValues.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"

#include <mutex>

namespace {

// Arial 12, plain, black on white, every field defined; made on first use and shared.
const SVFontDesc& DefaultContentFormat()
{
    static const SVFontDesc desc(SVFontSpec("Arial", 12, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0,
        std::string()));
    return desc;
}

} // namespace

template <>
SVAttributeValue<std::shared_ptr<SVSPScrapText>>::SVAttributeValue() : value(std::make_shared<SVSPScrapText>())
{
    SetDelegate(GetDefaultDelegate());
    auto text = std::make_shared<SVGalleyText>();
    text->SetFontDesc(DefaultContentFormat(), SVSelectionRangeSpec(), true);
    value->SetText(std::move(text));
}

template <>
std::string SVAttributeValue<std::shared_ptr<SVSPScrapText>>::ToString() const
{
    if (!value || !value->GetText())
        return std::string();
    SVGalleyText& text = *value->GetText();
    std::scoped_lock lock(text.GetMutex());
    return text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
}

template <>
void SVAttributeValue<std::shared_ptr<SVSPScrapText>>::FromString(const std::string&)
{
}

template class SVAttributeValue<std::shared_ptr<SVSPScrapText>>;
