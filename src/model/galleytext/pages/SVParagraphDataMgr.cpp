/*
 * Answers what the paragraph run manager asks of its text, and instantiates that manager for
 * SVTextParagraphRun.
 */
#include "model/galleytext/pages/SVParagraphDataMgr.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/pages/SVTextParagraphRun.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <stdexcept>

namespace svparagraphdata {

int ResolveOffset(const SVGalleyText* text, const SVPositionSpec& at)
{
    if (text)
        return text->GetPosition(at);
    if (at.IsRelative())
        throw std::invalid_argument("A relative position needs the text of the paragraph runs.");
    return at.GetOffset();
}

int TextSize(const SVGalleyText& text)
{
    return text.GetTextSize();
}

int SelectionStart(const SVGalleyText& text)
{
    return text.GetRange(sv::textinterface::range::SELECTION).start;
}

bool TextRemovalTest(const SVGalleyText& text, const SVAbstractParagraphRun& run, bool* removed)
{
    const SVGalleyText::RunRemovalTest& test = text.GetRunRemovalTest();
    // Here *removed stays as the caller set it, and IsSwallowed goes on to its own range rules.
    if (!test)
        return false;
    *removed = test(run);
    return true;
}

bool TextRemovalNotice(const SVGalleyText& text, const SVAbstractParagraphRun& run)
{
    const SVGalleyText::RunRemovalNotice& notice = text.GetRunRemovalNotice();
    if (!notice)
        return false;
    // The text's notice stands in for the run's own: on true, NoticeRemoval skips OnRemovedByEdit.
    notice(run);
    return true;
}

bool HasTextRemovalTest(const SVGalleyText& text)
{
    return static_cast<bool>(text.GetRunRemovalTest());
}

} // namespace svparagraphdata

// Compiles the manager's ordinary members for this run type, called or not, so a run class lacking
// something they need fails here.
template class SVParagraphDataMgr<SVTextParagraphRun>;
