/*
 * Checks snapshots of widgets taken without showing them, and labels that let clicks pass. The
 * snapshot tests build views of a known colour and size and then read single pixels of the
 * resulting image, or compare whole images. The label test asks the parent which child lies at a
 * point.
 */
#include "platform/views/SCClickThruTextField.h"
#include "platform/views/SCViewCacheUtil.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a view whose whole area is painted in one colour: the colour goes into the Window role of
// the palette, and auto fill makes the widget paint its background with it. The caller owns the
// view.
std::unique_ptr<QWidget> FilledView(const QColor& color, QSize size) {
    auto view = std::make_unique<QWidget>();
    view->resize(size);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    return view;
}

} // namespace

TEST(SCViewCacheUtil, TheInsetStaysTransparentAndAnEmptyViewGivesNothing) {
    const auto view = FilledView(Qt::red, {40, 30});
    // An inset of 5 on 40 by 30 leaves x 5 to 34 and y 5 to 24 painted. The probes (4,15) and
    // (35,25) lie just outside that area, (5,5) and (34,24) are its corners.
    const QImage image = SCViewCacheUtil::CacheImageOfView(*view, 5);
    ASSERT_EQ(image.deviceIndependentSize().toSize(), QSize(40, 30));
    const qreal r = image.devicePixelRatio();
    // Pixels are addressed in device pixels, so logical positions are scaled by the image's ratio.
    auto at = [&](int x, int y) { return image.pixelColor(int(x * r), int(y * r)); };
    for (const QPoint outside : {QPoint(0, 0), QPoint(4, 15), QPoint(20, 4), QPoint(35, 25), QPoint(39, 29)})
        EXPECT_EQ(at(outside.x(), outside.y()).alpha(), 0) << outside.x() << "," << outside.y();
    for (const QPoint inside : {QPoint(5, 5), QPoint(20, 15), QPoint(34, 24)})
        EXPECT_EQ(at(inside.x(), inside.y()), QColor(Qt::red)) << inside.x() << "," << inside.y();
    EXPECT_EQ(SCViewCacheUtil::CacheImageOfView(*view).pixelColor(0, 0), QColor(Qt::red));

    QWidget empty;
    empty.resize(0, 10);
    EXPECT_TRUE(SCViewCacheUtil::CacheImageOfView(empty).isNull());
}

TEST(SCViewCacheUtil, ChildrenAreDrawnAtTheirPlacesAndSwitchedOffControlsAsIfOn) {
    auto makeView = [](bool enabled) {
        auto view = FilledView(Qt::white, {120, 60});
        auto* button = new QPushButton("Continue", view.get());
        button->setGeometry(10, 10, 100, 30);
        button->setEnabled(enabled);
        // A blue strip over y 50 to 59 that is hidden again; if it were drawn, it would show
        // against the white view.
        auto* hidden = new QWidget(view.get());
        hidden->setGeometry(0, 50, 120, 10);
        hidden->setAutoFillBackground(true);
        QPalette palette = hidden->palette();
        palette.setColor(QPalette::Window, Qt::blue);
        hidden->setPalette(palette);
        hidden->hide();
        return view;
    };
    const auto on = makeView(true);
    const auto off = makeView(false);
    // The two differ as the screen shows them, so equal snapshots mean the button was drawn on.
    ASSERT_NE(on->grab().toImage(), off->grab().toImage());

    const QImage snapshot = SCViewCacheUtil::CacheImageOfView(*off);
    EXPECT_EQ(snapshot, SCViewCacheUtil::CacheImageOfView(*on));
    // Drawing the button as if on must not leave it switched on in the view itself.
    const auto* button = off->findChild<QPushButton*>();
    EXPECT_FALSE(button->isEnabled());
    // The button covers x 10 to 109 and y 10 to 39, so (60,25) is its middle.
    EXPECT_NE(snapshot.pixelColor(60 * snapshot.devicePixelRatio(), 25 * snapshot.devicePixelRatio()),
              QColor(Qt::white)); // the button is there
    EXPECT_EQ(snapshot.pixelColor(5, 55 * snapshot.devicePixelRatio()), QColor(Qt::white)); // a hidden child is not
}

TEST(SCClickThruTextField, ClicksFallThroughToTheWidgetBehind) {
    QWidget board;
    board.resize(200, 100);
    auto* label = new SCClickThruTextField("Beat", &board);
    label->setGeometry(10, 10, 80, 24);
    auto* field = new QLineEdit("Field", &board);
    field->setGeometry(100, 10, 80, 24);
    // The point lies within the label, yet childAt finds no child there, while the ordinary field
    // beside it is found.
    EXPECT_EQ(board.childAt(20, 20), nullptr); // the board itself takes the click
    EXPECT_EQ(board.childAt(110, 20), field);
    EXPECT_EQ(label->text(), "Beat");
}
