#pragma once

#include "core/geometry/SVGenericRange.h"
#include "galley/records/gal_engine.h"

#include <functional>
#include <memory>

class SVDeletionMgr;
class SVGalleyText;
class SVSPScrapText;
class SVSPText;

// What the drawing of one dual-dialogue column tells the line hook: set while the column draws
// (SVDualDialogueDrawContext::Scope) and read by SVDualDialogueLineGlitterHook, which the
// engine calls for each line of the column.
struct SVDualDialogueDrawContext {
    const SVSPText* owner = nullptr;
    std::shared_ptr<SVSPScrapText> scrap;
    SVGalleyText* column = nullptr;
    // The left column's right edge; 0 for the right column.
    int edge = 0;
    bool continued = false;
    // Where the line decorations are shifted to.
    co_ordinate offset{};

    // The context of the column being drawn; null when none is.
    static const SVDualDialogueDrawContext* Current();

    // Installs a context for its lifetime and puts the one before it back at the end.
    class Scope {
    public:
        explicit Scope(SVDualDialogueDrawContext context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::unique_ptr<SVDualDialogueDrawContext> mPrevious;
    };
};

// The engine's arguments of one line, as the line procedures get them.
struct SVDualDialogueLine {
    galley_rec* doc = nullptr;
    style_walk* walk = nullptr;
    std::int64_t line = 0;
    std::int64_t paragraph = 0;
    text_block* block = nullptr;
    point_start* first = nullptr;
    point_start* last = nullptr;
    point_start* previousFirst = nullptr;
    point_start* previousLast = nullptr;
    const co_ordinate* origin = nullptr;
    const rectangle* visible = nullptr;
    std::int64_t verb = 0;
};

// The script's line decorations that the columns of a dual dialogue draw too: the automatic
// CONT'D after a cue and the revision marks with the tracked deletions. The script's line hooks
// install them; while none is installed the columns draw their text alone.
class SVDualDialogueLineDecorations {
public:
    // (line, owner, column text, test whether the row starting at the offset carries the CONT'D).
    using ContinuedDrawer = std::function<void(const SVDualDialogueLine& line, const SVSPText& owner,
                                               SVGalleyText& column, const std::function<bool(int rowStart)>& test)>;
    // (line, owner, the column's deletion points (a copy pointed at the column text), the edge,
    // the offset of the decorations).
    using RevisionDrawer = std::function<void(const SVDualDialogueLine& line, const SVSPText& owner,
                                              const SVDeletionMgr& deletions, int edge, const co_ordinate& offset)>;

    SVDualDialogueLineDecorations() = delete;

    static void SetContinuedDrawer(ContinuedDrawer drawer);
    static void SetRevisionDrawer(RevisionDrawer drawer);
    static const ContinuedDrawer& GetContinuedDrawer();
    static const RevisionDrawer& GetRevisionDrawer();
};

// The line procedure of dual-dialogue columns: the decorations above for the context's column,
// then the engine's default line procedure. Nothing escapes it: a failing decoration is dropped.
void SVDualDialogueLineGlitterHook(galley_rec* doc, style_walk* walk, std::int64_t line, std::int64_t paragraph,
                                   text_block* block, point_start* first, point_start* last,
                                   point_start* previousFirst, point_start* previousLast, const co_ordinate* origin,
                                   const rectangle* visible, std::int64_t verb);
