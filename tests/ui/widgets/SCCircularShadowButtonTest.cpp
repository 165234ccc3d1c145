// The round decorated button and its image view as the writer meets them.
#include "ui/widgets/SCCircularShadowButton.h"

#include "AssistantWidgetsSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QTest>
#include "support/SVQtTry.h"

using namespace assistant_widgets;

namespace {

QImage Arrow() {
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(4, 4, 12, 12), Qt::white);
    return image;
}

// Counts its paints.
class CountedButton : public SCCircularShadowButton {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        SCCircularShadowButton::paintEvent(event);
    }
};

} // namespace

TEST(CircularShadowButtonTest, TheButtonDrawsItsCircleAndImageStaysDisabledAndIgnoresClicks) {
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette colours = host.palette();
    colours.setColor(QPalette::Window, Qt::white);
    host.setPalette(colours);
    auto* button = new CountedButton;
    button->setParent(&host);
    button->setGeometry(10, 10, 60, 60);
    button->SetFillColor(QColor(20, 60, 200));
    button->SetImage(Arrow());
    button->setToolTip("Send");
    Show(host, 100, 100);
    const QImage before = Picture(*button);
    // The circle's colour at its centre ring, the image's white in the middle, the corners left
    // to the window and its shadow below.
    EXPECT_EQ(before.pixelColor(30, 12), QColor(20, 60, 200));
    EXPECT_EQ(before.pixelColor(30, 30), QColor(Qt::white));
    EXPECT_TRUE(Near(before.pixelColor(1, 1), Qt::white, 8));
    EXPECT_LT(before.pixelColor(30, 57).lightness(), 250);
    // Enabling it, directly, through its QWidget side or through its parent, leaves it disabled.
    EXPECT_FALSE(button->isEnabled());
    button->setEnabled(true);
    static_cast<QWidget*>(button)->setEnabled(true);
    host.setEnabled(false);
    host.setEnabled(true);
    EXPECT_FALSE(button->isEnabled());
    // A press changes nothing on screen.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(Picture(*button), before);
    // The pointer's coming and going redraws it; the cursor over it is the arrow.
    const int paints = button->paints;
    QEnterEvent enter(QPointF(30, 30), QPointF(30, 30), QPointF(30, 30));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(button->IsPointerInside());
    QTRY_VERIFY(button->paints > paints);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_FALSE(button->IsPointerInside());
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
    // Its description is its tool tip, for people and for assistive technology.
    EXPECT_EQ(button->Description(), "Send");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Description), "Send");
    EXPECT_TRUE(accessible->state().disabled);
    button->setToolTip(QString());
    EXPECT_EQ(button->Description(), "");
}

TEST(CircularShadowButtonTest, TheImageViewPaintsNothingWhateverItsImage) {
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette colours = host.palette();
    colours.setColor(QPalette::Window, QColor(200, 10, 10));
    host.setPalette(colours);
    auto* view = new SCCircularShadowButtonImageView(&host);
    view->setGeometry(0, 0, 40, 40);
    view->SetImage(Arrow());
    Show(host, 40, 40);
    const QImage picture = Picture(host);
    EXPECT_EQ(CountPixels(picture, picture.rect(), [](QColor c) { return c != QColor(200, 10, 10); }), 0);
    EXPECT_FALSE(view->GetImage().isNull());
}
