#include "model/xml/SVXMLReadNode.h"

#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNumbers.h"

SVXMLReadNode::SVXMLReadNode(SVXML& xml, std::string_view name) : SVXMLNodeAccess(xml, xml.MoveToChild(name)) {}

// Without the element the helpers answer what a missing value reads as, never the parent's.
std::string SVXMLReadNode::GetAttribute(std::string_view name) {
    return mEntered ? mXML.GetAttribute(name, false) : std::string();
}

bool SVXMLReadNode::HasAttribute(std::string_view name) { return mEntered && mXML.HasAttribute(name); }

std::string SVXMLReadNode::GetText() { return mEntered ? mXML.GetText() : std::string(); }

std::int32_t SVXMLReadNode::GetTextInt() { return mEntered ? SVXMLReadIntOr(mXML.GetText(), -1) : -1; }
