#pragma once

class SVElementList;

// The built-in element set every script falls back on: the screenplay elements, the act and
// sequence markers and the outline family, with their fonts, paragraph formats, Enter and Tab
// follow-ons, paginate-as names and shortcuts.
namespace SVScriptUtils {

// Appends the seventeen built-in elements to the list, in their fixed order. The list is neither
// cleared nor checked for names already there. The shortcuts of the first ten elements and of
// End of Act follow the application preference for function-key shortcuts. The elements carry no
// style sheet ID: the script gives them their styles when it takes them into its text.
void InitializeElementsListToDefaults(SVElementList* list);

} // namespace SVScriptUtils

namespace SVScriptUtils {

// The alternative built-in set, for scripts whose action is written in capitals: the built-in
// elements as InitializeElementsListToDefaults gives them, with the Action element's text shown
// in capitals.
void InitializeAlternativeElementList(SVElementList* list);

} // namespace SVScriptUtils
