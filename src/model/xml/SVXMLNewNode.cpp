/*
 * Adds the child first and then hands the tree to the base class, whose destructor steps back out;
 * text and attributes go to the tree's current element.
 */
#include "model/xml/SVXMLNewNode.h"

#include "model/xml/SVXML.h"

namespace {

// Lets the child be added inside the base initializer, before the constructor body runs.
SVXML& AddedChild(SVXML& xml, std::string_view name) {
    xml.AddChild(name);
    return xml;
}

} // namespace

SVXMLNewNode::SVXMLNewNode(SVXML& xml, std::string_view name) : SVXMLNodeAccess(AddedChild(xml, name), true) {}

void SVXMLNewNode::AddText(std::string_view text) { mXML.AddText(text); }

void SVXMLNewNode::SetAttribute(std::string_view name, std::string_view value) { mXML.SetAttribute(name, value); }

void SVXMLNewNode::SetAttribute(std::string_view name, std::int32_t value) { mXML.SetAttribute(name, value); }
