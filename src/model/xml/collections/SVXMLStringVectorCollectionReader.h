#pragma once

#include "model/xml/collections/SVXMLCollectionReader.h"

#include <string>
#include <vector>

// Collects the non-empty texts of the items, in document order.
class SVXMLStringVectorCollectionReader : public SVXMLCollectionReader {
public:
    explicit SVXMLStringVectorCollectionReader(SVXML& xml) : SVXMLCollectionReader(xml) {}

    void ReadItem() override;
    const std::vector<std::string>& GetStrings() const { return mStrings; }

private:
    std::vector<std::string> mStrings;
};
