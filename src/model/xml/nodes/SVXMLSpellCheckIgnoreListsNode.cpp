/*
 * Saves and restores the ranges and words that the spelling check of a text passes over. Reading
 * gathers each list in a collection reader first and then replaces the stored list in one step,
 * and each list is handled separately, so a file holding one of them leaves the other alone. The
 * text must already have its final length when reading, because the ranges are checked against it.
 */
#include "model/xml/nodes/SVXMLSpellCheckIgnoreListsNode.h"

#include "model/spelling/data/SVSpellCheckDocData.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/collections/SVXMLCollectionReader.h"
#include "model/xml/collections/SVXMLStringVectorCollectionReader.h"

#include <vector>

namespace {

// Collects the "Range" items that lie inside the text, in document order.
class SVXMLSpellCheckIgnoreListRangeReader : public SVXMLCollectionReader {
public:
    SVXMLSpellCheckIgnoreListRangeReader(SVXML& xml, int textSize) : SVXMLCollectionReader(xml), mTextSize(textSize) {}

    void ReadItem() override {
        const std::int32_t start = mXML.GetAttributeInt("Start");
        const std::int32_t end = mXML.GetAttributeInt("End");
        // The end is exclusive and may equal the text size. In a text of 10 characters 0 to 10 is
        // kept, while 3 to 3 (empty) and 8 to 12 (past the end) are dropped.
        if (start >= 0 && start < end && end <= mTextSize)
            mRanges.emplace_back(start, end, false);
    }

    // Gives a changeable reference so that the caller can move the ranges out once the collection
    // is read.
    std::vector<SVGenericRange<int>>& GetRanges() { return mRanges; }

private:
    int mTextSize;
    std::vector<SVGenericRange<int>> mRanges;
};

} // namespace

void SVXMLSpellCheckIgnoreListsNode::Write() {
    SVXMLNewNode node(mXML, "SpellCheckIgnoreLists");
    {
        // The block closes "IgnoredRanges" before "IgnoredWords" is opened; otherwise the words
        // would be nested inside the ranges.
        SVXMLNewNode ranges(mXML, "IgnoredRanges");
        for (const SVGenericRange<int>& range : mData.GetIgnoredRanges()) {
            SVXMLNewNode item(mXML, "Range");
            item.SetAttribute("Start", static_cast<std::int32_t>(range.start));
            item.SetAttribute("End", static_cast<std::int32_t>(range.end));
        }
    }
    SVXMLNewNode words(mXML, "IgnoredWords");
    for (const std::string& word : mData.GetIgnoredWords()) {
        if (word.empty())
            continue;
        SVXMLNewNode item(mXML, "Word");
        item.AddText(word);
    }
}

void SVXMLSpellCheckIgnoreListsNode::Read(int textSize) {
    const SVXMLReadNode node(mXML, "SpellCheckIgnoreLists");
    if (!node.Exists())
        return;
    {
        const SVXMLReadNode ranges(mXML, "IgnoredRanges");
        if (ranges.Exists()) {
            SVXMLSpellCheckIgnoreListRangeReader reader(mXML, textSize);
            reader.ReadCollection("Range");
            mData.SetIgnoredRanges(std::move(reader.GetRanges()));
        }
    }
    const SVXMLReadNode words(mXML, "IgnoredWords");
    if (words.Exists()) {
        SVXMLStringVectorCollectionReader reader(mXML);
        reader.ReadCollection("Word");
        // Inserting only adds, so the old words are cleared first to make the list from the file
        // replace them.
        mData.GetIgnoredWords().clear();
        mData.GetIgnoredWords().insert(reader.GetStrings().begin(), reader.GetStrings().end());
    }
}
