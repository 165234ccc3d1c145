/*
 * Serves the Go To tab from whatever window is in front, asking the display manager afresh in each
 * operation and coping with its absence. A document change makes Notify refill the lists; every
 * followed notification ends in a report of the pane state. RefreshLists settles the offered kinds
 * and the chosen kind first, then runs the one Fill method for that kind. Scenes, bookmarks and
 * header labels pass through Collect into mCollected before their argument-less Set call; the
 * other lists travel as arguments.
 */
#include "model/find/SVGotoDialog.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/elements/SVElementList.h"
#include "model/find/SVFindDialog.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVNoteMarker.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

#include <algorithm>

namespace {

// Notify compares against the first of these names, so the spelling here and there must stay the
// same.
constexpr const char* kFollowed[] = {"Active Document Changed", "switch panel type", "Pane Activated"};

SVDisplayMgr* DisplayManager()
{
    return SVDisplayMgr::GetInstance().get();
}

SVScript* FrontScript()
{
    SVDisplayMgr* display = DisplayManager();
    return display ? display->GetFrontScript() : nullptr;
}

SVSPText* FrontScriptText()
{
    SVScript* script = FrontScript();
    return script ? script->GetText() : nullptr;
}

// The text of the front window's text pane; null when the front window shows none.
SVGalleyText* FrontPaneText()
{
    SVDisplayMgr* display = DisplayManager();
    SVTextDisplay* pane = display && display->HasFrontTextDisplay() ? display->GetFrontTextDisplay() : nullptr;
    return pane ? dynamic_cast<SVGalleyText*>(pane->GetText()) : nullptr;
}

} // namespace

SVGotoDialog::SVGotoDialog()
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : kFollowed)
        centre.AddObserver(this, name);
}

SVGotoDialog::~SVGotoDialog()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

void SVGotoDialog::Notify(const SVNotification& notification)
{
    if (notification.GetName() == "Active Document Changed")
        RefreshLists();
    UpdateTextPaneState();
}

std::vector<std::string> SVGotoDialog::BuildKindList()
{
    // A row's position must equal its Kind value, since RefreshLists checks the stored kind
    // against the list's size. Page therefore comes first and the rest follow in kKindNames order.
    std::vector<std::string> kinds{kKindNames[kPage]};
    SVDisplayMgr* display = DisplayManager();
    const bool richText = display && display->HasFrontTextDisplay() && !display->GetFrontScript();
    if (!richText)
        kinds.insert(kinds.end(), kKindNames.begin() + 1, kKindNames.end());
    return kinds;
}

bool SVGotoDialog::IsTextPaneActive(bool paneUsable, bool scriptWindow, int kind)
{
    return paneUsable && (scriptWindow || kind == kPage);
}

int SVGotoDialog::KindOfShow(int showKind)
{
    switch (showKind) {
    case SVFindDialog::kGotoPage:
        return kPage;
    case SVFindDialog::kGotoScene:
        return kScene;
    case SVFindDialog::kGotoParagraph:
        return kParagraph;
    case SVFindDialog::kGotoBookmark:
        return kBookmark;
    case SVFindDialog::kGotoScriptNote:
        return kScriptNote;
    case SVFindDialog::kGotoRevision:
        return kRevision;
    case SVFindDialog::kGotoLabel:
        return kHeaderLabel;
    // -1 is no Kind value, so test for it before storing the result; RefreshLists would turn a
    // stored -1 into Page.
    default:
        return -1;
    }
}

void SVGotoDialog::UpdateTextPaneState()
{
    SVDisplayMgr* display = DisplayManager();
    SVDisplayPane* active = display ? display->GetActivePane() : nullptr;
    const bool usable = (display && display->HasFrontTextDisplay())
                        || (active && active->GetPaneKind() == SVDisplayPane::Kind::kPlotwall);
    SetTextPaneActive(usable, FrontScript() != nullptr);
}

void SVGotoDialog::RefreshLists()
{
    const std::vector<std::string> kinds = BuildKindList();
    SetGoToKinds(kinds);
    int kind = GetGoToType();
    // A document switch can leave a kind beyond a shorter list: with Page alone the size is 1, so
    // a stored kBookmark (3) falls back to 0, which the window receives before any list is filled.
    if (kind < 0 || kind >= static_cast<int>(kinds.size())) {
        kind = kPage;
        SetGoToType(kind);
    }
    UpdateDefaultButton();
    switch (kind) {
    case kPage:
        FillPages();
        break;
    case kScene:
        FillScenes();
        break;
    case kParagraph:
        FillElements();
        break;
    case kBookmark:
        FillBookmarks();
        break;
    case kRevision:
        FillRevisions();
        break;
    case kHeaderLabel:
        FillHeaderLabels();
        break;
    case kScriptNote:
        FillScriptNoteTypes();
        break;
    default:
        break;
    }
}

void SVGotoDialog::Collect(int kind)
{
    // A new finder replaces the old one even when no script is in front, so results of another
    // kind or document do not linger.
    mCollected = SVParDataFinder(kind);
    SVSPText* text = FrontScriptText();
    if (SVSPParagraphDataMgr* paragraphs = text ? text->GetScriptParagraphDataMgr() : nullptr)
        mCollected.Collect(*paragraphs);
}

void SVGotoDialog::FillPages()
{
    std::vector<std::string> labels;
    if (SVGalleyText* text = FrontPaneText()) {
        const int count = text->CountPages(0);
        // A negative count would become a huge size when cast, so it is clamped for the
        // reservation; the loop then simply does not run.
        labels.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (int page = 0; page < count; ++page)
            labels.push_back(text->GetPageLabel(page, 0));
    }
    SetPages(labels);
}

void SVGotoDialog::FillScenes()
{
    Collect(SVParDataInfo::kNumber);
    SetScenes();
}

void SVGotoDialog::FillElements()
{
    SVScript* script = FrontScript();
    SetElements(script ? script->GetElementList() : SVElementList());
}

void SVGotoDialog::FillBookmarks()
{
    Collect(SVParDataInfo::kBookmark);
    SetBookmarks();
}

void SVGotoDialog::FillRevisions()
{
    SVSPText* text = FrontScriptText();
    // The list passed is a temporary that ends with this statement; a window that needs the
    // revisions later must copy them.
    SetRevisions(text ? text->GetRevisionMgr().GetRevisions() : std::vector<SVRevisionObject>());
}

void SVGotoDialog::FillHeaderLabels()
{
    Collect(SVParDataInfo::kLabel);
    SetHeaderLabels();
}

void SVGotoDialog::FillScriptNoteTypes()
{
    SVScript* script = FrontScript();
    // The shared pointer keeps the note manager alive while its definitions are handed over.
    const std::shared_ptr<SVScriptNoteMgr> notes = script ? script->GetScriptNoteMgr() : nullptr;
    SetScriptNoteTypes(notes ? notes->GetNoteDefinitions() : std::vector<SVNoteMarker>());
}
