#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/text/formats/SVAttributedString.h"

class SVScene;
class SVScript;
class SVSPText;
class SVTextInterface;

// A scene's summary lives in the script text: the Summary paragraphs (class type 9) right after
// its heading paragraph. Older documents kept it in the heading paragraph's run, or embedded in
// the text (kind 7) in the binary stream; these operations read, write and convert them. Missing
// pieces (no text, no element list, no Summary element) end them quietly with an unresolved
// range ({0x7fffffff, 0}) or false.
namespace SVScriptUtils {

enum class IncludeReturn { kKeep = 0, kRemove = 1 };

// The run of Summary paragraphs that starts at the paragraph holding the position; unresolved
// when that paragraph is no Summary. With kRemove, a closing carriage return is left out.
SVGenericRange<int> GetSummaryRangeAtPosition(const SVScript& script, int position, IncludeReturn includeReturn);
// The summary after the scene's heading paragraph.
SVGenericRange<int> GetSceneSummaryRange(const SVScript& script, const SVScene& scene, IncludeReturn includeReturn);
// The scene's summary text; empty in the Summary element's font when there is none or the text
// cannot be locked within five tries of 10 ms.
SVAttributedString GetSceneSummary(const SVScript& script, const SVScene& scene);
// Replaces the text of the paragraph at the position (without its mark) as one undo step (17);
// nothing, and an unresolved range, when the text is the paragraph's own.
SVGenericRange<int> ReplaceParagraphText(SVScript& script, int position, const SVAttributedString& text);
// A new Summary paragraph holding the text at the position (after a new paragraph break, at the
// end of the text when atTextEnd); the Summary element joins the list when it has none.
SVGenericRange<int> InsertSummary(SVScript& script, int position, const SVAttributedString& text, bool atTextEnd);
// Replaces the summary at the position (one undo step); an empty text leaves one empty Summary
// paragraph; without a summary, one is inserted.
SVGenericRange<int> ReplaceSummary(SVScript& script, int position, const SVAttributedString& text, bool atTextEnd);
// Whether the paragraph holding the range's end starts at its start and ends at its end.
bool RangeEndsInOwnParagraph(const SVSPText& text, const SVGenericRange<int>& range);
// Marks the range hidden text when the text does not show hidden text.
void HideIfHiddenTextNotShown(SVSPText& text, const SVGenericRange<int>& range);

// The embedded summaries (kind 7) become the summaries of their paragraphs' runs and leave the
// text, without undo and with revision mode off; a script then converts them once loaded (the
// post-load action "99legacySummaryProcessor").
void ExtractSummariesAndBuildSceneMarkers(SVTextInterface& text);
// The runs' summaries go into the text as embedded objects at the end of their headings (of at
// least 3 characters), for a binary stream to carry.
void EmbedSceneSummaries(SVTextInterface& text);
// The runs' summaries become Summary paragraphs, last scene first, without undo steps, keeping
// the selection and every note on the same text. The alert that tells the writer shows only
// when some scene has such a summary. False without a text, its paragraph runs or an undo manager.
bool ConvertLegacySceneSummary(SVScript& script);

} // namespace SVScriptUtils
