#pragma once

class SVDeletionMgr;
class SVXML;

// "DeletedText": the places where tracked deletions were made, one "DeletedTextLocation" per
// point with its "RevisionID" and "Offset", in offset order. The script stores its deletion
// manager's points; a dual dialogue stores those of its columns.
class SVXMLDeletedTextNode {
public:
    SVXMLDeletedTextNode(SVXML& xml, SVDeletionMgr& deletions) : mXML(xml), mDeletions(deletions) {}
    SVXMLDeletedTextNode(const SVXMLDeletedTextNode&) = delete;
    SVXMLDeletedTextNode& operator=(const SVXMLDeletedTextNode&) = delete;

    // Drops repeated points, then adds "DeletedText" under the current node when a point is
    // left; without one nothing is written.
    void Write();
    // Reads "DeletedText" from the children of the current node, replacing the points; without
    // one the points stay. Points without a valid revision (1 and up) or with an offset outside
    // the text of textSize characters are dropped.
    void Read(int textSize);

private:
    SVXML& mXML;
    SVDeletionMgr& mDeletions;
};
