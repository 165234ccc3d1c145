#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/streams/objects/SVNameObject.h"

#include <climits>
#include <memory>

class SVMemObject;
class SVXMLUserDataCollection;

// One paragraph's user data on the script clipboard: the paragraph's offset in the clipboard
// text, the collection in its stream form, and a text range. Stream form: the collection's bytes
// (as a string), the offset, the range.
class SVXMLUserDataCollectionScrapItem : public SVNameObject {
public:
    // An empty item: offset -1, no bytes, range start INT_MAX.
    SVXMLUserDataCollectionScrapItem();
    SVXMLUserDataCollectionScrapItem(const SVXMLUserDataCollection& collection, int paragraphOffset,
                                     const SVGenericRange<int>& range);
    ~SVXMLUserDataCollectionScrapItem() override;

    // Reads the item's collection into the paragraph's (replacing what it held).
    void ReadCollection(SVXMLUserDataCollection& collection) const;

    int GetParagraphOffset() const { return mParagraphOffset; }
    const SVGenericRange<int>& GetRange() const { return mRange; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    int mParagraphOffset = -1;
    std::shared_ptr<SVMemObject> mBlock;
    SVGenericRange<int> mRange{INT_MAX, 0, false};
};
