#pragma once

#include "ui/boards/popover/SCItemBoxStack.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

class QVBoxLayout;
class SCItemBox;
class SCItemBoxHost;
class SVDisplayBoard;
class SVItem;
class SVListItem;

// The popover of the items stacked under a point: a frameless popup (Qt::Popup) holding a
// vertical stack of item boxes, one per stacked item, ordered by page key (SCItemBoxStack), as
// wide as the widest item, anchored beside the data source's rectangle in the positioning view
// on the preferred edge (0 left, 1 above, 2 right, 3 below). A click shows it at once; a second
// click on the same spot while it shows leaves it closed. The delayed presentation shows it after
// 0.5 s of hovering over the rectangle and closes it once the pointer has left both the rectangle
// and the popover. Every stacked item is marked as being edited while it is stacked; closing the
// popover, however it closes, clears the mark of each. Main thread only.
class SCItemBoxPopoverController : public QFrame {
    Q_OBJECT
public:
    static constexpr int kHoverMilliseconds = 500;

    explicit SCItemBoxPopoverController(QWidget* parent = nullptr);
    ~SCItemBoxPopoverController() override;

    // The click presentation.
    void showPopoverInView(QWidget* view, int preferredEdge, SVItemBoxPopoverDatasource datasource);
    // The delayed presentation: false while one is pending or shown.
    bool resetInView(QWidget* view, int preferredEdge, SVItemBoxPopoverDatasource datasource);
    // The hover timer's step (the first, one-shot tick is not repeating).
    void expireTimer(bool repeating);
    // Builds the boxes of a changed stack: false when the board has gone, nothing changed or
    // nothing is stacked.
    bool updateStack();
public Q_SLOTS:
    // Empties the stack (clearing the items' editing marks); the script window calls it when it
    // closes.
    void clear();

public:
    // Clears, stops the timer and closes the popup.
    void closePopover();
    bool isShown() const { return isVisible(); }

    SCItemBoxStack& stack() { return mStack; }
    QWidget* positioningView() const { return mPositioningView.data(); }
    // The boxes on show, top to bottom.
    std::vector<SCItemBox*> boxes() const;
    QTimer& timer() { return mTimer; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The positioning rectangle in global coordinates and the popup's place beside it.
    void placeBesideRect();
    void showNow();
    void clearEditingMarks();
    // Takes the boxes out of the stack at once (deleted later: one may be handling an event).
    void removeBoxes();
    void runUpdateCursor() const;
    SCItemBox* makeBox(const std::shared_ptr<SVItem>& item, const std::shared_ptr<SVListItem>& listItem,
                     SVDisplayBoard& board);

    SCItemBoxStack mStack;
    std::unique_ptr<SCItemBoxHost> mHost;
    QPointer<QWidget> mPositioningView;
    int mPreferredEdge = 0;
    QTimer mTimer;
    QVBoxLayout* mLayout = nullptr;
    std::vector<QPointer<SCItemBox>> mBoxes;
};
