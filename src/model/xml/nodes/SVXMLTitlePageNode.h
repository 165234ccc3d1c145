#pragma once

class SVMultiPageText;
class SVXML;

// "TitlePage": the title page of a script document, its header and footer ("HeaderAndFooter"),
// its paragraphs ("Content") and its view state ("TextState").
class SVXMLTitlePageNode {
public:
    SVXMLTitlePageNode(SVXML& xml, SVMultiPageText& titlePage) : mXML(xml), mTitlePage(titlePage) {}
    SVXMLTitlePageNode(const SVXMLTitlePageNode&) = delete;
    SVXMLTitlePageNode& operator=(const SVXMLTitlePageNode&) = delete;

    // Reads "TitlePage" from the children of the current node when there is one; otherwise
    // nothing is read.
    void Read();
    // Adds "TitlePage" with its three children under the current node.
    void Write();

    // Whether the read gave paragraphs new identifiers (their "id" was missing or unusable): the
    // document is then changed by the read.
    bool GetIDsAssigned() const { return mIDsAssigned; }

private:
    SVXML& mXML;
    SVMultiPageText& mTitlePage;
    bool mIDsAssigned = false;
};
