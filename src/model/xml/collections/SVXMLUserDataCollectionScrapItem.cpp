#include "model/xml/collections/SVXMLUserDataCollectionScrapItem.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"

#include <string>

SVXMLUserDataCollectionScrapItem::SVXMLUserDataCollectionScrapItem() : mBlock(std::make_shared<SVMemObject>()) {}

SVXMLUserDataCollectionScrapItem::SVXMLUserDataCollectionScrapItem(const SVXMLUserDataCollection& collection,
                                                                   int paragraphOffset,
                                                                   const SVGenericRange<int>& range)
    : mParagraphOffset(paragraphOffset), mBlock(std::make_shared<SVMemObject>()), mRange(range)
{
    SVOStream out(*mBlock);
    collection.Write(out);
}

SVXMLUserDataCollectionScrapItem::~SVXMLUserDataCollectionScrapItem() = default;

void SVXMLUserDataCollectionScrapItem::ReadCollection(SVXMLUserDataCollection& collection) const
{
    if (mBlock->GetSize() == 0)
        return;
    SVIStream in(*mBlock);
    collection.Read(in);
}

void SVXMLUserDataCollectionScrapItem::Write(SVOStream& stream) const
{
    stream.WriteString(std::string(reinterpret_cast<const char*>(mBlock->GetData()),
                                   static_cast<std::size_t>(mBlock->GetSize())));
    stream.WriteInt(mParagraphOffset);
    stream.WriteRange(mRange);
}

void SVXMLUserDataCollectionScrapItem::Read(SVIStream& stream)
{
    std::string bytes;
    stream.ReadString(bytes);
    auto block = std::make_shared<SVMemObject>();
    block->Write(bytes.data(), static_cast<int>(bytes.size()));
    int offset = -1;
    stream.ReadInt(offset);
    SVGenericRange<int> range;
    stream.ReadRange(range);
    mBlock = std::move(block);
    mParagraphOffset = offset;
    mRange = range;
}
