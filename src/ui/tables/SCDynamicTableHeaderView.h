#pragma once

#include <QHeaderView>

#include <functional>

class SCDynamicTable;

// The header of a navigator table view. A click on a column sorts by it (ascending, or the other
// way when the table is already sorted by it) through the table's SetSort and ends any cell edit;
// the indicator shows the table's sort. A right click opens the table's column menu. The header
// is filled with the palette's button colour and titled in its button text colour, whatever the
// style; its height follows the view's zoom.
class SCDynamicTableHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit SCDynamicTableHeaderView(QWidget* parent = nullptr);

    void SetTable(SCDynamicTable* table) { mTable = table; }
    // The header's height at the zoom scale: 20 points scaled, at least 28.
    static int HeightForScale(double scale);
    void SetZoomScale(double scale);
    // What a click on the section does (also for tests without a mouse).
    void ClickSection(int section);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void Guarded(const char* handler, const std::function<void()>& work);

    SCDynamicTable* mTable = nullptr;
    bool mMouseDown = false;
};
