#pragma once

#include <QHeaderView>
#include <QImage>

#include <functional>

// The header of a tags-pane table: it draws its indicator picture at the right end of the
// section, 14 by 14 pixels, 24 pixels in from the right edge at the top; it neither sorts nor
// selects.
class SCTagsTableHeaderCell : public QHeaderView {
public:
    explicit SCTagsTableHeaderCell(QWidget* parent = nullptr);

    void SetIndicatorImage(const QImage& image) { mIndicator = image; }
    const QImage& GetIndicatorImage() const { return mIndicator; }
    // Where the indicator goes within a section's bounds.
    static QRect IndicatorRect(const QRect& bounds);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QImage mIndicator;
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
