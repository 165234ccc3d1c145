#pragma once

class SVXML;

// Base of the scoped cursors: when the constructor stepped into a child, the destructor steps
// back out to the parent, whatever path (return or exception) leaves the scope.
class SVXMLNodeAccess {
public:
    SVXMLNodeAccess(const SVXMLNodeAccess&) = delete;
    SVXMLNodeAccess& operator=(const SVXMLNodeAccess&) = delete;
    virtual ~SVXMLNodeAccess();

protected:
    SVXMLNodeAccess(SVXML& xml, bool entered) : mXML(xml), mEntered(entered) {}

    SVXML& mXML;
    bool mEntered;
};
