#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/script/SVEmbedRefHolder.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

class SVElementList;
class SVPositionSpec;
class SVRangeSpec;
class SVScript;
class SVSPParagraphDataMgr;
class SVSPParagraphRun;
class SVSPText;

// Questions about elements and moves of script text that the script, the element settings, the
// scene table, the boards and the cast-list rules share. Names are compared literally (ignoring
// case), never as patterns.
namespace SVScriptUtils {

// Whether the name is one of the seven standard element names, ignoring case.
bool IsStandardElementName(const std::string& name);

// A name for a new element that no element of the list carries. The base is the proposed name
// without a trailing " New", " New i" or " Newi"; every element named the base followed by an
// optional space, an optional "New" (with an optional space) and optional digits takes a number
// (the digits, else 1 for "New", else 0 for the base itself; "New Outline Element" also takes 1).
// When some element takes a number the answer is (true, base + " New" for the smallest free
// number 1, or + " New i" for a free i >= 2; "New Outline Element" gets " i" alone); otherwise
// (false, the proposed name). Without a list: (false, "").
std::pair<bool, std::string> MakeUniqueElementName(const SVElementList* list, const std::string& proposed);
std::pair<bool, std::string> MakeUniqueElementName(const SVScript& script, const std::string& proposed);

// Gives every paragraph of the old element the new one (flags: not silent, keep break
// characters). Nothing when the names are equal or either has no element in the script. The
// paragraphs are found in one walk and changed last to first inside one text update.
void ReplaceElementInScript(const std::string& oldName, const std::string& newName, SVScript& script);

// Whether a paragraph of the range has an element whose own class type, or the class type the
// walk reports for it, is in the set. False without a text or for an unresolved range.
bool DoesRangeContainElementInTypeList(const SVScript& script, const SVGenericRange<int>& range,
                                       const std::set<int>& types);

// The paragraph at the position takes the left indent of the nearest paragraph at or before it
// that is not a Summary: a Summary follows the element before it, other paragraphs their own.
void AutoAdjustLeftIndent(SVScript& script, const SVPositionSpec& position);
// The left indent AutoAdjustLeftIndent gives the paragraph at the offset; none when no element
// stands at or before it.
std::optional<std::int32_t> GetAutoLeftIndent(const SVSPText& text, int at);

// Moves the scene at the index (its heading up to the next heading) to the destination offset, -1
// for the end of the text. A destination inside the scene, an unknown index or a script without a
// Scene Heading element moves nothing. Opens no undo step of its own.
void MoveScene(SVScript& script, int sceneIndex, int destination);

// Moves the source text to the caret destination as one undo step (action 15) and answers the
// range the moved text occupies; a destination inside the source moves nothing and answers the
// unresolved range. A destination that is not a caret throws std::domain_error.
SVGenericRange<int> MoveTextRange(SVSPText& text, const SVRangeSpec& source, const SVRangeSpec& destination);

// The paragraph run at the position, made (over the whole paragraph with its end mark) when
// there is none; the flag tells whether it was made. Null run when the position does not resolve.
std::pair<SVSPParagraphRun*, bool> GetOrCreateParagraphRun(SVSPParagraphDataMgr& manager,
                                                           const SVPositionSpec& position);

// Every embedded object that starts in the range: its kind, a copy of its record's stream form
// and size, and its offset from the range start.
SVEmbedRefHolderVector CollectEmbedRefs(const SVSPText& text, const SVGenericRange<int>& range);
// Inserts the collected objects again at start + their offsets (first to last), each with its
// own stream form, so that replacing a paragraph's text keeps its objects. Offsets past the end
// of the text go to its end.
void ReinsertEmbedRefs(SVSPText& text, const SVEmbedRefHolderVector& holders, int start);

} // namespace SVScriptUtils
