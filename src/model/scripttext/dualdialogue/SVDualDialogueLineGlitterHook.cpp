/*
 * Draws the extra marks on each line of a dual-dialogue column before the engine draws the line
 * itself. The code drawing a column holds a Scope, which publishes its context in a static slot;
 * the hook reads that slot and hands the line to whichever drawers are installed. Context and
 * drawers are shared by the whole process without a lock.
 */
#include "model/scripttext/dualdialogue/SVDualDialogueLineGlitterHook.h"

#include "model/galleytext/text/SVGalleyText.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/scrap/SVSPScrapText.h"

#include <iostream>
#include <utility>

namespace {

std::unique_ptr<SVDualDialogueDrawContext>& CurrentContext()
{
    static std::unique_ptr<SVDualDialogueDrawContext> context;
    return context;
}

SVDualDialogueLineDecorations::ContinuedDrawer& ContinuedSlot()
{
    static SVDualDialogueLineDecorations::ContinuedDrawer drawer;
    return drawer;
}

SVDualDialogueLineDecorations::RevisionDrawer& RevisionSlot()
{
    static SVDualDialogueLineDecorations::RevisionDrawer drawer;
    return drawer;
}

void Decorate(const SVDualDialogueDrawContext& context, const SVDualDialogueLine& line)
{
    if (!context.owner || !context.column)
        return;
    SVGalleyText& column = *context.column;
    if (const auto& continued = ContinuedSlot()) {
        // The test accepts rows starting in the column's first paragraph, end excluded: with a cue
        // of 0 to 12, rows at 0 and 8 pass and a row at 12 does not.
        const SVGenericRange<int> cue = column.GetParagraphRange(0);
        const bool flagged = context.continued;
        continued(line, *context.owner, column,
                  [cue, flagged](int rowStart) { return flagged && rowStart >= cue.start && rowStart < cue.end; });
    }
    if (const auto& revisions = RevisionSlot()) {
        // Without a scrap the drawer still runs, with a default-made manager. SetText is called on
        // this local object, not on the scrap's own.
        SVDeletionMgr deletions;
        if (context.scrap)
            deletions = context.scrap->GetDeletions();
        deletions.SetText(&column);
        revisions(line, *context.owner, deletions, context.edge, context.offset);
    }
}

} // namespace

const SVDualDialogueDrawContext* SVDualDialogueDrawContext::Current()
{
    return CurrentContext().get();
}

// Scopes nest: opening B inside A stores A in B's mPrevious, so they must end in reverse order of
// opening.
SVDualDialogueDrawContext::Scope::Scope(SVDualDialogueDrawContext context)
    : mPrevious(std::exchange(CurrentContext(), std::make_unique<SVDualDialogueDrawContext>(std::move(context))))
{
}

SVDualDialogueDrawContext::Scope::~Scope()
{
    // This destroys the scope's own context, so a pointer taken from Current() must not outlive
    // the scope.
    CurrentContext() = std::move(mPrevious);
}

void SVDualDialogueLineDecorations::SetContinuedDrawer(ContinuedDrawer drawer)
{
    // An empty drawer turns the decoration off, since Decorate tests the slot before calling it.
    ContinuedSlot() = std::move(drawer);
}

void SVDualDialogueLineDecorations::SetRevisionDrawer(RevisionDrawer drawer)
{
    RevisionSlot() = std::move(drawer);
}

const SVDualDialogueLineDecorations::ContinuedDrawer& SVDualDialogueLineDecorations::GetContinuedDrawer()
{
    return ContinuedSlot();
}

const SVDualDialogueLineDecorations::RevisionDrawer& SVDualDialogueLineDecorations::GetRevisionDrawer()
{
    return RevisionSlot();
}

void SVDualDialogueLineGlitterHook(galley_rec* doc, style_walk* walk, std::int64_t line, std::int64_t paragraph,
                                   text_block* block, point_start* first, point_start* last,
                                   point_start* previousFirst, point_start* previousLast, const co_ordinate* origin,
                                   const rectangle* visible, std::int64_t verb)
{
    if (const SVDualDialogueDrawContext* context = SVDualDialogueDrawContext::Current()) {
        const SVDualDialogueLine args{doc,   walk, line,          paragraph,    block,  first,
                                      last,  previousFirst, previousLast, origin, visible, verb};
        // An exception from the CONT'D drawer also skips the revision marks of this line; the next
        // line tries both again.
        try {
            Decorate(*context, args);
        } catch (const std::exception& error) {
            std::cerr << "Dual dialogue line decoration failed: " << error.what() << '\n';
        }
    }
    // Kept outside the context test and the try block, so the text is drawn even with no context
    // or after a logged failure.
    gal_default_par_line(doc, walk, line, paragraph, block, first, last, previousFirst, previousLast, origin, visible,
                         verb);
}
