#pragma once

#include "model/xml/paragraphs/SVXMLNodeReader.h"
#include "model/xml/paragraphs/SVXMLNodeWriter.h"

class SVSPParagraphRun;
class SVSPXMLText;

// "Links" of a script paragraph: one "Link" per link of the paragraph run to a list item that
// still exists ("Type" "ListItem", "Id" the item's UUID), then each link the run kept from the
// document it was read from, unchanged. Links to items that are gone are left out, so "Links"
// can be empty.
class SVXMLLinksNodeWriter : public SVXMLNodeWriter {
public:
    SVXMLLinksNodeWriter(SVXML& xml, SVSPParagraphRun& run) : SVXMLNodeWriter(xml, "Links"), mRun(run) {}

    void Write() override;

private:
    SVSPParagraphRun& mRun;
};

// "Links" reads nothing itself; its "Link" children are read through the paragraph list.
class SVXMLLinksNodeReader : public SVXMLNodeReader {
public:
    SVXMLLinksNodeReader(SVSPXMLText& owner, SVXML& xml);

    void ReadValue() override {}
    void ReadAttributes() override {}
    void Apply() override {}
};

// A "Link" gives the paragraph being read a paragraph run when it has none, and keeps the
// link's "Type" and "Id" on it, to be written back as they were read.
class SVXMLLinkNodeReader : public SVXMLNodeReader {
public:
    SVXMLLinkNodeReader(SVSPXMLText& owner, SVXML& xml);

    void ReadValue() override {}
    void ReadAttributes() override;
    void Apply() override {}

private:
    SVSPXMLText& mScriptOwner;
};
