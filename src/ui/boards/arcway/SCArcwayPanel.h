#pragma once

#include "ui/boards/arcway/SCArcwayLaneRow.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QDrag;
class QMenu;
class QMimeData;
class QToolButton;
class QVBoxLayout;
class SVArcwayDisplayBoard;
class SVArcwayPanel;
class SVContextMenuItem;
class SVDisplayBoard;

// The strip at the Arcway's left edge that names the board's outline lanes: one row per lane
// (SCArcwayLaneRow), each placed over its lane's rectangle (the strip's coordinates are the
// board's, vertically), with the lane's label to rename in place and its menu button, which shows
// while the pointer is over the lane; the buttons beside it add a lane, change the lane's element
// and remove it, and hide with the row controls (showPanelControls). Under the rows the panel
// model draws the strip: its background, the lanes' frames and the script lane's label. The
// button at the top opens the send menu ("Send Outline to Script", performed by the script
// window's controller). The model (SVArcwayPanel) decides which rows there are, what they say,
// how wide the strip is and what every command does; the strip follows its layout through
// SCOutlineEditorPanelDelegate.
//
// Lanes are reordered by dragging a row: the drag carries the lane index under the MIME type of
// the clipboard's "example.scrivora.outlineeditor.lane", moves the lane live while it passes over
// the rows, and is taken only from this strip. Without a board, or with a board of another kind,
// every operation does nothing. Main thread only.
class SCArcwayPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool showPanelControls READ showPanelControls WRITE setShowPanelControls NOTIFY showPanelControlsChanged)
    Q_PROPERTY(int panelWidth READ panelWidth NOTIFY layoutChanged)
    // Counts the model's rebuilds of the labels: every change of the lanes the strip shows.
    Q_PROPERTY(qulonglong layoutRevision READ layoutRevision NOTIFY layoutChanged)

public:
    static constexpr char kLanePasteboardType[] = "example.scrivora.outlineeditor.lane";
    // The window controller's action that performs the send menu's entry.
    static constexpr char kSendRefreshAction[] = "performSendRefreshOutline";
    // How far the lane menu's first entry sits inside the menu button.
    static constexpr int kMenuInset = 12;

    // The strip of the script window whose controller performs the send menu.
    explicit SCArcwayPanel(QObject* windowController, QWidget* parent = nullptr);
    ~SCArcwayPanel() override;

    // Makes the panel model over the Arcway (nothing for another board), gives the board a weak
    // reference to it, refreshes its rows and installs the strip as its delegate. A later call
    // replaces the model.
    void initWithBoard(const std::weak_ptr<SVDisplayBoard>& board);
    std::shared_ptr<SVArcwayPanel> panel() const { return mPanel; }
    void setPanel(std::shared_ptr<SVArcwayPanel> panel) { mPanel = std::move(panel); }

    // Reloads the rows from the model, sizes them to their lanes and the strip to the model's
    // width; nothing while the board has one lane or none.
    void updateLayout();
    // updateLayout when the board's lanes have moved since the rows were laid out.
    void syncRows();
    // The model's strip width; 0 without a model.
    int panelWidth() const;
    qulonglong layoutRevision() const;
    // The width of the shown fixed columns of a row (the buttons).
    int controlsWidth() const;

    bool showPanelControls() const { return mShowPanelControls; }
    // Shows or hides every column of the rows but the label; the model hears of it and the rows
    // are laid out again.
    void setShowPanelControls(bool show);

    // ---- rows ----
    int rowCount() const;
    // The row of the lane; null for an index without a row.
    SCArcwayLaneRow* rowAt(int row) const;
    SCOEPanelObjectValue objectValueForRow(int row) const;
    // The lane (the script lane included) whose rectangle holds the strip's point; -1 for none.
    int laneAtPoint(const QPoint& point) const;
    // The lane the pointer is over; -1 for none.
    int hoveredLane() const { return mHoveredLane; }
    // Shows or hides the row's menu button (nothing for an index without a row).
    void showHideKabobAt(int row, bool show);

    // ---- the row actions ----
    // The lane menu for the command's entries (Add Lane 52100, Change Element 52200), or the
    // lane's context menu for 0, popped up over the row's menu button.
    void showMenu(const SCOEPanelObjectValue& value, int command);
    void showKabobContextMenu(const SCOEPanelObjectValue& value) { showMenu(value, 0); }
    void addLane(const SCOEPanelObjectValue& value);
    void changeElement(const SCOEPanelObjectValue& value);
    void removeLane(const SCOEPanelObjectValue& value);
    // Commits an edited label: an empty text, a lane that is gone or the lane's own name in
    // another case change nothing and the field shows the lane's label again.
    void changeLabel(SCOutlineEditorPanelTextField* field);
    // Starts editing the label of the lane's row.
    void focusOnLaneAtIndex(int index);
    // The send menu below the sender.
    void showSendRefreshMenu(QWidget* sender);

    int selectedLaneIndex() const { return mSelectedLaneIndex; }
    int menuCommandID() const { return mMenuCommandID; }
    QMenu* laneMenu() const { return mMenu; }
    QMenu* sendRefreshMenu() const;
    QToolButton* sendOutlineToScriptButton() const { return mSendButton; }

    // ---- the lane drag ----
    // The MIME type of the lane drag's data: the clipboard's name for the pasteboard type.
    static QString laneMimeType();
    // Begins the model's drag of the row's lane; its data, the lane index as 8 bytes in the
    // machine's order. Null for an index without a row.
    std::unique_ptr<QMimeData> laneDragData(int row);
    // A drag over the strip's point: only this strip's lane data, over a row, moves the dragged
    // lane there (Qt::MoveAction); anything else is refused (Qt::IgnoreAction).
    Qt::DropAction validateLaneDrop(const QMimeData& data, const QPoint& point, const QObject* source);
    // Ends the model's drag where the lane was last shown, whatever became of the drag.
    void laneDragEnded();
    // Runs the drag of the row's lane: its data in a QDrag without a picture, run by the runner
    // (QDrag::exec by default), then laneDragEnded.
    void startLaneDrag(int row);
    using LaneDragRunner = std::function<Qt::DropAction(QDrag& drag)>;
    static void setLaneDragRunner(LaneDragRunner runner);

Q_SIGNALS:
    void showPanelControlsChanged(bool show);
    // The rows or the strip's width changed.
    void layoutChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::shared_ptr<SVArcwayDisplayBoard> arcway() const;
    // The row's item from the lane's display record, made (with its row) when there is none.
    std::shared_ptr<SCOEPanelItem> itemForRow(int row);
    SCArcwayLaneRow* makeRow(int row);
    // The row as the lane's record and the controls want it.
    void configureRow(SCArcwayLaneRow& view, int row) const;
    // The row's buttons as the controls and the hover want them.
    void showColumns(SCArcwayLaneRow& view, int row) const;
    void reloadRows();
    // The rows' rectangles of the board's lanes and of its script band.
    std::vector<QRect> laneRects() const;
    void placeSendButton();
    // The pointer at the strip's point: leaves the lane it was over and enters the one there.
    void trackPointer(const QPoint& point);
    void enterLane(int lane);
    void exitLane(int lane);
    void endEditing();
    // Fills the lane menu: the command's entries, or the context menu of the lane at the point.
    void fillLaneMenu(const QPoint& point);
    void performMenuEntry(const SVContextMenuItem& entry);
    void popUpLaneMenu(const QPoint& global);

    QPointer<QObject> mWindow;
    std::weak_ptr<SVDisplayBoard> mBoard;
    std::shared_ptr<SVArcwayPanel> mPanel;
    QVBoxLayout* mRows = nullptr;
    QToolButton* mSendButton = nullptr;
    QMenu* mMenu = nullptr;
    QPointer<QMenu> mSendMenu;
    bool mShowPanelControls = true;
    int mSelectedLaneIndex = -1;
    int mMenuCommandID = 0;
    int mHoveredLane = -1;
    bool mChangingLabel = false;
    bool mSyncPending = false;
    std::vector<QRect> mLaidOutRects;
};
