#pragma once

class SVScript;
class SVXML;

// "TargetScriptLength": the number of pages the writer aims the script at, as the element's text.
class SVXMLTargetScriptLengthNode {
public:
    // The lengths a document may set: a stored length outside them is ignored.
    static constexpr int kMinLength = 1;
    static constexpr int kMaxLength = 10000;

    SVXMLTargetScriptLengthNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    SVXMLTargetScriptLengthNode(const SVXMLTargetScriptLengthNode&) = delete;
    SVXMLTargetScriptLengthNode& operator=(const SVXMLTargetScriptLengthNode&) = delete;

    // Reads "TargetScriptLength" from the children of the current node; without one, or with a
    // text that is no number within the lengths allowed, the script keeps its length.
    void Read();
    // Adds "TargetScriptLength" under the current node.
    void Write();

private:
    SVXML& mXML;
    SVScript& mScript;
};
