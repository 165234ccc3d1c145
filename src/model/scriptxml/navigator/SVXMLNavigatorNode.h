#pragma once

class SVScript;
class SVXML;

// "Navigator" of a script document: the script's table settings records as the navigator's tabs
// ("Tabs", one "Tab" per record in record order, the selected one marked). Read after every node
// that makes records: the tabs keep only records that exist.
class SVXMLNavigatorNode {
public:
    SVXMLNavigatorNode(SVXML& xml, SVScript* script) : mXML(xml), mScript(script) {}
    SVXMLNavigatorNode(const SVXMLNavigatorNode&) = delete;
    SVXMLNavigatorNode& operator=(const SVXMLNavigatorNode&) = delete;
    virtual ~SVXMLNavigatorNode() = default;

    // The script's records become exactly the listed tabs, in "Tab" order; a tab naming no
    // record is dropped. Without "Navigator", "Tabs" or a "Tab" the records stay.
    virtual void ReadNode();
    // Nothing without a script.
    virtual void WriteNode();

private:
    SVXML& mXML;
    SVScript* mScript;
};
