#pragma once

class SVHeaderMgr;
class SVXML;

// "HeaderAndFooter": the header and footer of a paginated text, whether each is shown and shown
// on the first page, the number of the first page ("StartingPage"), and the two texts ("Header",
// "Footer"), whose paragraphs may hold fields ("DynamicLabel").
class SVXMLHeaderAndFooterNode {
public:
    SVXMLHeaderAndFooterNode(SVXML& xml, SVHeaderMgr& headers) : mXML(xml), mHeaders(headers) {}
    SVXMLHeaderAndFooterNode(const SVXMLHeaderAndFooterNode&) = delete;
    SVXMLHeaderAndFooterNode& operator=(const SVXMLHeaderAndFooterNode&) = delete;

    // Empties the header and footer, then reads "HeaderAndFooter" from the children of the
    // current node when there is one. Flags that are no boolean word keep their setting; the
    // starting page is stored one below the page number read (0 for a missing or negative one).
    void Read();
    // Adds "HeaderAndFooter" under the current node.
    void Write();

private:
    SVXML& mXML;
    SVHeaderMgr& mHeaders;
};
