#include "model/alternates/SVAltRedoObject.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <utility>

SVAltRedoObject::~SVAltRedoObject() = default;

std::unique_ptr<SVAltUndoObject> SVAltRedoObject::PerformOnRun(SVSPParagraphRun& run, SVSPText& text)
{
    const SVTextUpdateGuard batch(&text, 1);
    SVAltManager& manager = text.GetAltManager();
    std::vector<std::int32_t> ids = run.GetAltIds();
    const int shown = std::clamp(run.GetCurrentAltIndex(), 0, static_cast<int>(ids.size()));
    // Redoing an addition or a switch stores the line shown now, which is the version the
    // operation stored. The kept text is the alternate the switch brought in, never this one.
    if (StoredAlternate()) {
        std::shared_ptr<SVGalleyText> line = CopyOfLine(text);
        BringBack(manager, ids, shown, std::move(line));
    }
    // Redoing a removal or a switch takes out of the list the alternate that was brought in.
    const std::int32_t taken = TookAlternateOut() ? TakeAway(manager, ids) : -1;

    std::unique_ptr<SVUndoObject> textStep = PerformTextChange();

    if (SVSPParagraphRun* restored = RunAtParagraph(text)) {
        restored->SwapAltIds(ids);
        restored->SetCurrentAltIndex(GetAltIndex());
    }
    PutCaretAtLineEnd(text);
    return std::make_unique<SVAltUndoObject>(GetType(), text, shown, taken, std::move(textStep), GetAltText());
}
