#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>

// The format procedures the program puts into the engine globals' default formats, so that every
// format of every document carries them. Each finds its text object through the document's host
// field and, with none, leaves the format to the engine's default.

// Typing format (style insert_proc): clears the adornment, lets the text's format steps adjust
// it, then runs the engine's default. Answers non-zero when the format changed.
int64_t SVStyleInsertProc(galley_rec* doc, style_info* style);

// Paragraph identity (the SVUUID in par_values8), kept unique across copies and undo, and the
// text's set of identities in step with the paragraph formats the engine adds and removes. A
// replaced paragraph format is shown to the text's format steps first. For lists replaced by copies
// (reason 1) the duplicate procedure changes no record, as InstallFormatProcs tells the engine.
void SVParDuplicateProc(galley_rec* source, galley_rec* doc, int64_t reason, memory_ref list, par_info* par);
void SVParDeleteProc(galley_rec* doc, int64_t reason, memory_ref list, par_info* par);
void SVParAlterProc(galley_rec* doc, par_info* oldPar, par_info* newPar, const par_info* mask);
void SVParAdjustProc(galley_rec* doc, par_info* par);

// Space before a paragraph that follows a changed sheet on its own value: rescaled by the sheet's
// spacing pair (below) when the dependent's space before differs from the sheet's (mask 0).
void SVParSheetProc(galley_rec* doc, const par_info* sheet, par_info* dependent, const par_info* mask);

// The spacing pair (u, v) a paragraph sheet carries in its first carried value: u in the high
// 32 bits, v in the low 32. A pair with u = 0 (as in a sheet that carries none) leaves the space
// before alone.
struct SVSheetSpacingPair {
    int32_t from = 0; // u
    int32_t to = 0;   // v
};
SVSheetSpacingPair GetSheetSpacingPair(const par_info& sheet);
void SetSheetSpacingPair(par_info& sheet, SVSheetSpacingPair pair);

// The space before that SVParSheetProc gives a dependent paragraph.
int64_t SheetScaledSpacing(int64_t dependentSpacing, int64_t sheetSpacing, SVSheetSpacingPair pair);

// Puts the six procedures above into the globals' default formats (engine start-up does).
void InstallFormatProcs(engine_globals& globals);
