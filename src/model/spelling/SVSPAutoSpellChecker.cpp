/*
 * Adds the script's own needs to the base checker: dual dialogue columns, list words, and the end
 * of the script. Clearing and checking both go through ForEachColumn first and then let the base
 * treat the script's own text. Notify and Step reach the list words through the manager, and only
 * when it is an SVSPTextSpellMgr; with another kind that part is skipped.
 */
#include "model/spelling/SVSPAutoSpellChecker.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/spelling/SVGalleyTextSpellMgr.h"
#include "model/spelling/SVSPTextSpellMgr.h"
#include "model/spelling/SVIgnoreUncapPolicy.h"
#include "model/spelling/SVSpellCheck.h"
#include "model/spelling/data/SVSpellCheckDocData.h"
#include "core/text/ranges/SVRangeConstants.h"

#include <utility>

SVSPAutoSpellChecker::SVSPAutoSpellChecker(SVSPText* text, std::shared_ptr<SVGalleyTextSpellMgr> manager)
    : SVAutoSpellChecker(text, std::move(manager)) {
    // mScript stays null without a text or script, and then no observer is added for the script's
    // end.
    if (text)
        mScript = dynamic_cast<SVSubject*>(text->GetScript());
    if (mScript)
        SVNotificationCenter::GetInstance().AddObserver(this, kScriptDestroyed, mScript);
}

// Names no subject, so mScript, which may be gone by now, is not used here.
SVSPAutoSpellChecker::~SVSPAutoSpellChecker() { SVNotificationCenter::GetInstance().RemoveObserver(this, kScriptDestroyed); }

SVSPText* SVSPAutoSpellChecker::GetScriptText() const { return dynamic_cast<SVSPText*>(GetTextInterface()); }

bool SVSPAutoSpellChecker::IsEnabled() const {
    if (!SVAutoSpellChecker::IsEnabled())
        return false;
    const SVSPText* text = GetScriptText();
    const SVSPTextCommandDelegate* delegate = text ? text->GetCommandDelegate() : nullptr;
    // A missing text or delegate counts as permission; only a delegate that says no holds checking
    // back.
    return !delegate || delegate->AllowsAutoSpellCheck();
}

void SVSPAutoSpellChecker::Notify(const SVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == SVSpellCheck::kUpdateSpellingCache) {
        if (IsEnabled())
            if (auto* manager = dynamic_cast<SVSPTextSpellMgr*>(GetManager().get()))
                manager->RefreshListWords();
        // Returns even when disabled or when the manager is of another kind, so the base never
        // sees this notification.
        return;
    }
    if (name == kScriptDestroyed) {
        SetEnabled(false);
        return;
    }
    SVAutoSpellChecker::Notify(notification);
}

void SVSPAutoSpellChecker::Step(int budget) {
    // Comes before the base step so that this tick already works with the new words. While a pass
    // is processing, the lists are not looked at until a later tick.
    if (IsEnabled() && GetScriptText() && !IsProcessing())
        if (auto* manager = dynamic_cast<SVSPTextSpellMgr*>(GetManager().get()); manager && manager->FollowListWords())
            QueueWholeText(false);
    SVAutoSpellChecker::Step(budget);
}

template <typename Work> bool SVSPAutoSpellChecker::ForEachColumn(const SVGenericRange<int>& range, const Work& work) {
    SVSPText* text = GetScriptText();
    bool visited = false;
    text->VisitEmbeddedRefs(0, range, [&](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() != kDualDialogueKind)
            return;
        const std::unique_ptr<SVEmbeddedDualDialogue> dd = SVEmbeddedDualDialogue::At(*text, offset);
        if (!dd)
            return;
        dd->VisitColumns([&](SVSPScrapText& scrap, SVGalleyText*, SVEmbeddedDualDialoguePartition) {
            if (const std::shared_ptr<SVGalleyText>& column = scrap.GetSharedText()) {
                work(*column);
                visited = true;
            }
            return kVisitorContinue;
        });
        // The dual dialogue object lives only for this callback, so changes made to its columns
        // are written back before it goes.
        dd->WriteToRecord();
    });
    return visited;
}

void SVSPAutoSpellChecker::ClearMisspelledWords(const SVGenericRange<int>& range) {
    if (!GetScriptText())
        return;
    ForEachColumn(range, [](SVGalleyText& column) {
        // The range counts in script offsets, which mean nothing inside a column, so each column
        // is cleared whole. Clearing is done without a manager.
        SVSpellCheckProcessor clearing(&column, nullptr, false);
        clearing.ClearMisspelledWords(column.GetRange(sv::textinterface::range::DOCUMENT));
    });
    SVAutoSpellChecker::ClearMisspelledWords(range);
}

void SVSPAutoSpellChecker::SpellCheckRange(const SVGenericRange<int>& range,
                                           std::vector<SVGenericRange<int>>* deferred, SVSpellCheckContext context) {
    SVSPText* text = GetScriptText();
    if (!text)
        return;
    const SVSpellCheckEngine::Tag tag = text->GetSpellCheckDocData().GetDocumentTag();
    const bool checked = ForEachColumn(range, [tag](SVGalleyText& column) {
        // The column's own ignored occurrences with the script's words.
        auto manager = std::make_shared<SVGalleyTextSpellMgr>(column.weak_from_this(), new SVIgnoreUncapPolicy);
        // Under the script's tag, words ignored for the script are ignored in its columns too.
        manager->SetTagOverride(tag);
        SVSpellCheckProcessor columnChecker(&column, manager, false);
        columnChecker.SetEnabled(true);
        // This checker dies with the callback, so the column is processed here rather than queued
        // for later ticks.
        columnChecker.ProcessWholeText();
    });
    // Only the script's own text gets the deferred list and the context; the columns were checked
    // without either.
    SVAutoSpellChecker::SpellCheckRange(range, deferred, context);
    if (checked)
        SVNotificationCenter::GetInstance().PostNotification(kInvalidateDisplay, dynamic_cast<SVSubject*>(text));
}
