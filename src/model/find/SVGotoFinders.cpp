/*
 * Turns the Go To tab's values into moves of the display. The kind selects the route: pages,
 * scenes, paragraphs, revisions and script notes have their own finder member, while bookmarks and
 * header labels share GoToParagraphData, which collects its items anew on each call. Go handles a
 * named target and Step a neighbouring one, so paragraphs, revisions and script notes can be
 * stepped through but not gone to.
 */
#include "model/find/SVGotoFinders.h"

#include "core/services/display/SVDisplayMgr.h"
#include "model/find/SVGotoDialog.h"
#include "model/find/SVGotoValues.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/runs/SVParDataFinder.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

bool SVGotoFinders::CanGo(const SVGotoValues& values) const
{
    switch (values.kind) {
    case SVGotoDialog::kPage: {
        if (values.page.empty())
            return false;
        SVDisplayMgr* display = SVDisplayMgr::GetInstance().get();
        SVTextDisplay* pane = display && display->HasFrontTextDisplay() ? display->GetFrontTextDisplay() : nullptr;
        const SVMultiPageText* text = SVPageFinder::PagedTextOf(pane);
        // The label must match a page at this moment, so Go is off for a label the front text
        // lacks. A scene number is only tested for being non-empty.
        return text && SVPageFinder::FindPage(*text, values.page) >= 0;
    }
    case SVGotoDialog::kScene:
        return !values.scene.empty();
    case SVGotoDialog::kBookmark:
    case SVGotoDialog::kHeaderLabel:
        return values.selectedRow.has_value();
    default:
        return false;
    }
}

// A name decides the target and the direction is then ignored; a null name steps from the
// selection. Without paragraph data the display is not even activated.
void SVGotoFinders::GoToParagraphData(int kind, SVTextDisplay* display, const std::string* name, int direction)
{
    SVSPText* text = SVFinder::ScriptTextOf(display);
    SVSPParagraphDataMgr* paragraphs = text ? text->GetScriptParagraphDataMgr() : nullptr;
    if (!paragraphs)
        return;
    SVParDataFinder finder(kind);
    finder.Collect(*paragraphs);
    // The item is selected in the text the display shows, from the display's own selection; the
    // display then takes the selection back.
    display->Activate();
    if (name)
        finder.GoTo(*paragraphs, *name);
    else
        finder.Next(*paragraphs, direction == SVFinder::kPrevious ? SVParDataInfo::kBackward : SVParDataInfo::kForward);
    display->UpdateSelection();
}

void SVGotoFinders::Go(const SVGotoValues& values, SVTextDisplay* display)
{
    switch (values.kind) {
    case SVGotoDialog::kPage:
        mPages.GoTo(values.page, display);
        break;
    case SVGotoDialog::kScene:
        mScenes.GoTo(values.scene, display);
        break;
    case SVGotoDialog::kBookmark:
        // The row is dereferenced, so an absent one must be stopped here; the pointer stays valid
        // because values outlives the call.
        if (values.selectedRow)
            GoToParagraphData(SVParDataInfo::kBookmark, display, &*values.selectedRow, SVFinder::kNext);
        break;
    case SVGotoDialog::kHeaderLabel:
        if (values.selectedRow)
            GoToParagraphData(SVParDataInfo::kLabel, display, &*values.selectedRow, SVFinder::kNext);
        break;
    default:
        break;
    }
}

void SVGotoFinders::Step(const SVGotoValues& values, int direction, SVTextDisplay* display)
{
    switch (values.kind) {
    case SVGotoDialog::kPage:
        mPages.FindNext(direction, display, {});
        break;
    case SVGotoDialog::kScene:
        mScenes.FindNext(direction, display, {});
        break;
    case SVGotoDialog::kParagraph:
        if (values.paragraphStart.empty())
            mParagraphs.FindNext(direction, display, values.paragraphElement);
        else
            mParagraphs.FindText(direction, display, values.paragraphElement, values.paragraphStart);
        break;
    case SVGotoDialog::kBookmark:
        // The null name makes this a step from the selection even when a row is selected in the
        // list.
        GoToParagraphData(SVParDataInfo::kBookmark, display, nullptr, direction);
        break;
    case SVGotoDialog::kRevision:
        mRevisions.FindNext(direction, display, values.selectedRow.value_or(std::string()));
        break;
    case SVGotoDialog::kHeaderLabel:
        GoToParagraphData(SVParDataInfo::kLabel, display, nullptr, direction);
        break;
    case SVGotoDialog::kScriptNote:
        mNotes.FindNext(direction, display, {});
        break;
    default:
        break;
    }
}

// Bookmarks and header labels need no entry here, as their finder lives only for one call.
void SVGotoFinders::Reset()
{
    mPages.Reset();
    mScenes.Reset();
    mParagraphs.Reset();
    mRevisions.Reset();
    mNotes.Reset();
}
