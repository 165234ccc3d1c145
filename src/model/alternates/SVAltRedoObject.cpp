#include "model/alternates/SVAltRedoObject.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "model/scripttext/SVSPText.h"

#include <memory>

SVAltRedoObject::~SVAltRedoObject() = default;

std::unique_ptr<SVAltUndoObject> SVAltRedoObject::PerformOnRun(SVSPParagraphRun& run, SVSPText& text)
{
    const SVTextUpdateGuard batch(&text, 1);
    AltChange change = StartChange(run);
    // Redoing an addition or a switch stores the line shown now, which is the version the
    // operation stored. The kept text is the alternate the switch brought in, never this one.
    if (StoredAlternate())
        BringBack(change, CopyOfLine(text));
    // Redoing a removal or a switch takes out of the list the alternate that was brought in.
    if (TookAlternateOut())
        TakeAway(change);
    std::unique_ptr<SVUndoObject> textStep = PerformWith(text, change);
    return std::make_unique<SVAltUndoObject>(GetType(), text, change.shown, change.takenId, std::move(textStep),
                                             GetAltText());
}
