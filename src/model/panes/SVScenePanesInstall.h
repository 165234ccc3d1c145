#pragma once

namespace sv {
// What the scene panes give the layers below them: the maker of the text and scene panes'
// navigators, the note dialogs' pane hooks (activating a script pane, scrolling to a note) and
// the window layout reader's hook for a scene panel's line switches.
void InstallScenePanes();
} // namespace sv
