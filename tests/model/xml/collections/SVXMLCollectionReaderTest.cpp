/*
 * Runs collection readers over small parsed trees, checking which children reach ReadItem, in what
 * order, and that the cursor is back on the container afterwards, even when an item throws.
 */
#include "../XMLTestText.h"

#include "model/xml/SVXMLFactory.h"
#include "model/xml/collections/SVXMLStringVectorCollectionReader.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class CountingItemReader : public SVXMLCollectionReader {
public:
    using SVXMLCollectionReader::SVXMLCollectionReader;
    void ReadItem() override {
        names += mXML.GetAttribute("n");
        // The size counts the letters gathered, and a test item adds one, so throwAt 2 fails on
        // the second item. The default -1 converts to the largest size_t, which the names never
        // reach.
        if (names.size() == static_cast<std::size_t>(throwAt))
            throw std::runtime_error("bad item");
    }
    std::string names;
    int throwAt = -1;
};

TEST(SVXMLCollectionReaderTest, ReadsItemsInOrderPastOtherElementsNeverGrandchildren) {
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    // The inner x sits below a and must not show up; the texts and the O element between the items
    // are passed over.
    ASSERT_TRUE(ParseXMLText(*xml, "<C>t<I n='a'><I n='x'/></I><O/><I n='b'/>u<I n='c'/></C>"));
    const SVXMLNodeHandle container = xml->GetCurrentNode();
    CountingItemReader reader(*xml);
    reader.ReadCollection("I");
    EXPECT_EQ(reader.names, "abc");
    EXPECT_EQ(xml->GetCurrentNode(), container);

    CountingItemReader none(*xml);
    none.ReadCollection("Missing");
    EXPECT_EQ(none.names, "");
    EXPECT_EQ(xml->GetCurrentNode(), container);

    CountingItemReader failing(*xml);
    failing.throwAt = 2;
    EXPECT_THROW(failing.ReadCollection("I"), std::runtime_error);
    EXPECT_EQ(xml->GetCurrentNode(), container);
}

TEST(SVXMLCollectionReaderTest, StringVectorKeepsNonEmptyTextsInOrder) {
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    ASSERT_TRUE(ParseXMLText(*xml, "<IgnoredWords><Word>b</Word><Word></Word><Word>a</Word></IgnoredWords>"));
    SVXMLStringVectorCollectionReader reader(*xml);
    reader.ReadCollection("Word");
    EXPECT_EQ(reader.GetStrings(), (std::vector<std::string>{"b", "a"}));
}

} // namespace
