#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <functional>

class SVGalleyText;
class SVSPText;

// The paragraph procedures of the program's engine globals that draw what a script page shows
// beside its rows: scene numbers in both margins, the row's revision mark, the adornments of
// paragraph runs, the automatic
// "(CONT'D)" after a cue, the command delegate's row decorations and the script-note markers
// (line procedure), and the shaded box of a dual dialogue open for editing in place (predraw
// procedure). Each finds its script text through the document's host field and draws nothing for
// any other document. Main thread only.

// The line procedure: the decorations above while the script text's decoration flag is set
// (verb 1 draws none), then the engine's default.
void SVLineGlitterHook(galley_rec* doc, style_walk* walk, int64_t line, int64_t paragraph, text_block* block,
                       point_start* first, point_start* last, point_start* previousFirst, point_start* previousLast,
                       const co_ordinate* origin, const rectangle* visible, int64_t verb);
// The predraw procedure (verb 3): the rows of a dual dialogue open for editing in place get the
// box background and its rules, the document's background put back after every box row; every
// other row, of every document, is erased as the engine erases a row without the procedure.
void SVLineBackgroundHook(galley_rec* doc, style_walk* walk, int64_t line, int64_t paragraph, text_block* block,
                          point_start* first, point_start* last, point_start* previousFirst, point_start* previousLast,
                          const co_ordinate* origin, const rectangle* visible, int64_t verb);

// The CONT'D after a cue's last row when the predicate says the row starting at the offset
// carries it: the settings' CONT'D text (typographic quotes as the document asks), one space
// width after the end of the cue's text (its paragraph mark left out), on the cue's baseline.
// Nothing for verb 1.
// rowText is the text the row belongs to: the script text, or a column of its dual dialogue.
void DrawContinuedLabel(const SVSPText& text, const SVGalleyText& rowText, galley_rec* doc, text_block* block,
                        point_start* first, point_start* last, const co_ordinate* origin, int64_t verb,
                        const std::function<bool(int rowStart)>& predicate);

// Puts the two procedures into the globals' default paragraph format and the CONT'D drawer into
// the dual-dialogue columns; the removal takes the drawer away again.
void InstallLineDrawingHooks(engine_globals& globals);
void RemoveLineDrawingHooks();
