/*
 * Fills the cards of the grid from the script's scenes and carries out what the user does with
 * them. Cards are reused where possible, so their state is set afresh each time they are handed
 * out. Tab steps select a card before focusing one of its fields, since the summary refuses focus
 * on an unselected card. Menu commands arrive by id, take their value from the item's title and
 * change the pane. Commands not handled here go on to the base controller.
 */
#include "ui/panes/cards/SCIndexCardPaneViewController.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/strings/SVNumberFormat.h"
#include "model/panes/SVIndexCardPane.h"
#include "model/panes/SVSceneFieldKind.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/commands/SCCommandRoad.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/panes/SCScenePane.h"
#include "ui/panes/cards/SCIndexCardCellView.h"
#include "ui/panes/cards/SCIndexCardFields.h"

#include <QMenuBar>

SCIndexCardPaneViewController::SCIndexCardPaneViewController(SCCollectionView& grid, SVScript* script,
                                                             SVIndexCardPane& pane, SCScenePane& fmPane)
    : SCScenePaneViewController(grid, script, pane, fmPane), mCards(pane)
{
}

double SCIndexCardPaneViewController::CellHeightForWidth(double width) const
{
    // A card 250 wide is 250 - 100 = 150 high.
    return width - 0.4 * width;
}

void SCIndexCardPaneViewController::FrameResized(KWCollectionView& view)
{
    AdjustCellsForView(view);
}

SCIndexCardCellView* SCIndexCardPaneViewController::CardAtIndex(std::int64_t index) const
{
    return dynamic_cast<SCIndexCardCellView*>(CellAtIndex(index));
}

KWGridCell* SCIndexCardPaneViewController::CellForIndex(std::int64_t index)
{
    // A reused card still shows its former scene, so new and reused cards alike pass through
    // SetCellValues.
    auto* card = dynamic_cast<SCIndexCardCellView*>(Grid().DequeueReusableCellWithIdentifier(GetCellIdentifier()));
    if (!card)
        card = new SCIndexCardCellView(GetCellIdentifier(), Grid().viewport(), &GetPane(), GetPane().GetFont());
    SetCellValues(*card, index);
    return card;
}

void SCIndexCardPaneViewController::RefreshCell(KWGridCell& cell)
{
    if (auto* card = dynamic_cast<SCIndexCardCellView*>(&cell))
        SetCellValues(*card, card->GetIndex());
}

void SCIndexCardPaneViewController::SetCellValues(SCIndexCardCellView& card, std::int64_t index)
{
    const KWCollectionGrid& grid = Grid().GetGrid();
    card.SetDisplayMode(GetPane().GetDisplayMode());
    card.SetSelected(grid.IsCellSelectedAtIndex(index));
    // Clears a drop mark that a reused card may still carry. Without a script the card gets an
    // empty scene.
    card.SetDropIndicatorSide(0);
    card.SetScene(GetScript() ? GetScript()->GetScene(static_cast<int>(index)) : SVScene());
}

void SCIndexCardPaneViewController::EditCardField(std::int64_t index, bool summary)
{
    KWCollectionGrid& grid = Grid().GetGrid();
    grid.ScrollToCellAtIndex(index);
    grid.SelectCellAtIndex(index, true);
    // Looked up only after scrolling, as a card out of view may have no cell until then. If there
    // is still none, the selection stays changed and no field gets the focus.
    SCIndexCardCellView* card = CardAtIndex(index);
    if (!card)
        return;
    QWidget* field = summary ? static_cast<QWidget*>(card->GetSummaryView()) : card->GetHeadingField();
    field->setFocus(Qt::TabFocusReason);
}

void SCIndexCardPaneViewController::SceneViewEditNextField(int /*sceneIndex*/)
{
    // The step starts from the grid's current card; the index passed in is not used. In summary
    // mode Tab goes from the heading of card 3 to its summary, then to the heading of card 4. In
    // script mode the summary is passed over, so it goes from heading to heading. On the last card
    // the step ends without wrapping round.
    const KWCollectionGrid& grid = Grid().GetGrid();
    const std::int64_t current = grid.CurrentIndex();
    if (current == KWCollectionGrid::kNotFound)
        return;
    const int field = GetFmPane().GetEditingFieldKind();
    const bool scriptMode = GetPane().GetDisplayMode() == 1;
    if (field == sv::scenefield::kHeading && !scriptMode)
        EditCardField(current, true);
    else if ((field == sv::scenefield::kSummary || scriptMode) && current + 1 < grid.GetNumberOfCells())
        EditCardField(current + 1, false);
}

void SCIndexCardPaneViewController::SceneViewEditPreviousField(int /*sceneIndex*/)
{
    const KWCollectionGrid& grid = Grid().GetGrid();
    const std::int64_t current = grid.CurrentIndex();
    if (current == KWCollectionGrid::kNotFound)
        return;
    const int field = GetFmPane().GetEditingFieldKind();
    // The reverse walk: from the heading of card 3 to the summary of card 2, or to its heading in
    // script mode. The first card's heading has nothing before it.
    if (field == sv::scenefield::kSummary)
        EditCardField(current, false);
    else if (field == sv::scenefield::kHeading && current > 0)
        EditCardField(current - 1, GetPane().GetDisplayMode() != 1);
}

void SCIndexCardPaneViewController::HandleContextMenu(KWCollectionView& view, const QPoint& windowPoint)
{
    const QPointF point = view.ToGrid(view.viewport()->mapFrom(view.window(), windowPoint));
    // A QPointer, because the card may be deleted while the menu is open; it then turns null and
    // the restore below is skipped.
    QPointer<SCIndexCardCellView> card(CardAtIndex(view.GetGrid().IndexOfCellAtPoint(point.x(), point.y())));
    // The menu acts on the cards, not on the text in their fields.
    const bool heading = card && card->IsHeadingEditable();
    const bool summary = card && card->IsSummaryEditable();
    if (card)
        card->SetFieldsEditable(false, false);
    // Both fields are off while the menu tracks, then get back the states saved above, so a field
    // that was already off stays off.
    const SVContextMenuItem chosen = GetPane().TrackContextMenu({windowPoint.x(), windowPoint.y()});
    if (card)
        card->SetFieldsEditable(heading, summary);
    // Id 0 means there is no command to perform. Any other id is performed through the road of the
    // window's menu bar.
    if (chosen.GetCommandID() == 0)
        return;
    if (SCCommandRoad* road = sv::ui::menus::GetMenuBarRoad(view.window()->findChild<QMenuBar*>()))
        road->PerformCommandWithID(chosen.GetCommandID());
}

void SCIndexCardPaneViewController::ChangeCardsAcross(const std::string& title)
{
    const int across = sv::ParseInt(title);
    if (across <= 0)
        return;
    mCards.SetCardColumnCount(across);
}

void SCIndexCardPaneViewController::ApplyCardFont(const SVFontSpec& font)
{
    mCards.SetFontAndStore(font);
    // CellForIndex gives the font only to a card it creates, so the grid is restarted to have the
    // cards made again in the new font.
    if (SCCollectionView* grid = GetCollectionView())
        grid->Restart();
    mCards.MarkModified();
}

void SCIndexCardPaneViewController::PerformSetFont(const std::string& title)
{
    PrepareMenuAction();
    // A running edit is ended before the title is checked, so an empty title still closes it.
    EndEditing();
    if (title.empty())
        return;
    SVFontSpec font = mCards.GetFont();
    font.SetName(title);
    ApplyCardFont(font);
}

void SCIndexCardPaneViewController::SetSize(const std::string& title)
{
    PrepareMenuAction();
    EndEditing();
    const int size = sv::ParseInt(title);
    if (size <= 0)
        return;
    // Works on a copy of the current font, so the name is kept and only the size changes.
    SVFontSpec font = mCards.GetFont();
    font.SetSize(size);
    ApplyCardFont(font);
}

void SCIndexCardPaneViewController::SendToScript()
{
    mCards.ExecuteCommand(kSendToScriptCommand);
}

bool SCIndexCardPaneViewController::PerformAction(std::string_view action, SVCommandUIObject& sender)
{
    if (action == "performCommand") {
        switch (sender.GetCommandID()) {
        // PrepareMenuAction is called here for cards across and Send to Script; the font and size
        // methods call it themselves.
        case kCardsAcrossCommand:
            PrepareMenuAction();
            ChangeCardsAcross(sender.GetTitle());
            return true;
        case kCardFontCommand:
            PerformSetFont(sender.GetTitle());
            return true;
        case kCardFontSizeCommand:
            SetSize(sender.GetTitle());
            return true;
        case kSendToScriptCommand:
            PrepareMenuAction();
            SendToScript();
            return true;
        default:
            break;
        }
    }
    return SCScenePaneViewController::PerformAction(action, sender);
}

void SCIndexCardPaneViewController::UpdateCommand(SVCommandUIObject& item)
{
    const int id = item.GetCommandID();
    const SVSPText* text = GetScript() ? GetScript()->GetText() : nullptr;
    switch (id) {
    case 1401:
        item.SetEnabled(false);
        return;
    case kSendToScriptCommand: {
        bool any = false;
        // Enabled in summary mode, in a pane that may be edited, once at least one selected scene
        // has a summary.
        if (GetPane().GetDisplayMode() != 1 && !GetPane().IsReadOnly())
            for (const SVScene& scene : GetPane().GetSelectedScenes())
                any = any || !scene.GetSummaryText().empty();
        item.SetEnabled(any);
        return;
    }
    case kCardsAcrossCommand:
        item.SetEnabled(true);
        // The tick follows the stored card settings, not the grid, and without script text no
        // entry is ticked.
        item.SetChecked(text && sv::ParseInt(item.GetTitle()) == text->GetCardSettings().cardsAcross);
        return;
    case kCardFontCommand:
        item.SetEnabled(true);
        item.SetChecked(item.GetTitle() == mCards.GetFont().GetName());
        return;
    case kCardFontSizeCommand:
        item.SetEnabled(true);
        // The font size is cut to a whole number before it is compared with the title.
        item.SetChecked(sv::ParseInt(item.GetTitle()) == static_cast<int>(mCards.GetFont().GetSize()));
        return;
    default:
        break;
    }
    if (id == 1005)
        item.SetEnabled(false);
    SCScenePaneViewController::UpdateCommand(item);
}
