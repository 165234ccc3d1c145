#pragma once

class SVDocument;
class SVXML;

// "WindowState": where the document's window stood when it was saved, its frame ("Left", "Top",
// "Width", "Height") and whether it was maximised or minimised ("Mode"). A document without a
// window writes the values of an unset state and reads nothing into one.
class SVXMLWindowStateNode {
public:
    SVXMLWindowStateNode(SVXML& xml, SVDocument& document) : mXML(xml), mDocument(document) {}
    SVXMLWindowStateNode(const SVXMLWindowStateNode&) = delete;
    SVXMLWindowStateNode& operator=(const SVXMLWindowStateNode&) = delete;

    // Adds "WindowState" under the current node from the document's current window state.
    void Write();
    // Reads "WindowState" from the children of the current node and hands it to the document when
    // both its width and height are above 0. Numbers below 1, missing or unreadable ones read as
    // 0; a "Mode" other than "Maximized" or "Minimized" reads as normal.
    void Read();

private:
    SVXML& mXML;
    SVDocument& mDocument;
};
