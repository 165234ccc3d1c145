#pragma once

#include <vector>

class SVElementList;
class SVMacroObject;
class SVXML;

// "Macros" of a script document: the script text's macro list in list order, each "Macro" with
// its shortcut as key words ("Ctrl+Alt+1"), its element names, its text and an "Alias" with the
// alias flags as "Yes"/"No" words and one "ActivateIn" per element the alias works in. Both
// operations leave the cursor where they found it.
class SVXMLMacrosNode {
public:
    SVXMLMacrosNode(SVXML& xml, std::vector<SVMacroObject>& macros, const SVElementList& elements)
        : mXML(xml), mMacros(macros), mElements(elements) {}
    virtual ~SVXMLMacrosNode() = default;
    SVXMLMacrosNode(const SVXMLMacrosNode&) = delete;
    SVXMLMacrosNode& operator=(const SVXMLMacrosNode&) = delete;

    // Always writes "Macros", also for an empty list. An empty activation list is written as
    // every element of the element list.
    void Write();
    // Replaces the list when "Macros" exists; without it the list stays. The shortcut is read as
    // UTF-8: a text whose last character is not ASCII gives no shortcut, so a save never writes
    // a lone byte back.
    void Read();

private:
    SVXML& mXML;
    std::vector<SVMacroObject>& mMacros;
    const SVElementList& mElements;
};
