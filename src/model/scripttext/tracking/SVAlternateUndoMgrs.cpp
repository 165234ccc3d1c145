/*
 * Lends undo managers to texts and takes them back. Each entry owns its manager and only watches
 * its text, so the keeper never prolongs a text's life.
 */
#include "model/scripttext/tracking/SVAlternateUndoMgrs.h"

#include "core/services/undo/SVUndoMgr.h"
#include "model/galleytext/text/SVGalleyText.h"

SVAlternateUndoMgrs::~SVAlternateUndoMgrs()
{
    for (Entry& entry : mEntries)
        Release(entry);
}

void SVAlternateUndoMgrs::Give(const std::shared_ptr<SVGalleyText>& text)
{
    if (!text)
        return;
    // Managers of texts that went away are dropped first.
    std::erase_if(mEntries, [](const Entry& entry) { return entry.text.expired(); });
    mEntries.push_back({text, std::make_unique<SVUndoMgr>()});
    text->SetOwnerUndoMgr(mEntries.back().manager.get());
}

void SVAlternateUndoMgrs::Release(Entry& entry) noexcept
{
    // A text that has since been given another manager keeps that one.
    if (const std::shared_ptr<SVGalleyText> text = entry.text.lock(); text && text->GetUndoMgr() == entry.manager.get())
        text->SetOwnerUndoMgr(nullptr);
}
