#pragma once

class SVSPText;

namespace sv::alternates {

// Registers the undo steps of the alternate operations (codes 1040 to 1044) in the script text's
// table; a text that has them already keeps them.
void AttachAlternates(SVSPText& text);

} // namespace sv::alternates
