#pragma once

#include "core/kernel/SVUUID.h"
#include "ui/boards/SCBoardDrawing.h"
#include "ui/boards/items/SCItemBoxHost.h"
#include "ui/boards/items/SCItemSnapshots.h"

#include <QImage>
#include <QPointer>

#include <functional>
#include <list>
#include <memory>
#include <vector>

class QPainter;
class SCBoardView;
class SCItemBox;
class SVDisplayBoard;

// A scope made of an entry action, run at once, and an exit action, run when it goes; an empty
// one does nothing.
class SCEditorScope {
public:
    SCEditorScope() = default;
    SCEditorScope(const std::function<void()>& entry, std::function<void()> exit) : mExit(std::move(exit))
    {
        if (entry)
            entry();
    }
    SCEditorScope(SCEditorScope&& other) noexcept : mExit(std::exchange(other.mExit, nullptr)) {}
    SCEditorScope& operator=(SCEditorScope&&) = delete;
    ~SCEditorScope()
    {
        if (mExit)
            mExit();
    }

private:
    std::function<void()> mExit;
};

// The in-place editors of one board view: the foreground and the background editor (each an
// SCItemBox on the viewport, or none), the editor scope that chooses between them, and the
// snapshots of the items' editors that the board pass paints in place of items without an editor
// on the screen. A snapshot is taken lazily, just before a pass paints its item, only for the
// items the viewport shows, and goes stale per item when the item changes; so a full resync marks
// every image stale and grabs nothing until the items show. Giving a holder a new editor first
// snapshots the one it held. Main thread only.
class SCBoardViewEditors : public SCItemBoxHost {
public:
    explicit SCBoardViewEditors(SCBoardView& view);
    ~SCBoardViewEditors() override;
    SCBoardViewEditors(const SCBoardViewEditors&) = delete;
    SCBoardViewEditors& operator=(const SCBoardViewEditors&) = delete;

    // ---- the holders ----
    // The background editor while background mode is on, else the foreground one.
    SCItemBox* editor() const;
    SCItemBox* foregroundEditor() const { return mEditor.data(); }
    SCItemBox* backgroundEditor() const { return mBackgroundEditor.data(); }
    bool useBackgroundEditor() const { return mUseBackgroundEditor; }
    void setUseBackgroundEditor(bool use) { mUseBackgroundEditor = use; }
    // A locked item, or background mode.
    bool shouldUseBackgroundEditor(const SVUUID* id) const;
    // The item's editor, found or made, not yet shown.
    SCItemBox* moveEditor(const SVUUID& id);
    // The item's editor, shown; a background one is snapshotted and removed again at once.
    SCItemBox* getSubViewFrom(const SVUUID& id);
    // The editor (and so the snapshot) of an item that has no snapshot entry yet; null otherwise.
    SCItemBox* addBeatToView(const SVUUID& id);
    // Snapshots each editor (both holders for an empty list).
    void cacheEditor(const std::vector<SCItemBox*>& editors);
    // Snapshots and removes the editors (the foreground one stays in background mode).
    void releaseEditor();
    void resetForegroundEditor();
    void resetBackgroundEditor();
    // Takes the current editor off the view, keeping it in its holder.
    void detachEditor();
    // Drops the foreground editor when it shows one of the items; their snapshots go too.
    void removeItems(const std::list<SVUUID>& ids);
    // Inside it an editable item of an initialised board gets the foreground editor.
    SCEditorScope foregroundEditorScope(const SVUUID* id);
    // The scope of the board's focused item while the view is active; else an empty one.
    SCEditorScope getEditorScope();
    // Every editor and every snapshot goes (the view lets its board go).
    void reset();

    // ---- snapshots ----
    SCItemSnapshots& snapshots() { return mSnapshots; }
    // All images stale, or only those of items whose focus changed.
    void refreshItemBoxCache(bool all);
    void invalidateSnapshot(const SVUUID& id);
    // The fresh image of the item's editor, grabbed now when it has none; null when the item is
    // gone, hidden or not shown through an editor.
    const QImage* snapshotOf(const SVUUID& id);
    // Before a pass: the images of the items in the board rectangle that lack a fresh one.
    void takeSnapshots(const SVGenericRect<int>& boardRect);
    // The pass's painter of items: the item shown by a live editor is left to it, an item with a
    // fresh image is painted from it, any other one goes to the fallback (or draws itself).
    SCBoardDrawOptions::ItemPainter painterFor(QPainter& painter, SCBoardDrawOptions::ItemPainter fallback);
    // The live editors follow their items (after a scroll or a zoom).
    void layoutEditors();

    // ---- SCItemBoxHost ----
    double itemBoxScale() const override;
    QRect itemBoxFrame(const SVGenericRect<int>& boardRect) const override;
    bool isHoldingSnapshotOf(const SVItem& item) const override;
    void itemBoxMouseEvent(SCItemBox& box, QMouseEvent& event) override;
    Qt::CursorShape itemBoxHover(SCItemBox& box, int boundary) override;
    void itemBoxKeyPress(SCItemBox& box, QKeyEvent& event) override;
    void itemBoxEscape(SCItemBox& box) override;
    void makeBoardFirstResponder() override;
    void prepareUndoForListItem(const SVUUID& id, const std::string& attribute, SVUndoable* undoable) override;

private:
    std::shared_ptr<SVDisplayBoard> board() const;
    // A new editor of the item, built and in step, not shown.
    SCItemBox* makeEditor(const SVUUID& id, bool withSpelling);
    QImage grab(SCItemBox& box);
    // The image of a temporary editor of the item.
    QImage grabItem(const SVUUID& id);
    void resetHolder(QPointer<SCItemBox>& holder);

    SCBoardView& mView;
    QPointer<SCItemBox> mEditor;
    QPointer<SCItemBox> mBackgroundEditor;
    bool mUseBackgroundEditor = true;
    SCItemSnapshots mSnapshots;
    // The item whose editor is being snapshotted.
    const SVItem* mSnapshotting = nullptr;
};
