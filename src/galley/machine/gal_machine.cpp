// The machine's trivial procedures and its operating-system version.

#include "galley/records/gal_engine.h"

int64_t gal_return_zero(galley_rec*, const char16_t*, int64_t) { return 0; }

// Left to right: what every new document stores and what paragraphs without a direction take.
int64_t gal_system_direction() { return 1; }

// Passes that repeat until the machine answers 1 run once.
int64_t gal_machine_pass_done() { return 1; }

// The draw mode of redraws after keyed insertion and of whole-document redraws.
int16_t gal_machine_draw_mode() { return 5; }

// The system keeps no version file that the engine reads here, so the version is 0.0.
int64_t gal_os_version() { return 0; }
