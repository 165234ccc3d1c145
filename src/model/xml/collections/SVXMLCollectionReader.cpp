#include "model/xml/collections/SVXMLCollectionReader.h"

#include "model/xml/SVXML.h"

namespace {

// Puts the cursor back on the container, also when an item reader throws.
class CollectionItemScope {
public:
    CollectionItemScope(SVXML& xml, SVXMLNodeHandle container) : mXML(xml), mContainer(container) {}
    CollectionItemScope(const CollectionItemScope&) = delete;
    CollectionItemScope& operator=(const CollectionItemScope&) = delete;
    ~CollectionItemScope() { mXML.SetCurrentNode(mContainer); }

private:
    SVXML& mXML;
    SVXMLNodeHandle mContainer;
};

} // namespace

void SVXMLCollectionReader::ReadCollection(std::string_view itemName) {
    const SVXMLNodeHandle container = mXML.GetCurrentNode();
    if (!mXML.MoveToChild(itemName))
        return;
    CollectionItemScope back(mXML, container);
    do
        ReadItem();
    while (mXML.MoveToNextSibling(itemName));
}
