#pragma once

class SVSPText;
class SVXML;

// "MoresAndContinueds": the marks at dialogue and scene breaks of a script text, their font
// ("FontSpec"), the dialogue marks ("DialogueBreaks") and the scene marks ("SceneBreaks").
class SVXMLMoresAndContinuedsNode {
public:
    SVXMLMoresAndContinuedsNode(SVXML& xml, SVSPText& text) : mXML(xml), mText(text) {}
    SVXMLMoresAndContinuedsNode(const SVXMLMoresAndContinuedsNode&) = delete;
    SVXMLMoresAndContinuedsNode& operator=(const SVXMLMoresAndContinuedsNode&) = delete;

    // Reads "MoresAndContinueds" from the children of the current node into the script text;
    // what the element (or the whole element) leaves out takes the document defaults.
    void Read();
    // Adds "MoresAndContinueds" under the current node from the script text's settings.
    void Write();

private:
    SVXML& mXML;
    SVSPText& mText;
};
