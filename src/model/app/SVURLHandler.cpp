/*
 * Carries out one decoded command: "script" checks a path and hands it to the opener, while the
 * two "goto" commands move within the current display. False means an unknown command, a refused
 * path or no display; a search that finds nothing still answers true.
 */
#include "model/app/SVURLHandler.h"

#include "core/services/logs/SVLogStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/app/SVURLCommands.h"
#include "model/find/SVFinder.h"
#include "model/find/SVSpecificGalleyFindReplace.h"
#include "model/runs/SVParDataFinder.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

bool SVURLHandler::HandleURL(const std::string& command, const std::string& value) {
    if (command == "script") {
        std::string error;
        const std::optional<std::string> path = sv::url::CheckScriptPath(value, error);
        if (!path) {
            // The error quotes the path from the link, so control characters are escaped to keep
            // it on one log line.
            SVLogStream::Log(sv::url::EscapeForLog(error));
            return false;
        }
        // Without an opener an accepted path still answers true.
        if (mOpener)
            mOpener(*path);
        return true;
    }
    if (command == "gototext") {
        if (!mDisplay)
            return false;
        // The value is literal text, never a pattern: the plain search, ignoring case, whole
        // words, forward from the selection.
        SVSpecificGalleyFindReplace finder(mDisplay);
        finder.Reset();
        if (finder.Find(value, false, true, false, SV::kForward, false))
            mDisplay->ScrollToRange(2, SVRangeSpec(mDisplay->GetStoredRange()));
        return true;
    }
    if (command == "gotobookmark") {
        if (!mDisplay)
            return false;
        SVSPText* text = SVFinder::ScriptTextOf(mDisplay);
        SVSPParagraphDataMgr* paragraphs = text ? text->GetScriptParagraphDataMgr() : nullptr;
        // A display without script paragraphs has no bookmarks to visit; the command counts as
        // handled.
        if (!paragraphs)
            return true;
        SVParDataFinder finder(SVParDataInfo::kBookmark);
        // The finder is local, so the bookmarks are collected afresh for each command, before GoTo
        // uses them.
        finder.Collect(*paragraphs);
        mDisplay->Activate();
        finder.GoTo(*paragraphs, value);
        mDisplay->UpdateSelection();
        return true;
    }
    return false;
}
