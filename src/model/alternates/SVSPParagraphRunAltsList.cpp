/*
 * Fills the Cuewise list window with the versions of one dialogue line and shows it. The stored
 * texts come from the alternates manager in the order of the run's ids, and the shown line's text,
 * read from the script text by its paragraph range, is inserted at its place among them. The
 * window's rectangle is changed just for the call, and a run index past the stored alternates is
 * corrected on the way.
 */
#include "model/alternates/SVSPParagraphRunAlts.h"

#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/cuewise/SVCuewiseWindow.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <vector>

namespace {

std::string PlainTextOf(const SVGalleyText& text, const SVGenericRange<int>& range)
{
    return sv::ToUTF8(text.GetText16(SVRangeSpec(range.start, range.end), 0, 0, 0, 0));
}

} // namespace

void SVSPParagraphRunAlts::ShowAltsList(SVSPText& text, SVSPParagraphRun& run, const int& count)
{
    if (count <= 0)
        return;
    const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance();
    if (!cuewise)
        return;
    cuewise->SelectSession(&text, 0);
    SVCuewiseWindow* window = cuewise->GetListWindow();
    if (!window)
        return;
    window->SetIconKind(SVCuewiseWindow::kAlternatesIcon);

    // Choosing counts rows as positions in the cycle, so every stored alternate has its row.
    std::vector<SVCuewiseListItem> items;
    const SVAltManager& alternates = text.GetAltManager();
    for (std::int32_t id : run.GetAltIds()) {
        const SVGalleyText* stored = alternates.GetAltText(id);
        items.emplace_back(stored ? PlainTextOf(*stored, {0, stored->GetTextSize()}) : std::string());
    }
    // The shown line's place may equal the count of stored alternates but not exceed it, since the
    // insert below needs a position within the list. With 2 stored alternates an index of 5
    // becomes 2, the shown line is the last of three rows, and the run is corrected to match.
    const int current = std::min(run.GetCurrentAltIndex(), static_cast<int>(items.size()));
    if (run.GetCurrentAltIndex() > current)
        run.SetCurrentAltIndex(current);
    const SVGenericRange<int> line = GetDialogueRange(text, run);
    const bool shown = line.start != kNoLine;
    items.insert(items.begin() + current, SVCuewiseListItem(shown ? PlainTextOf(text, line) : std::string()));
    window->SetItems(items);
    cuewise->SetSessionState(SVCuewiseMgr::kAlternates);

    // For this showing the window sits under the line's first line, as wide as the paragraph.
    const SVGenericRect<int> previous = cuewise->windowRect;
    // Position and width come from the paragraph, the height stays as it was. Without a dialogue
    // line the rectangle is left alone.
    if (shown) {
        const SVParagraphDesc format = text.GetParagraphDesc(SVRangeSpec(line.start, line.start));
        const SVGenericRect<int> first = text.GetPositionRect(1, 0, SVPositionSpec(line.start));
        const SVGenericRect<int> page = text.GetPageRect();
        cuewise->windowRect = {page.x + format.GetLeftIndent(), first.y + first.height,
                               format.GetRightIndent() - format.GetLeftIndent(), previous.height};
    }
    window->SelectRow(current);
    window->ShowMode("Current Alts", false);
    cuewise->windowRect = previous;
}
