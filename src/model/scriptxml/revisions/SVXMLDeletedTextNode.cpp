/*
 * Saves the points of a deletion manager as XML and loads them back, checking each one on the way
 * in. Write removes repeats from the manager itself before looking at it, so saving can change the
 * manager. Read hands the work to a collection reader whose constructor empties the manager, after
 * which ReadItem adds the points one at a time.
 */
#include "model/scriptxml/revisions/SVXMLDeletedTextNode.h"

#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/collections/SVXMLCollectionReader.h"

namespace {

// Adds each usable "DeletedTextLocation" to the manager, which it empties first.
class SVXMLDeletedTextCollectionNodeReader : public SVXMLCollectionReader {
public:
    SVXMLDeletedTextCollectionNodeReader(SVXML& xml, SVDeletionMgr& deletions, int textSize)
        : SVXMLCollectionReader(xml), mDeletions(deletions), mTextSize(textSize) {
        mDeletions.SetRuns({});
    }

    void ReadItem() override {
        const std::int32_t revision = mXML.GetAttributeInt("RevisionID");
        const std::int32_t offset = mXML.GetAttributeInt("Offset");
        // An offset equal to the text size is kept, as a point at the very end of the text: with
        // 10 characters, 10 passes and 11 is dropped.
        if (SVRevisionObject::IsValidID(revision) && offset >= 0 && offset <= mTextSize)
            mDeletions.AddDeletion(revision, offset);
    }

private:
    SVDeletionMgr& mDeletions;
    int mTextSize;
};

} // namespace

void SVXMLDeletedTextNode::Write() {
    mDeletions.RemoveDuplicateDeletions();
    if (mDeletions.GetRuns().empty())
        return;
    SVXMLNewNode node(mXML, "DeletedText");
    for (const SVDeletionRun& run : mDeletions.GetRuns()) {
        SVXMLNewNode item(mXML, "DeletedTextLocation");
        item.SetAttribute("RevisionID", run.GetRevisionID());
        item.SetAttribute("Offset", run.GetPosition());
    }
}

void SVXMLDeletedTextNode::Read(int textSize) {
    const SVXMLReadNode node(mXML, "DeletedText");
    // Returning before the reader is built is what keeps the old points, because building it
    // already empties the manager.
    if (!node.Exists())
        return;
    SVXMLDeletedTextCollectionNodeReader(mXML, mDeletions, textSize).ReadCollection("DeletedTextLocation");
}
