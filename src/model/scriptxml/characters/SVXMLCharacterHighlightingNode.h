#pragma once

class SVScript;
class SVXML;

// "CharacterHighlighting" of a script document: one "Character" per highlighting entry, with
// "Name", "Color" and "Visible".
class SVXMLCharacterHighlightingNode {
public:
    SVXMLCharacterHighlightingNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    SVXMLCharacterHighlightingNode(const SVXMLCharacterHighlightingNode&) = delete;
    SVXMLCharacterHighlightingNode& operator=(const SVXMLCharacterHighlightingNode&) = delete;

    // Without the child the script text's list stays. Otherwise the list becomes the entries read,
    // in order (an empty child clears it): an empty name, or one read before byte for byte, is
    // skipped; a colour that is not one reads as white, a missing "Visible" as off.
    void Read();
    // The entry of every speaking character of the script, alphabetically (a character without
    // one gets one, off and without colour), as the script's scenes list them.
    void Write();

private:
    SVXML& mXML;
    SVScript& mScript;
};
