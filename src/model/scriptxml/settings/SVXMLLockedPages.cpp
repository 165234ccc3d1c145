/*
 * Stores the locked pages of a script as XML and restores them. Reading gathers the usable pages
 * in a list of its own and passes them to the manager in one call, so the manager does not see a
 * half-read state. Writing goes straight through the manager's runs.
 */
#include "model/scriptxml/settings/SVXMLLockedPages.h"

#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/locks/SVPageRun.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/collections/SVXMLCollectionReader.h"

#include <string>
#include <vector>

namespace {

// An integer attribute: empty or missing gives the default, a value below -1 gives 0.
std::int32_t LockedPageInt(SVXML& xml, const char* name, std::int32_t empty) {
    // The text is fetched first to tell an empty attribute from a number. A value of -1 passes
    // unchanged, while -5 becomes 0.
    const std::string text = xml.GetAttribute(name);
    if (text.empty())
        return empty;
    const std::int32_t value = xml.GetAttributeInt(name);
    return value < -1 ? 0 : value;
}

class SVXMLLockedPageCollectionNodeReader : public SVXMLCollectionReader {
public:
    SVXMLLockedPageCollectionNodeReader(SVXML& xml, int textSize) : SVXMLCollectionReader(xml), mTextSize(textSize) {}

    void ReadItem() override {
        if (mXML.GetAttribute("Position").empty())
            return;
        const std::int32_t position = mXML.GetAttributeInt("Position");
        // A page may start exactly at the end of the text, so a position equal to the text size is
        // kept.
        if (position < 0 || position > mTextSize)
            return;
        // The constructor takes the index before the level.
        SVPageRun run(position, LockedPageInt(mXML, "LevelIndex", 0), LockedPageInt(mXML, "LockLevel", 0),
                      mXML.GetAttribute("PageNumber"));
        run.SetMergedPages(LockedPageInt(mXML, "Deleted", 0));
        run.SetRevision(LockedPageInt(mXML, "RevisionIDAtPageCreation", -1));
        mRuns.push_back(std::move(run));
    }

    std::vector<SVPageRun>& GetRuns() { return mRuns; }

private:
    int mTextSize;
    std::vector<SVPageRun> mRuns;
};

} // namespace

void ReadLockedPages(SVXML& xml, SVLockedPageMgr& pages, int textSize) {
    const SVXMLReadNode node(xml, "LockedPages");
    // Without the node the manager is left alone, but a node with no usable page still replaces
    // its pages with an empty list.
    if (!node.Exists())
        return;
    SVXMLLockedPageCollectionNodeReader reader(xml, textSize);
    reader.ReadCollection("LockedPage");
    pages.SetLockedPages(std::move(reader.GetRuns()));
}

void WriteLockedPages(SVXML& xml, const SVLockedPageMgr& pages) {
    SVXMLNewNode node(xml, "LockedPages");
    for (const SVPageRun& run : pages.GetRuns()) {
        SVXMLNewNode item(xml, "LockedPage");
        item.SetAttribute("Position", run.GetStart());
        item.SetAttribute("LockLevel", run.GetLevel());
        item.SetAttribute("LevelIndex", run.GetIndex());
        item.SetAttribute("PageNumber", run.GetLabel());
        // A negative revision is left out and comes back as -1, the default used when reading.
        if (run.GetRevision() >= 0)
            item.SetAttribute("RevisionIDAtPageCreation", run.GetRevision());
        item.SetAttribute("Deleted", std::to_string(run.GetMergedPages()));
    }
}
