#pragma once

#include <memory>

class SVCommandImp;
class SVDocument;
class SVSPText;
class SVTrackChangesPopoverLink;

namespace sv::trackchanges {

// The track-changes command of the id (1104–1111) for the document, as the command road makes it:
// for validation without popover and text, for execution with those of the focused script view.
// Null for any other id.
std::unique_ptr<SVCommandImp> MakeCommand(int commandID, SVDocument* document, SVTrackChangesPopoverLink* popover,
                                          SVSPText* text);

} // namespace sv::trackchanges
