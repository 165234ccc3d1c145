/*
 * Carries a text's options out to a dialog and back. FromText takes a snapshot with a plain
 * pointer to the text, and Apply later writes the snapshot into that same text, which must
 * therefore still exist.
 */
#include "model/pagination/dialogs/SVDocOptionsDataTransfer.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

namespace {

// The redraw mode a batch of page-layout changes ends with: draw the text again.
constexpr std::uint8_t kRedraw = 1;

} // namespace

SVDocOptionsDataTransfer SVDocOptionsDataTransfer::FromText(SVGalleyText& text) {
    SVDocOptionsDataTransfer record;
    record.text = &text;
    record.smartQuotes = text.UsesSmartQuotes();
    // The index runs one above the leading: leading 1 is shown as index 2, and Apply subtracts the
    // 1 again.
    record.lineSpacingIndex = text.GetDocumentLeading() + 1;
    const auto* script = dynamic_cast<const SVSPText*>(&text);
    record.isScriptText = script != nullptr;
    record.breakDialogueAndActionAtSentences = script && script->GetBreakDialogueAndActionAtSentences();
    return record;
}

void SVDocOptionsDataTransfer::Apply() const {
    if (!text)
        return;
    text->SetSmartQuotes(smartQuotes);
    auto* script = isScriptText ? dynamic_cast<SVSPText*>(text) : nullptr;
    // An unchanged spacing skips both the refolding and the full relayout.
    if (lineSpacingIndex - 1 != text->GetDocumentLeading()) {
        text->SetDocumentLeading(lineSpacingIndex - 1);
        if (script) {
            // The guard ends with this inner block, so the dual dialogues are folded again and the
            // update is closed before the relayout below.
            const SVTextUpdateGuard update(script, kRedraw);
            script->ExpandAllDualDialogues();
            script->CollapseAllDualDialogues();
        }
        // Every line takes the new spacing.
        text->Relayout(SVRangeSpec(0, text->GetTextSize()));
    }
    if (script)
        script->SetBreakDialogueAndActionAtSentences(breakDialogueAndActionAtSentences);
}
