#include "model/scripttext/SVSPText.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/PictureSizing.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPPasteState.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <cctype>
#include <vector>

namespace {

SVSPText::DualDialogueScrapHooks& DualDialogueHooks()
{
    static SVSPText::DualDialogueScrapHooks hooks;
    return hooks;
}

bool IsWhiteSpaceUnit(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == 0x2028 || unit == 0x2029 ||
           unit == 0x00A0;
}

} // namespace

void SVSPText::SetDualDialogueScrapHooks(DualDialogueScrapHooks hooks) { DualDialogueHooks() = std::move(hooks); }

SVGenericRange<int> SVSPText::ScrapPaste(SVGalleyScrapText& scrap, const SVRangeSpec& range, bool smartParagraphs,
                                         bool finishFlag)
{
    const SVGenericRange<int> resolved = GetRange(range);
    sv::sptext::ScrapPasteToken token(this, "ScrapPaste", true, scrap, resolved);
    // Old dual-dialogue records are converted whether or not the paste goes ahead; newer ones are
    // read, so that a damaged one refuses the paste before anything changes.
    if (scrap.GetStreamVersion() <= 11) {
        if (DualDialogueHooks().convertOld)
            DualDialogueHooks().convertOld(scrap);
    } else if (DualDialogueHooks().check) {
        DualDialogueHooks().check(scrap);
    }
    if (!token.TryAcquire())
        return resolved;

    // A dual dialogue open for editing stays open during the paste; afterwards it is read again
    // and closed unless the selection is inside it.
    std::optional<SVScopeGuard> keepOpen;
    if (HasDDInEdit() && mDDInEdit.range.start < mDDInEdit.range.end) {
        keepOpen.emplace([this] { PushCloseDDsInEditAllowed(false); },
                         [this] {
                             PopCloseDDsInEditAllowed();
                             if (!HasDDInEdit())
                                 return;
                             UpdateDDInEditRange(mDDInEdit.range.start, 0);
                             const SVGenericRange<int> selection = GetSelectionRange();
                             if (HasDDInEdit() && (selection.start < mDDInEdit.range.start ||
                                                   selection.end > mDDInEdit.range.end))
                                 CloseDDsInEdit();
                         });
    }
    // One guard around the pre-paste, the insertion and the post-paste: however the paste ends,
    // the notification scope the pre-paste opened is closed and the paste state goes.
    const SVScopeGuard pasteGuard([this] {
        if (mPasteState && mPasteState->notificationsBlocked) {
            mPasteState->notificationsBlocked = false;
            SVNotificationCenter::GetInstance().PopScope();
        }
        mPasteState.reset();
    });
    return SVMultiPageText::ScrapPaste(scrap, SVRangeSpec(resolved.start, resolved.end), smartParagraphs, finishFlag);
}

SVGenericRange<int> SVSPText::ScrapMemoryPaste(const SVMemObject& block, const SVRangeSpec& range)
{
    const SVGenericRange<int> resolved = GetRange(range);
    sv::sptext::MemoryPasteToken token(this, "ScrapMemoryPaste", true, block, resolved);
    if (!token.TryAcquire())
        return resolved;
    // The base reads the whole scrap before anything changes (damaged bytes paste nothing) and
    // pastes it through ScrapPaste.
    return SVMultiPageText::ScrapMemoryPaste(block, SVRangeSpec(resolved.start, resolved.end));
}

void SVSPText::PasteText(SVTextInterface* source, const SVRangeSpec& range, bool trim, bool tracked, short writer)
{
    PasteScriptText(source, range, trim, tracked, writer);
}

SVGenericRange<int> SVSPText::PasteScriptText(SVTextInterface* source, const SVRangeSpec& range, bool trim,
                                              bool tracked, short writer)
{
    const SVGenericRange<int> resolved = GetRange(range);
    auto* galleySource = dynamic_cast<SVGalleyText*>(source);
    if (!galleySource)
        return SVMultiPageText::PasteTextRange(source, SVRangeSpec(resolved.start, resolved.end), trim, tracked, writer);
    sv::sptext::PasteTextToken token(this, "PasteText", true, *galleySource, resolved);
    if (!token.TryAcquire())
        return resolved;
    if (tracked && writer == 0 && IsTrackingChanges() && GetChangeTracker())
        writer = GetChangeTracker()->GetWriterManager().GetCurrentWriterNumber();

    // The source stays as it is: trimming and image fitting work on a copy.
    SVGalleyText copy(*galleySource);
    if (trim) {
        int size = copy.GetTextSize();
        while (size >= 2 && IsWhiteSpaceUnit(copy.GetCharacterAt(size - 1))) {
            copy.RemoveText(SVRangeSpec(size - 1, size));
            size = copy.GetTextSize();
        }
    }
    const SVElement* defaultElement = GetElementList().GetDefaultElement();
    std::vector<std::pair<int, SVEmbeddedImage>> fitted;
    std::vector<int> empty;
    copy.VisitEmbeddedRefs(SV::kForward, SVGenericRange<int>(0, copy.GetTextSize()), [&](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() != kEmbeddedImage || !object.GetRecord())
            return;
        SVEmbeddedImage image(object.GetRecord());
        const SVGenericDimension<int> size = image.GetSize(nullptr);
        // An image without width or height has no shape to fit and no place on a page.
        if (size.width <= 0 || size.height <= 0) {
            empty.push_back(offset);
            return;
        }
        if (!defaultElement || !defaultElement->GetParagraphSpec())
            return;
        const SVParagraphDesc desc(*defaultElement->GetParagraphSpec());
        const SVGenericDimension<int> fit = FitImageSizeAtPosition(
            *this, SVPositionSpec(resolved.start), desc, double(size.width) / double(size.height));
        if (size.width >= fit.width) {
            image.SetSize(fit);
            fitted.emplace_back(offset, image);
        }
    });
    // Last to first, so that the earlier offsets stay valid.
    for (auto entry = fitted.rbegin(); entry != fitted.rend(); ++entry) {
        copy.RemoveText(SVRangeSpec(entry->first, entry->first + 2));
        copy.InsertEmbeddedRef(entry->second, SVPositionSpec(entry->first), false);
    }
    for (auto offset = empty.rbegin(); offset != empty.rend(); ++offset)
        copy.RemoveText(SVRangeSpec(*offset, *offset + 2));
    // The copy is trimmed already: the base would take its last paragraph break as well.
    return SVMultiPageText::PasteTextRange(&copy, SVRangeSpec(resolved.start, resolved.end), false, tracked, writer);
}

SVGenericRange<int> SVSPText::PasteScrapText(SVGalleyScrapText& scrap, const SVRangeSpec& range, bool flag)
{
    const SVGenericRange<int> resolved = GetRange(range);
    SVGalleyText* source = scrap.GetText();
    if (!source)
        return resolved;
    const int origin = scrap.GetOrigin();
    if (origin == SVGalleyScrapText::kOriginBoardItem || origin == SVGalleyScrapText::kOriginBoardOutline) {
        sv::sptext::PasteTextToken token(this, "PasteText", true, *source, resolved);
        if (!token.TryAcquire())
            return resolved;
        SetSelection(SVRangeSpec(resolved.start, resolved.end), false);
        const SVElement* summary = GetElementList().FindElement(SVElement::kOutlineBody);
        return DropItemGalleyText(*source, SVUUID::Nil(), origin, summary, scrap.IsFragment());
    }
    return PasteScriptText(source, SVRangeSpec(resolved.start, resolved.end), !flag && GetTextSize() == 0, true, 0);
}

const SVSPText::DualDialogueScrapHooks& SVSPText::GetDualDialogueScrapHooks() { return DualDialogueHooks(); }
