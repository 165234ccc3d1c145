/*
 * Opens the element on construction; the shared node keeps it current until released.
 */
#include "model/xml/paragraphs/SVXMLNodeWriter.h"

#include "model/xml/SVXMLNewNode.h"

SVXMLNodeWriter::SVXMLNodeWriter(SVXML& xml, std::string_view elementName)
    : mNode(std::make_shared<SVXMLNewNode>(xml, elementName)), mXML(xml)
{
}

SVXMLNodeWriter::~SVXMLNodeWriter() = default;
