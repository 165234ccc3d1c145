#include "model/scriptxml/paragraphs/SVXMLTemporaryFormats.h"

#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

SVXMLTemporaryFormats::SVXMLTemporaryFormats() = default;

SVXMLTemporaryFormats::~SVXMLTemporaryFormats() = default;

bool SVXMLTemporaryFormats::IsFor(const SVElementList& elements, const SVGenericRect<int>& page) const
{
    if (!mFormats || !(page == mPage) || elements.GetCount() != mElements.GetCount())
        return false;
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVElement* element = elements.GetElement(i);
        const SVElement* kept = mElements.GetElement(i);
        if (!element || !kept ? element != kept : !(*element == *kept))
            return false;
    }
    return true;
}

bool SVXMLTemporaryFormats::CopyTo(SVSPText& text, const SVElementList& elements, const SVGenericRect<int>& page) const
{
    return IsFor(elements, page) && text.CopyStylesOf(*mFormats);
}

void SVXMLTemporaryFormats::Keep(const SVSPText& text, const SVElementList& elements, const SVGenericRect<int>& page)
{
    auto formats = std::make_unique<SVGalleyText>();
    if (!formats->CopyStylesOf(text))
        return;
    mFormats = std::move(formats);
    mElements = elements;
    mPage = page;
}
