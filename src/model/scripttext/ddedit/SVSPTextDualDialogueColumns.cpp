// The columns of a dual dialogue as a style dive meets them.
#include "model/scripttext/SVSPText.h"

#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

bool SVSPText::VisitEmbeddedColumns(memory_ref record, int, const ColumnTextVisitor& visitor)
{
    if (!record)
        return true;
    if (SVEmbeddedRef(record).GetKind() != kEmbeddedDualDialogue)
        return true;
    const SVEmbeddedDualDialogue object(this, record);
    object.VisitColumns([&visitor](SVSPScrapText&, SVGalleyText* column, SVEmbeddedDualDialoguePartition) {
        // The visitor takes a reference, so a column without text is passed over here and answered
        // with kVisitorContinue.
        return column ? visitor(*column) : kVisitorContinue;
    });
    // The visitor's answers go to VisitColumns alone; the caller gets true on every path, for
    // other embeds too.
    return true;
}
