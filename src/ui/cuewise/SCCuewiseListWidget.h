#pragma once

#include <QListWidget>

// The settings dialog's list of entries: its rows are reordered by dragging them inside the list
// (InternalMove); a drag that comes from anywhere else, whatever it carries, is refused and never
// read.
class SCCuewiseListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit SCCuewiseListWidget(QWidget* parent);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};
