#pragma once

#include <string>

namespace sv::ui {

// The text of the built-in default template ("Script/Screenplay.svxt" of the templates folder):
// a new script document, with the built-in elements, page layout, settings and default macros,
// written as a template of the document format. The text engine must be running.
std::string MakeDefaultTemplateText();

// The text of the built-in Plotwall template ("Script/Plotwall.svxt", File → New Plotwall): the
// default template whose window layout ("SplitState") shows the Plotwall in its one panel, so
// that a script made from it opens on its Plotwall. The text engine must be running.
std::string MakePlotwallTemplateText();

} // namespace sv::ui
