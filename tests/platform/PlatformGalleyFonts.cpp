#include "galley/GalleyTestFonts.h"

// The platform tests' main loads the project's font configuration before Qt starts, and the
// engine's documents of these tests use that one: loading it again would swap fontconfig's
// configuration under Qt's font database.
bool GalleyTestFonts::Load()
{
    return true;
}
