#include "model/galleytext/procs/SVFormatProcs.h"

void InstallFormatProcs(engine_globals& globals)
{
    globals.default_style.procs.insert_proc = SVStyleInsertProc;

    gal_par_hooks& par = globals.default_par.par_procs;
    par.par_duplicate_proc = SVParDuplicateProc;
    par.par_delete_proc = SVParDeleteProc;
    par.par_alter_proc = SVParAlterProc;
    par.par_sheet_proc = SVParSheetProc;
    par.par_adjust_proc = SVParAdjustProc;
    // For lists replaced by copies it only registers the paragraphs' identities.
    globals.par_duplicate_keeping_copies = SVParDuplicateProc;
}
