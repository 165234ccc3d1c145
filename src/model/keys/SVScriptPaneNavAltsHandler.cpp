/*
 * Shows the previous or next alternate of the paragraph at the caret. The text, its paragraph
 * data, the run at the caret and the run's alternates are looked up in turn, and a miss at any of
 * them hands the key to the fallback.
 */
#include "model/keys/SVScriptPaneNavAltsHandler.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/alternates/SVSPParagraphRunAlts.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"

bool SVScriptPaneNavAltsHandler::HandleKey()
{
    SVSPText* text = GetScriptText();
    SVSPParagraphDataMgr* runs = text ? text->GetScriptParagraphDataMgr() : nullptr;
    const int caret = text ? text->GetRange(SVSelectionRangeSpec()).start : 0;
    SVSPParagraphRun* run = runs ? runs->FindRun(SVPositionSpec(caret)) : nullptr;
    if (!run || !SVSPParagraphRunAlts::HasAlts(*text, *run))
        return RunFallback();
    switch (static_cast<char>(GetEvent().GetKey().GetCharacter() & 0x7F)) {
    case '<':
        SVSPParagraphRunAlts::ShowPreviousAlt(*text, *run, 1);
        return true;
    case '>':
        SVSPParagraphRunAlts::ShowNextAlt(*text, *run, 1);
        return true;
    default:
        // Once the line has alternates, a different key is declined without asking the fallback.
        return false;
    }
}
