#pragma once

#include "core/geometry/SVGenericRect.h"
#include "model/elements/SVElementList.h"

#include <memory>

class SVGalleyText;
class SVSPText;

// The formats the temporary scripts of one read start their texts with: the owner's element
// styles as the first temporary text defined them against the owner's page area, kept in an
// empty text. A later temporary text of the same elements and page area takes copies of them
// (as though it had defined each style itself) instead of defining every style again.
class SVXMLTemporaryFormats {
public:
    SVXMLTemporaryFormats();
    SVXMLTemporaryFormats(const SVXMLTemporaryFormats&) = delete;
    SVXMLTemporaryFormats& operator=(const SVXMLTemporaryFormats&) = delete;
    ~SVXMLTemporaryFormats();

    // Gives the empty text the kept formats when they were defined for these elements and this
    // page area; false, changing nothing, otherwise.
    bool CopyTo(SVSPText& text, const SVElementList& elements, const SVGenericRect<int>& page) const;
    // Keeps the formats of the empty text, which has just defined these elements' styles against
    // the page area.
    void Keep(const SVSPText& text, const SVElementList& elements, const SVGenericRect<int>& page);

private:
    bool IsFor(const SVElementList& elements, const SVGenericRect<int>& page) const;

    std::unique_ptr<SVGalleyText> mFormats;
    SVElementList mElements;
    SVGenericRect<int> mPage;
};
