#pragma once

class SVSpellCheckDocData;
class SVXML;

// "SpellCheckIgnoreLists": the spelling data of a text kept in the document, the ranges in which
// misspellings are not marked ("IgnoredRanges") and the words ignored throughout ("IgnoredWords").
class SVXMLSpellCheckIgnoreListsNode {
public:
    SVXMLSpellCheckIgnoreListsNode(SVXML& xml, SVSpellCheckDocData& data) : mXML(xml), mData(data) {}
    SVXMLSpellCheckIgnoreListsNode(const SVXMLSpellCheckIgnoreListsNode&) = delete;
    SVXMLSpellCheckIgnoreListsNode& operator=(const SVXMLSpellCheckIgnoreListsNode&) = delete;

    // Adds "SpellCheckIgnoreLists" under the current node, both lists always present.
    void Write();
    // Reads "SpellCheckIgnoreLists" from the children of the current node; without one nothing
    // changes. A list element that is present replaces its list, a missing one keeps it. Ranges
    // must lie inside the text of textSize characters with their start before their end; others
    // are dropped, as are empty words.
    void Read(int textSize);

private:
    SVXML& mXML;
    SVSpellCheckDocData& mData;
};
