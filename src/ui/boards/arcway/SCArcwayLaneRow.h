#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QToolButton;
class SCArcwayLaneRow;
class SCArcwayPanel;

// The row object of one outline lane, kept in the lane's display record of the panel model: the
// model hands the same object back for the lane as long as the record lives. It owns the row's
// widget and lets it go with the record (later, so that a row whose own signal rebuilt the
// records is not deleted under its feet).
struct SCOEPanelItem {
    SCOEPanelItem(int laneIndex, SCArcwayLaneRow* rowView);
    ~SCOEPanelItem();
    SCOEPanelItem(const SCOEPanelItem&) = delete;
    SCOEPanelItem& operator=(const SCOEPanelItem&) = delete;

    int index = -1;
    QPointer<SCArcwayLaneRow> row;
};

// What a row's controls send with their action: the row's label as shown, the panel and the row.
struct SCOEPanelObjectValue {
    QString label;
    QPointer<SCArcwayPanel> target;
    std::shared_ptr<SCOEPanelItem> item;
};

// The label field of a row: a frameless line edit that draws only its text over the row's
// background. Return (or leaving the field) commits; Escape puts the lane's label back.
class SCOutlineEditorPanelTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit SCOutlineEditorPanelTextField(QWidget* parent = nullptr);

    // The lane index the field renames (the tag of its action); -1 for none.
    int tag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }
    // The text the field shows when an edit is discarded.
    void setShownLabel(const QString& label);
    const QString& shownLabel() const { return mShownLabel; }

Q_SIGNALS:
    // A press and a move beyond the drag distance while the field was not editing.
    void dragStarted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int mTag = -1;
    QString mShownLabel;
    QPoint mPressPoint;
    bool mPressedOutsideEdit = false;
};

// The cell of a row's label: the field behind a leading inset (the lane's indent).
class SCLabelCellView : public QWidget {
    Q_OBJECT
public:
    explicit SCLabelCellView(QWidget* parent = nullptr);

    SCOutlineEditorPanelTextField* labelField() const { return mLabelField; }
    int leadingConstraint() const { return mLeading; }
    void setLeadingConstraint(int leading);

private:
    SCOutlineEditorPanelTextField* mLabelField;
    int mLeading = 0;
};

// One row of the lane strip, as high as its lane: the label cell (column 0), the lane menu's
// button (column 1, shown only while the pointer is over the lane), and the buttons that add a
// lane, change the lane's element and remove the lane (columns 2 to 4). The row's background is
// the strip's, or the highlight while its lane is dragged. A press on the row (or on its label
// while it is not editing) followed by a move starts the lane drag.
class SCArcwayLaneRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 5;
    static constexpr int kLabelColumn = 0;
    static constexpr int kMenuColumn = 1;
    static constexpr int kAddColumn = 2;
    static constexpr int kChangeElementColumn = 3;
    static constexpr int kRemoveColumn = 4;
    // The width of every fixed column (the buttons).
    static constexpr int kButtonWidth = 16;
    static constexpr char kLabelColumnTitle[] = "label";

    explicit SCArcwayLaneRow(QWidget* parent = nullptr);

    SCLabelCellView* labelCell() const { return mLabel; }
    SCOutlineEditorPanelTextField* labelField() const { return mLabel->labelField(); }
    // The view of a column: the label cell for 0, a button for 1 to 4; null outside.
    QWidget* columnView(int column) const;
    QToolButton* button(int column) const;
    // The title of a column ("label" for the first).
    static QString columnTitle(int column);

    // Shows the background of a dragged lane.
    void setDragged(bool dragged);
    bool isDragged() const { return mDragged; }

Q_SIGNALS:
    void dragStarted();
    // A press on the row outside its controls (it ends any label edit of the strip).
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    SCLabelCellView* mLabel;
    std::array<QToolButton*, kColumnCount> mButtons{};
    QPoint mPressPoint;
    bool mPressed = false;
    bool mDragged = false;
};
