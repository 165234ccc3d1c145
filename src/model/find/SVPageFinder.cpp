#include "model/find/SVPageFinder.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

#include <memory>

namespace {

// The alert of a label that names no page, in two halves around the quoted label (the ones the
// print range shares).
constexpr int kNoSuchPageString = 65030;
constexpr int kNoSuchPageEndString = 65036;

// A one-button alert.
constexpr int kOneButtonAlert = 0;

// Placement 0 of the scroller: the caret is brought into view plainly.
constexpr int kPlainPlacement = 0;

} // namespace

SVMultiPageText* SVPageFinder::PagedTextOf(SVTextDisplay* display)
{
    return display ? dynamic_cast<SVMultiPageText*>(display->GetText()) : nullptr;
}

int SVPageFinder::FindPage(const SVMultiPageText& text, const std::string& label)
{
    // A script text knows its locked labels (12A, 5-6); another text numbers its pages.
    const auto* script = dynamic_cast<const SVSPText*>(&text);
    const int page = script ? script->GetPageIndex(label) : text.PageLabelToIndex(label);
    // A label names a page only when that page shows exactly it: "07" or " 7" name no page, nor
    // does a number before the first page that a lookup would take as the first.
    if (page < 0 || !text.HasPage(page) || text.GetPageLabel(page, 0) != label)
        return -1;
    return page;
}

int SVPageFinder::PageStart(const SVMultiPageText& text, int page)
{
    if (!text.HasPage(page))
        return -1;
    // In speed view the paginated copy the text keeps answers for its pages; its offsets are
    // the text's own.
    const std::shared_ptr<SVGalleyText> linked = text.GetLinkedText();
    const SVGalleyText& pages = linked ? *linked : static_cast<const SVGalleyText&>(text);
    const SVGenericRange<int> range = pages.GetPageRange(page);
    return range.start < 0 || range.start > text.GetTextSize() ? -1 : range.start;
}

int SVPageFinder::PageInView(const SVMultiPageText& text)
{
    return text.GetPageIndexAt(SVPositionSpec(text.GetVisibleFocusPosition()), 0);
}

void SVPageFinder::ShowPageNotFound(const std::string& label)
{
    ShowAlert(GetStringResourceText(kNoSuchPageString) + "\"" + label + "\"" +
                  GetStringResourceText(kNoSuchPageEndString),
              std::string(), kOneButtonAlert);
}

void SVPageFinder::GoTo(const std::string& target, SVTextDisplay* display)
{
    SVMultiPageText* text = PagedTextOf(display);
    if (!text)
        return;
    if (text->GetPageLabel(PageInView(*text), 0) == target)
        return;
    const int page = FindPage(*text, target);
    const int start = page < 0 ? -1 : PageStart(*text, page);
    if (start < 0) {
        ShowPageNotFound(target);
        return;
    }
    const SVRangeSpec caret(start, start);
    display->Activate();
    display->SetSelection(caret, true);
    display->ScrollToRange(kPlainPlacement, caret);
}

void SVPageFinder::FindNext(int direction, SVTextDisplay* display, const std::string&)
{
    SVMultiPageText* text = PagedTextOf(display);
    if (!text)
        return;
    const int page = PageInView(*text) + (direction == kPrevious ? -1 : 1);
    // No wrap-around: the label of a page the text does not have is the one not found. (A locked
    // script labels a page past its last like the last, so the step is checked here.)
    if (page < 0 || page >= text->CountPages(0)) {
        ShowPageNotFound(std::to_string(page + 1 + text->GetHeaderMgr().GetStartingPage()));
        return;
    }
    GoTo(text->GetPageLabel(page, 0), display);
}
