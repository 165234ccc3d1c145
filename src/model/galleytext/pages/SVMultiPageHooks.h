#pragma once

#include "galley/records/gal_engine.h"

// Replaces the page hook (18), the second page hook (19), the progress hook (21) and the
// page-rectangle hook (30) of the document's hook table with the multi-page text's procedures and
// installs the table again with redrawing.
void InstallMultiPageHooks(memory_ref document);
