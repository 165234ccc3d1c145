/*
 * Fills the bookmarks pop-up each time it is about to show and jumps to the bookmark chosen.
 * Opening collects the front script's bookmarks, throws out the items of the last opening and
 * inserts new ones, each carrying its text position and a "bookmark" mark. Choosing one reads that
 * position back, checks it against the front text of that moment, then selects the paragraph there
 * and scrolls to it. No bookmark is held between the two steps except in the menu items.
 */
#include "ui/toolbar/SCBookmarksToolbarItemMenuDelegate.h"

#include "core/services/app/SVApp.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/documents/SVDocument.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/runs/SVParDataFinder.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitView.h"
#include "platform/commands/SCMenuCommandUIObject.h"

#include <QAction>
#include <QMenu>

namespace {

// Placement 2 of the scroller: the range stands in view.
constexpr int kScrollPlacement = 2;
// The pop-up's fixed items: its title first, two at its end.
constexpr int kFixedItems = 3;

bool ShowsOutlineOrCards(const SVSplitView* split) {
    const SVView* panel = split ? split->GetActivePanel() : nullptr;
    const int type = panel ? panel->GetPanelType() : 0;
    return type == SVView::kOutlinePanel || type == SVView::kCardsPanel;
}

// Either lock is enough, the front document's or the text's own; a missing document or text counts
// as unprotected.
bool IsProtected(SVDisplayMgr& displays, const SVSPText* text) {
    const SVDocument* document = displays.GetFrontDocument();
    return (document && document->GetSecurity().IsReadOnly()) || (text && text->IsReadOnly());
}

bool IsVetoed(int commandID) {
    SVApp* app = SVApp::GetInstance();
    // Without an application every command counts as vetoed.
    return !app || app->IsCommandBlocked(commandID);
}

} // namespace

// The menu is the parent and deletes the delegate with itself.
SCBookmarksToolbarItemMenuDelegate::SCBookmarksToolbarItemMenuDelegate(QMenu* menu) : QObject(menu) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { MenuWillOpen(menu); });
    connect(menu, &QMenu::triggered, this, [this, menu](QAction* item) {
        // The edit item lacks the mark and is passed over here. QMenu also emits triggered for
        // actions of submenus, hence the check that the item is the menu's own.
        if (item->property("bookmark").toBool() && menu->actions().contains(item))
            MenuItemSelected(item);
    });
}

void SCBookmarksToolbarItemMenuDelegate::MenuWillOpen(QMenu* menu) { UpdateMenu(menu); }

void SCBookmarksToolbarItemMenuDelegate::UpdateMenu(QMenu* menu) {
    const auto& displays = SVDisplayMgr::GetInstance();
    SVScript* script = displays ? displays->GetFrontScript() : nullptr;
    // With nothing in front the menu keeps its old items. A document without a script goes on and
    // shows the "no bookmarks" item, since the finder stays empty.
    if (!menu || !displays || (!script && !displays->GetFrontDocument()))
        return;
    SVSPText* text = script ? script->GetText() : nullptr;
    const bool enabled =
        !ShowsOutlineOrCards(displays->GetFrontSplitView()) && !IsProtected(*displays, text) && !IsVetoed(kBookmarksCommand);

    SVParDataFinder bookmarks(SVParDataInfo::kBookmark);
    if (SVSPParagraphDataMgr* paragraphs = text ? text->GetScriptParagraphDataMgr() : nullptr)
        bookmarks.Collect(*paragraphs);

    // Title, A, B, separator, edit makes five: index 1 is removed twice, which leaves the three
    // fixed items.
    while (menu->actions().size() > kFixedItems) {
        QAction* item = menu->actions().at(1);
        menu->removeAction(item);
        // removeAction only detaches an item, so those the menu owns are deleted here to keep them
        // from piling up.
        if (item->parent() == menu)
            delete item;
    }
    // Now the separator. Inserting each item before it keeps the finder's order; if it were null,
    // insertAction would append.
    QAction* before = menu->actions().value(1);
    if (bookmarks.GetObjects().empty()) {
        auto* none = new QAction(QString::fromLatin1(kNoBookmarks), menu);
        none->setEnabled(false);
        menu->insertAction(before, none);
    } else {
        for (const SVParDataObject& bookmark : bookmarks.GetObjects()) {
            const std::string title = sv::platform::EscapeMenuTitle(bookmark.GetName());
            auto* item = new QAction(QString::fromStdString(title), menu);
            item->setData(bookmark.GetPosition());
            item->setProperty("bookmark", true);
            item->setEnabled(enabled);
            menu->insertAction(before, item);
        }
    }
    // The last item is the edit command, which follows the same condition as the bookmarks.
    if (!menu->actions().isEmpty())
        menu->actions().back()->setEnabled(enabled);
}

void SCBookmarksToolbarItemMenuDelegate::MenuItemSelected(const QAction* item) {
    const auto& displays = SVDisplayMgr::GetInstance();
    SVScript* script = displays ? displays->GetFrontScript() : nullptr;
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!item || !text)
        return;
    const int position = item->data().toInt();
    // The text may have shrunk or another script come to the front since the menu was filled. A
    // position equal to the size is allowed: it is the end of the text.
    if (position < 0 || position > text->GetTextSize())
        return;
    SVGenericRange<int> paragraph = text->GetParagraphRange(position);
    // The paragraph's break stays out of the selection: 10 to 25 with a break at 24 selects 10 to
    // 24, and a paragraph that is only a break, 10 to 11, becomes a caret at 10.
    if (paragraph.end > paragraph.start) {
        const char16_t last = text->GetCharacter(paragraph.end - 1);
        if (last == u'\r' || last == u'\n')
            --paragraph.end;
    }
    const SVRangeSpec range(paragraph.start, paragraph.end);
    // A text found above implies that displays is not null. The front pane takes the selection if
    // there is one, otherwise the text itself does.
    if (SVTextDisplay* pane = displays->GetFrontTextDisplay())
        pane->SetSelection(range, true);
    else
        text->SetSelection(range, true);
    text->ScrollRangeIntoView(kScrollPlacement, range);
}
