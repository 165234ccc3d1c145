/*
 * Saves the order and selection of the script's table settings records as navigator tabs. Only ids
 * and the selected mark are stored, so reading looks up each id among the existing records and
 * builds the new list from copies.
 */
#include "model/scriptxml/navigator/SVXMLNavigatorNode.h"

#include "model/script/SVScript.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"

#include <vector>

void SVXMLNavigatorNode::ReadNode() {
    if (!mScript)
        return;
    const SVXMLReadNode navigator(mXML, "Navigator");
    if (!navigator.Exists())
        return;
    const SVXMLReadNode tabs(mXML, "Tabs");
    if (!tabs.Exists())
        return;
    const SVXMLReadNode tab(mXML, "Tab");
    if (!tab.Exists())
        return;
    std::vector<SVTableSettings> records;
    do {
        const SVTableSettings* record = mScript->FindTableSettings(SVUUID(mXML.GetAttribute("id")));
        // In a do-while, continue still evaluates the condition, so the cursor moves on to the
        // next "Tab".
        if (!record)
            continue;
        // Copied, so the script's own records stay untouched until the swap.
        records.push_back(*record);
        records.back().mSelected = mXML.HasAttribute("Selected") && mXML.GetAttribute("Selected") == "Yes";
    } while (mXML.MoveToNextSibling("Tab"));
    mScript->SwapTableSettings(records);
}

void SVXMLNavigatorNode::WriteNode() {
    if (!mScript)
        return;
    SVXMLNewNode navigator(mXML, "Navigator");
    SVXMLNewNode tabs(mXML, "Tabs");
    mScript->VisitTableSettings([&](const SVTableSettings& record) {
        SVXMLNewNode tab(mXML, "Tab");
        tab.SetAttribute("id", record.mID.ToString());
        if (record.mSelected)
            tab.SetAttribute("Selected", "Yes");
    });
}
