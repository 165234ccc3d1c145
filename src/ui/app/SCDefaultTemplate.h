#pragma once

#include <string>

namespace sv::ui {

// The text of the built-in default template ("Script/Screenplay.svxt" of the templates folder):
// a new script document, with the built-in elements, page layout, settings and default macros,
// written as a template of the document format. The text engine must be running.
std::string MakeDefaultTemplateText();

} // namespace sv::ui
