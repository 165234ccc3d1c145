/*
 * Wraps the filter sets of one identifier in a "ChartOptions" element: each direction first puts
 * the cursor on that element, then leaves the content to SVXMLFilterSetsNode.
 */
#include "model/scriptxml/characters/SVXMLChartOptionsNode.h"

#include "model/scriptxml/characters/SVXMLFilterSetsNode.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"

void SVXMLChartOptionsNode::Read(const std::string& identifier)
{
    const SVXMLReadNode node(mXML, "ChartOptions");
    if (node.Exists())
        SVXMLFilterSetsNode(mXML, mScript).Read(identifier);
}

void SVXMLChartOptionsNode::Write(const std::string& identifier)
{
    SVXMLNewNode node(mXML, "ChartOptions");
    node.SetAttribute("Identifier", identifier);
    SVXMLFilterSetsNode(mXML, mScript).Write(identifier);
}
