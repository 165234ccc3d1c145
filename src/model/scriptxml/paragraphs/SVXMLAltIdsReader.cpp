/*
 * Fills the run of the script paragraph being read with its alternates, then sees to it that the
 * manager has a text for each id on the run. The cursor is back on the starting element before the
 * manager is touched.
 */
#include "model/scriptxml/paragraphs/SVXMLAltIdsReader.h"

#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNumbers.h"

#include <cstdint>
#include <memory>

SVXMLAltIdsReader::SVXMLAltIdsReader(SVSPXMLText& owner, SVXML& xml) : SVXMLNodeReader(owner, xml), mScriptOwner(owner)
{
}

void SVXMLAltIdsReader::ReadValue()
{
    SVSPParagraphRun* run = mScriptOwner.GetOrCreateReadParagraphRun();
    if (!run)
        return;
    SVXML& xml = GetXML();
    const std::int32_t current = SVXMLReadIntOr(xml.GetAttribute("Current"));
    if (xml.MoveToChild("AltId")) {
        do {
            const std::int32_t id = SVXMLReadIntOr(xml.GetText());
            // An id outside the manager's range names no alternate (and -1 ends its stream form).
            if (id >= 0 && id <= SVAltManager::kLastId)
                run->AddAltId(id);
        } while (xml.MoveToNextSibling("AltId"));
        xml.MoveToParent();
    }
    // An index into the run's ids, so it is set once they are added.
    run->SetCurrentAltIndex(current);
    SVAltManager& alternates = mScriptOwner.GetScriptText().GetAltManager();
    for (const std::int32_t id : run->GetAltIds()) {
        // With ids 4 and 7 and a text for 4 only, 4 keeps its text and 7 gets an empty one.
        if (!alternates.GetAltText(id)) {
            alternates.SetAltText(id, std::make_shared<SVGalleyText>());
            alternates.RaiseLastId(id);
        }
    }
}
