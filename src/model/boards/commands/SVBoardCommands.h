#pragma once

namespace sv::boards {

// Fills the board command table (the ids every board validates and performs: select all, new
// beats, links and their colours, zoom, snapping, arranging, sending to the script, find), installs
// the Plotwall's own command handler, and has every script made from now on take the board undo
// steps as its Plotwall attaches. Call it after the Plotwall's board kind is registered; calling it
// again changes nothing.
void InstallBoardCommands();

} // namespace sv::boards
