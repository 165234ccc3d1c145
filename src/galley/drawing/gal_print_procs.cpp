// The machine's printing procedures.

#include "galley/records/gal_engine.h"

namespace {

constexpr int16_t screen_resolution = 72;

int16_t or_screen(int64_t value) { return value > 0 ? static_cast<int16_t>(value) : screen_resolution; }

} // namespace

void gal_set_print_resolution(galley_rec* doc, gal_port* port)
{
    if (port->h_resolution == 0)
        port->h_resolution = or_screen((doc->resolution >> 16) & 0xFFFF);
    if (port->v_resolution == 0)
        port->v_resolution = or_screen(doc->resolution & 0xFFFF);
}

// Printing needs no set-up of its own here: the port of the print job is an ordinary drawing port.
void gal_begin_print(galley_rec*, gal_port*) {}
void gal_end_print(galley_rec*, gal_port*) {}
