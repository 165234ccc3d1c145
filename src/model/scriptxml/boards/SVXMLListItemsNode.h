#pragma once

#include <memory>
#include <string>

class SVListItem;
class SVScript;
class SVSPScrapText;
class SVXML;

// "ListItems" of a script document: the beats (structure points too, which read back as beats)
// with their titles, colours, page goals and rich-text content, and the peer links between
// beats. Where each item sits on a board is the display boards node's.
class SVXMLListItemsNode {
public:
    SVXMLListItemsNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    SVXMLListItemsNode(const SVXMLListItemsNode&) = delete;
    SVXMLListItemsNode& operator=(const SVXMLListItemsNode&) = delete;

    // Every beat, structure point and peer link of the script, type by type in each store's order;
    // nothing at all when there is none.
    void Write();
    // Makes the items read, each "ListItem" on its own: one of an unknown type, an id already
    // taken, or a link whose ends are no ids is skipped. Nothing is told while reading; a file
    // with older structure points marks the document modified once the read is done.
    void Read();

    // Whether a beat without text writes its content's one empty paragraph straight from the
    // paragraph's formats (SVXMLText::SetWritingEmptyTextDirectly; on by default), in the same bytes.
    void SetWritingEmptyContentDirectly(bool on) { mWritingEmptyContentDirectly = on; }

private:
    void WriteBeat(const SVListItem& item);
    void WritePeerLink(const SVListItem& item);
    // The beat's values; its content was read before the item was made with it.
    void ReadBeat(SVListItem& item, const std::string& typeText, std::shared_ptr<SVSPScrapText> content);
    // A new scrap holding the text of the current item's "Content".
    std::shared_ptr<SVSPScrapText> ReadContent();
    void ReadBeatRelationNode(SVListItem& item, const std::string& typeText);

    SVXML& mXML;
    SVScript& mScript;
    bool mWritingEmptyContentDirectly = true;
};
