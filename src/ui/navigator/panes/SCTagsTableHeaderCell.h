#pragma once

#include <QHeaderView>

#include <functional>

// The header of a tags-pane table: clickable (its press is the table's action), never sorting;
// its indicator picture comes from the table's model.
class SCTagsTableHeaderCell : public QHeaderView {
public:
    explicit SCTagsTableHeaderCell(QWidget* parent = nullptr);
};

// The second tags table's header: a press opens the tag-list menu (through the callback) and goes
// no further, so that the header neither sorts nor selects.
class SCTagDefTableHdrView : public SCTagsTableHeaderCell {
public:
    using PressHandler = std::function<void(SCTagDefTableHdrView&)>;

    explicit SCTagDefTableHdrView(QWidget* parent = nullptr) : SCTagsTableHeaderCell(parent) {}
    void SetPressHandler(PressHandler handler) { mPressed = std::move(handler); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    PressHandler mPressed;
};
