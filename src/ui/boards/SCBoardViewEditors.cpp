/*
 * Keeps a foreground and a background item editor on the board's viewport and stored images for
 * items that have no live editor. A scope from foregroundEditorScope sets mUseBackgroundEditor,
 * and moveEditor then finds or builds the box for an item in the matching holder. Letting a box go
 * normally runs cacheEditor first, so its last look remains as an image. Before a paint pass
 * takeSnapshots fills in missing images, and during the pass the function from painterFor draws
 * them. The boxes call back through the host methods at the end, which forward mouse, key, escape
 * and undo work to the view and the board.
 */
#include "ui/boards/SCBoardViewEditors.h"

#include "core/services/logs/SVErrorHandler.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/commands/SVBoardAttributeUndo.h"
#include "ui/boards/SCBoardView.h"
#include "ui/boards/items/SCItemBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <exception>

SCBoardViewEditors::SCBoardViewEditors(SCBoardView& view) : mView(view) {}

SCBoardViewEditors::~SCBoardViewEditors() { reset(); }

std::shared_ptr<SVDisplayBoard> SCBoardViewEditors::board() const { return mView.board(); }

// ---- the holders ----

SCItemBox* SCBoardViewEditors::editor() const
{
    return mUseBackgroundEditor ? mBackgroundEditor.data() : mEditor.data();
}

// A null id asks about the mode alone. With an id, a locked item gets the background editor even
// when the mode says foreground.
bool SCBoardViewEditors::shouldUseBackgroundEditor(const SVUUID* id) const
{
    return (id && mView.isLocked(*id)) || mUseBackgroundEditor;
}

// Returns null when there is no board, no list item for the id, or no item linked to this board.
// The viewport becomes the box's Qt parent, so a box also goes with the viewport, and the QPointer
// holders then read null.
SCItemBox* SCBoardViewEditors::makeEditor(const SVUUID& id, bool withSpelling)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    const std::shared_ptr<SVListItem> listItem = shown ? shown->FindListItem(id) : nullptr;
    const std::shared_ptr<SVItem> item = listItem ? listItem->FindLinkedItem(shown->GetID()) : nullptr;
    if (!item)
        return nullptr;
    auto* box = new SCItemBox(item, listItem, this, mView.viewport());
    box->hide();
    box->initializeWithSpellingProvider(withSpelling ? shown->GetSpellCheckerProvider().get() : nullptr);
    box->synchToData(false);
    return box;
}

// Reuses a box before building one. If the foreground holder is empty and the background box
// already shows this item, the two holders swap, so the item keeps its box. Otherwise the
// foreground box, or failing that the background one, is returned when it already shows the id.
SCItemBox* SCBoardViewEditors::moveEditor(const SVUUID& id)
{
    const bool background = shouldUseBackgroundEditor(&id);
    if (!background && !mEditor) {
        if (mBackgroundEditor && mBackgroundEditor->hasItem() && mBackgroundEditor->getID() == id)
            std::swap(mEditor, mBackgroundEditor);
        if (mEditor && mEditor->hasItem())
            return mEditor.data();
    } else {
        SCItemBox* current = mEditor ? mEditor.data() : mBackgroundEditor.data();
        if (current && current->hasItem() && current->getID() == id)
            return current;
    }
    QPointer<SCItemBox>& holder = background ? mBackgroundEditor : mEditor;
    // The new box is made before the old one is touched, so a failure here returns null and leaves
    // the holder as it was.
    SCItemBox* made = makeEditor(id, true);
    if (!made)
        return nullptr;
    // The outgoing box is snapshotted while it is still in its holder. The holder then points at
    // the new box before the old one is hidden, so code reached from the hiding finds the new
    // editor.
    if (holder)
        cacheEditor({holder.data()});
    QPointer<SCItemBox> old = holder;
    holder = made;
    resetHolder(old);
    return made;
}

// For a background item the box is released again before this returns. The pointer then names a
// box waiting for its deferred deletion: use it at once, and keep it only through a QPointer.
SCItemBox* SCBoardViewEditors::getSubViewFrom(const SVUUID& id)
{
    SCItemBox* box = moveEditor(id);
    if (box) {
        box->setAttached(true);
        box->synchToData(false);
        box->raise();
    }
    if (shouldUseBackgroundEditor(&id))
        releaseEditor();
    return box;
}

// The scope puts the mode right for this item first, then a fresh image ends the call without
// making an editor.
SCItemBox* SCBoardViewEditors::addBeatToView(const SVUUID& id)
{
    const SCEditorScope scope = foregroundEditorScope(&id);
    if (mSnapshots.isFresh(id))
        return nullptr;
    return getSubViewFrom(id);
}

// Takes the picture with the item's editing state switched off and puts that state back on both
// ways out, so a grab that throws does not leave the item marked or out of editing. An expired
// item gives a null image.
QImage SCBoardViewEditors::grab(SCItemBox& box)
{
    const std::shared_ptr<SVItem> item = box.item().lock();
    if (!item)
        return {};
    // The image holds no border and no caret: the pass draws the border over it.
    const bool editing = item->IsEditing();
    item->SetEditing(false);
    item->GetStateFlags() |= SVDisplayData::kSnapshotMark;
    // While this is set, isHoldingSnapshotOf answers true for this one item, which lets code
    // called during the drawing tell a snapshot from a normal paint.
    mSnapshotting = item.get();
    QImage image;
    try {
        image = box.grab().toImage();
    } catch (...) {
        mSnapshotting = nullptr;
        item->GetStateFlags() &= ~static_cast<std::uint64_t>(SVDisplayData::kSnapshotMark);
        item->SetEditing(editing);
        throw;
    }
    mSnapshotting = nullptr;
    item->GetStateFlags() &= ~static_cast<std::uint64_t>(SVDisplayData::kSnapshotMark);
    item->SetEditing(editing);
    return image;
}

void SCBoardViewEditors::cacheEditor(const std::vector<SCItemBox*>& editors)
{
    std::vector<SCItemBox*> list = editors;
    // An empty list stands for both holders. Either may be null, and the loop skips null boxes and
    // boxes whose item has gone.
    if (list.empty())
        list = {mEditor.data(), mBackgroundEditor.data()};
    for (SCItemBox* box : list) {
        const std::shared_ptr<SVItem> item = box ? box->item().lock() : nullptr;
        if (!item)
            continue;
        // The layout is thrown away before the grab. An item that no longer shows through an
        // editor loses its image instead of getting a new one.
        item->InvalidateLayout();
        if (item->HasItemEditor())
            mSnapshots.store(item->GetID(), grab(*box));
        else
            mSnapshots.drop(item->GetID());
    }
    mView.setNeedsDisplay();
}

void SCBoardViewEditors::resetHolder(QPointer<SCItemBox>& holder)
{
    SCItemBox* box = holder.data();
    // Emptied before the box is hidden, so anything the hiding sets off finds no editor here.
    holder.clear();
    if (!box)
        return;
    // The box may be the one whose event is being handled: it goes once that is over.
    box->setAttached(false);
    box->hide();
    box->deleteLater();
    mView.setNeedsDisplay();
}

void SCBoardViewEditors::resetForegroundEditor() { resetHolder(mEditor); }

void SCBoardViewEditors::resetBackgroundEditor() { resetHolder(mBackgroundEditor); }

// In background mode the foreground box is left alone and only the background one goes. Otherwise
// both are snapshotted and removed, foreground first.
void SCBoardViewEditors::releaseEditor()
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (mView.isActive() && shown && shown->GetFocusedItemID().is_nil())
        mView.makeSelfFirstResponder();
    if (!mUseBackgroundEditor) {
        if (mEditor) {
            // The writer's typing is committed before the image is taken.
            if (QWidget* focused = mEditor->focusWidget(); focused && mEditor->isAncestorOf(focused))
                mView.makeSelfFirstResponder();
            // The holder is read again after the focus has moved. Had that emptied it, the list
            // would hold one null entry, which is skipped, and not be an empty list, which would
            // mean both holders.
            cacheEditor({mEditor.data()});
        }
        resetForegroundEditor();
    }
    if (mBackgroundEditor)
        cacheEditor({mBackgroundEditor.data()});
    resetBackgroundEditor();
}

// The box stays in its holder, so a later getSubViewFrom for the same item can attach it again
// without building a new one.
void SCBoardViewEditors::detachEditor()
{
    SCItemBox* current = editor();
    if (!current || !current->isVisible())
        return;
    current->setAttached(false);
    current->hide();
    if (mView.allowsFirstResponder())
        mView.makeSelfFirstResponder();
}

void SCBoardViewEditors::removeItems(const std::list<SVUUID>& ids)
{
    for (const SVUUID& id : ids) {
        mSnapshots.drop(id);
        if (mEditor && mEditor->getID() == id) {
            detachEditor();
            resetForegroundEditor();
        }
    }
}

// The scope captures this object and must not outlive it. Leaving it sets the opposite of what
// entering set, not the value found before: for an unlocked item on an initialised board the
// background mode is off inside and on afterwards.
SCEditorScope SCBoardViewEditors::foregroundEditorScope(const SVUUID* id)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    bool editable = shown ? shown->IsInitialized() : true;
    if (id && editable)
        editable = !mView.isLocked(*id);
    return SCEditorScope([this, editable] { mUseBackgroundEditor = !editable; },
                         [this, editable] { mUseBackgroundEditor = editable; });
}

SCEditorScope SCBoardViewEditors::getEditorScope()
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || !mView.isActive() || shown->GetFocusedItemID().is_nil())
        return {};
    const SVUUID focused = shown->GetFocusedItemID();
    return foregroundEditorScope(&focused);
}

// Deletes the boxes at once, not later, because each was given this object as its host and the
// destructor runs this too. It must therefore not be called from inside an event of one of the
// boxes.
void SCBoardViewEditors::reset()
{
    for (QPointer<SCItemBox>* holder : {&mBackgroundEditor, &mEditor}) {
        if (SCItemBox* box = holder->data()) {
            holder->clear();
            delete box;
        }
    }
    mSnapshots.clear();
}

// ---- snapshots ----

void SCBoardViewEditors::refreshItemBoxCache(bool all)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (all || !shown) {
        mSnapshots.invalidateAll();
    } else {
        shown->VisitItems(
            [this, &shown](SVItemType, const SVUUID& id) {
                if (const std::shared_ptr<SVItem> item = shown->FindItem(id); item && item->HasFocusMark())
                    mSnapshots.invalidate(id);
            },
            1);
    }
    layoutEditors();
    mView.setNeedsDisplay();
}

void SCBoardViewEditors::invalidateSnapshot(const SVUUID& id) { mSnapshots.invalidate(id); }

// An open foreground editor is pictured as it stands. For other items a temporary box is built
// without the spelling provider and deleted whether or not the grab succeeds.
QImage SCBoardViewEditors::grabItem(const SVUUID& id)
{
    if (mEditor && mEditor->getID() == id)
        return grab(*mEditor);
    SCItemBox* box = makeEditor(id, false);
    if (!box)
        return {};
    // Shown off the screen, so that its controls draw, and gone at once.
    box->setAttribute(Qt::WA_DontShowOnScreen);
    box->show();
    QImage image;
    try {
        image = grab(*box);
    } catch (...) {
        delete box;
        throw;
    }
    delete box;
    return image;
}

const QImage* SCBoardViewEditors::snapshotOf(const SVUUID& id)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    const std::shared_ptr<SVItem> item = shown ? shown->FindItem(id) : nullptr;
    if (!item || !item->HasItemEditor()) {
        mSnapshots.drop(id);
        return nullptr;
    }
    return mSnapshots.ensure(*item, [this](const SVUUID& each) { return grabItem(each); });
}

// Goes before the pass, because the painter only looks images up and never makes one.
void SCBoardViewEditors::takeSnapshots(const SVGenericRect<int>& boardRect)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    if (!shown || !shown->ShowsItemEditors())
        return;
    mSnapshots.prune([&shown](const SVUUID& id) -> const SVItem* { return shown->FindItem(id).get(); });
    // The ids are gathered first and the grabbing comes after the walk, so that building editors
    // does not run in the middle of VisitItems.
    std::vector<SVUUID> ids;
    shown->VisitItems([&ids](SVItemType, const SVUUID& id) { ids.push_back(id); }, 1);
    const SVUUID live = mEditor && mEditor->isVisible() ? mEditor->getID() : SVUUID::Nil();
    for (const SVUUID& id : ids) {
        if (id == live || mSnapshots.isFresh(id))
            continue;
        const std::shared_ptr<SVItem> item = shown->FindItem(id);
        if (!item || !item->HasItemEditor() || !item->IsVisible() || !item->GetRect().Intersects(boardRect))
            continue;
        mSnapshots.ensure(*item, [this](const SVUUID& each) { return grabItem(each); });
    }
}

// The returned function holds the painter by reference, so it is good only while that painter
// lives. It also fixes the live editor's id now; an editor opened later is not noticed. True from
// it means the item needs no more drawing.
SCBoardDrawOptions::ItemPainter SCBoardViewEditors::painterFor(QPainter& painter,
                                                               SCBoardDrawOptions::ItemPainter fallback)
{
    const std::shared_ptr<SVDisplayBoard> shown = board();
    const bool editors = shown && shown->ShowsItemEditors();
    const SVUUID live = mEditor && mEditor->isVisible() ? mEditor->getID() : SVUUID::Nil();
    return [this, &painter, fallback = std::move(fallback), editors, live](SVItem& item, SVGraphics& graphics,
                                                                           const SVGenericRect<int>& rect) {
        if (editors && item.HasItemEditor()) {
            const SVUUID& id = item.GetID();
            if (!item.IsVisible()) {
                // A hidden item's image is never painted.
                mSnapshots.drop(id);
            } else if (!live.is_nil() && id == live) {
                return true;
            } else if (const QImage* image = mSnapshots.find(id)) {
                painter.drawImage(QRectF(rect.x, rect.y, rect.width, rect.height), *image);
                return true;
            }
        }
        return fallback ? fallback(item, graphics, rect) : false;
    };
}

void SCBoardViewEditors::layoutEditors()
{
    for (SCItemBox* box : {mEditor.data(), mBackgroundEditor.data()})
        if (box)
            box->synchToData(false);
}

// ---- SCItemBoxHost ----

double SCBoardViewEditors::itemBoxScale() const { return mView.scale(); }

// toAlignedRect rounds outwards, so no edge is cut off: a span from 10.4 to 30.6 becomes 10 to 31,
// 21 pixels wide.
QRect SCBoardViewEditors::itemBoxFrame(const SVGenericRect<int>& boardRect) const
{
    return mView.toViewportRect(boardRect).toAlignedRect();
}

bool SCBoardViewEditors::isHoldingSnapshotOf(const SVItem& item) const { return mSnapshotting == &item; }

// The viewport gets the event in its own coordinates: with the box at (100, 40), a press at (5, 6)
// arrives as (105, 46).
void SCBoardViewEditors::itemBoxMouseEvent(SCItemBox& box, QMouseEvent& event)
{
    QWidget* viewport = mView.viewport();
    const QPointF at = box.mapTo(viewport, event.position());
    QMouseEvent copy(event.type(), at, event.globalPosition(), event.button(), event.buttons(), event.modifiers());
    QCoreApplication::sendEvent(viewport, &copy);
}

Qt::CursorShape SCBoardViewEditors::itemBoxHover(SCItemBox& box, int boundary)
{
    mView.setBoundary(boundary);
    return mView.cursorForBoundary(boundary, box.item().lock());
}

// Keys go to the view itself, unlike mouse events, which go to its viewport.
void SCBoardViewEditors::itemBoxKeyPress(SCItemBox&, QKeyEvent& event)
{
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat(),
                   static_cast<quint16>(event.count()));
    QCoreApplication::sendEvent(&mView, &copy);
}

void SCBoardViewEditors::itemBoxEscape(SCItemBox& box)
{
    // Item and id are taken first, because the release further down lets the box go and the redraw
    // still needs the id.
    const std::shared_ptr<SVItem> item = box.item().lock();
    const SVUUID id = box.getID();
    // The control being edited commits as it loses the focus; then the editing ends.
    mView.makeSelfFirstResponder();
    if (item)
        item->EndEditing();
    const SCEditorScope scope = foregroundEditorScope(&id);
    releaseEditor();
    mView.setNeedsDisplayForItem(id);
}

void SCBoardViewEditors::makeBoardFirstResponder() { mView.makeSelfFirstResponder(); }

void SCBoardViewEditors::prepareUndoForListItem(const SVUUID& id, const std::string& attribute, SVUndoable* undoable)
{
    SVListItemAttributeDesc desc;
    if (SVBoardPanels* panels = SVBoardPanels::Get())
        desc.activePanel = panels->GetActivePanelNumber();
    desc.board = board();
    desc.itemId = id;
    desc.attribute = attribute;
    sv::board::undo::prepareUndoForListItemAttribute(std::move(desc), undoable);
}
