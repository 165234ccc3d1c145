#include "model/xml/nodes/SVXMLTitlePageNode.h"

#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/nodes/SVXMLHeaderAndFooterNode.h"
#include "model/xml/nodes/SVXMLTextStateNode.h"
#include "model/xml/paragraphs/SVXMLText.h"

void SVXMLTitlePageNode::Read() {
    const SVXMLReadNode node(mXML, "TitlePage");
    if (!node.Exists())
        return;
    SVXMLHeaderAndFooterNode(mXML, mTitlePage.GetHeaderMgr()).Read();
    SVXMLText content(mXML, mTitlePage, nullptr);
    content.ReadChild("Content");
    mIDsAssigned = content.mIDsAssigned;
    SVXMLTextStateNode(mXML, mTitlePage).Read();
}

void SVXMLTitlePageNode::Write() {
    const SVXMLNewNode node(mXML, "TitlePage");
    SVXMLHeaderAndFooterNode(mXML, mTitlePage.GetHeaderMgr()).Write();
    SVXMLText(mXML, mTitlePage, nullptr).Write("Content", {});
    SVXMLTextStateNode(mXML, mTitlePage).Write();
}
