/*
 * Selects the base constructor for each kind of scratch text and overrides the notice,
 * notification and undo hooks with empty bodies or null.
 */
#include "model/galleytext/text/SVTemporaryGalleyText.h"

SVTemporaryGalleyText::SVTemporaryGalleyText() : SVGalleyText(nullptr, 0, nullptr, false, true) {}

SVTemporaryGalleyText::SVTemporaryGalleyText(memory_ref existing) : SVGalleyText(existing, true) {}

SVTemporaryGalleyText::~SVTemporaryGalleyText() = default;

void SVTemporaryGalleyText::ChangeNotice(int, bool) {}

SVUndoMgr* SVTemporaryGalleyText::GetUndoMgr() const
{
    return nullptr;
}

void SVTemporaryGalleyText::PostNotification(const std::string&) {}
