#pragma once

#include "galley/records/gal_engine.h"

// Empties a document whose formats are replaced next (gal_renew_empty_formats, and its view
// fields too where gal_renew_view_fields follows), without a port and with its text in one block,
// no links, offset entries or keys waiting and no character format that hears of deletions: the
// characters, the selection (a caret at 0), the caret fields, the change counts, the marks that
// the lines are to be measured again and that the text ends with no paragraph end, the measured
// positions and what hook 27 and the offsets it shifts hear are those that deleting the whole
// text leaves. The runs and their formats' use counts, which the renewal replaces, stay. False,
// changing nothing, for any other document, which the general deletion empties.
bool gal_empty_before_renewal(memory_ref doc);
