#include "model/xml/collections/SVXMLStringVectorCollectionReader.h"

#include "model/xml/SVXML.h"

void SVXMLStringVectorCollectionReader::ReadItem() {
    std::string text = mXML.GetText();
    if (!text.empty())
        mStrings.push_back(std::move(text));
}
