#pragma once

#include "model/xml/collections/SVXMLCollectionReader.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"
#include "model/xml/paragraphs/SVXMLNodeWriter.h"

#include <vector>

class SVGalleyText;
class SVTabStop;

// "Tabstops" of a rich-text paragraph: one "Tabstop" per stop, with "Position" in inches ("%.2f")
// and "Type" ("Left", "Center", "Right", "Decimal").
class SVXMLTabStopsNodeWriter : public SVXMLNodeWriter {
public:
    SVXMLTabStopsNodeWriter(SVXML& xml, const std::vector<SVTabStop>& stops)
        : SVXMLNodeWriter(xml, "Tabstops"), mStops(stops) {}

    void Write() override;

private:
    const std::vector<SVTabStop>& mStops;
};

// Reads the "Tabstop" children into stops: a position that is no measurement or is negative, or
// a "Type" that is none of the four words (compared exactly), skips the stop.
class SVXMLTabStopCollectionNodeReader : public SVXMLCollectionReader {
public:
    SVXMLTabStopCollectionNodeReader(SVXML& xml, std::vector<SVTabStop>& stops)
        : SVXMLCollectionReader(xml), mStops(stops) {}

    void ReadItem() override;

private:
    std::vector<SVTabStop>& mStops;
};

// The reader of "Tabstops": its stops are set on the paragraph being read, the text's last.
class SVXMLTabStopsNodeReader : public SVXMLNodeReader {
public:
    SVXMLTabStopsNodeReader(SVGalleyText& text, SVXMLText& owner, SVXML& xml)
        : SVXMLNodeReader(owner, xml), mText(text) {}

    void ReadValue() override;
    void ReadAttributes() override {}
    void Apply() override {}

private:
    SVGalleyText& mText;
};
