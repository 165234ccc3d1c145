/*
 * Reads and writes the two outline view settings of a script text. The reader first collects them
 * in its members, which are kept as "hidden" flags, and Apply turns them round for the "show"
 * setters. The writer takes them straight from the script text. Both do nothing to the settings
 * when the script text is null.
 */
#include "model/scriptxml/settings/SVXMLOutlinesNode.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/notify/SVNotificationScope.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"

void SVXMLOutlinesReader::ReadNode() {
    SVXML& xml = GetXML();
    if (!xml.MoveToChild("Outlines"))
        return;
    // Made only after the move succeeded, so the cursor goes up exactly once, whichever way the
    // method is left.
    const SVScopeGuard back([&xml] { xml.MoveToParent(); });
    SVXMLNodeReader::ReadNode();
}

void SVXMLOutlinesReader::ReadAttributes() {
    SVXML& xml = GetXML();
    // "Paragraphs" wins over "Hidden" when both are present, and any value but the exact word
    // "Hide" means shown.
    if (xml.HasAttribute("Paragraphs"))
        mParagraphsHidden = xml.GetAttribute("Paragraphs") == "Hide";
    else if (xml.HasAttribute("Hidden"))
        mParagraphsHidden = SVXMLStringToBool(xml.GetAttribute("Hidden"), mParagraphsHidden);
    // The member starts as true, so a missing attribute or any word but "Show" leaves the lines
    // hidden.
    if (xml.HasAttribute("StructureLines") && xml.GetAttribute("StructureLines") == "Show")
        mStructureLinesHidden = false;
}

void SVXMLOutlinesReader::Apply() {
    if (!mScriptText)
        return;
    // Must outlive both setters below, since the blocking ends with the scope.
    const SVNotificationScope scope(true, SVNotificationCenter::NameSet{});
    mScriptText->SetShouldDisplayHiddenText(mParagraphsHidden ? SVGalleyHiddenText::kHide : SVGalleyHiddenText::kShow);
    mScriptText->SetShowStructureLines(!mStructureLinesHidden);
}

void SVXMLOutlinesWriter::Write() {
    if (!mScriptText)
        return;
    mNode->SetAttribute("Paragraphs", mScriptText->ShouldDisplayHiddenText() ? "Show" : "Hide");
    mNode->SetAttribute("StructureLines", mScriptText->GetShowStructureLines() ? "Show" : "Hide");
}
