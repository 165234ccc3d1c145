/*
 * Follows a text field's height as its text changes, inside a real active window. The resting
 * height is measured first and serves as the unit for the later checks, while a connected lambda
 * logs the height at each resized signal.
 */
#include "platform/views/SCTextField.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(SCTextFieldTest, GrowsWithItsWrappedTextToFiveRestingHeightsWhileEdited) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new SCTextField(&window);
    layout->addWidget(field);
    // The stretch takes the spare height of the 600-pixel window, so the layout does not have to
    // give it to the field.
    layout->addStretch();
    window.resize(220, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    // Every announcement is of a new height.
    std::vector<int> told;
    QObject::connect(field, &SCTextField::resized, field, [&] { told.push_back(field->height()); });
    // Looks for equal neighbours: 30, 50, 30 passes, 30, 30 does not.
    const auto toldChanges = [&told] { return std::adjacent_find(told.begin(), told.end()) == told.end(); };
    const int rest = field->RestingHeight();
    ASSERT_GT(rest, 0);

    // One line fits the resting height, so no signal may be sent either.
    field->setPlainText("one line");
    EXPECT_EQ(rest, field->height());
    EXPECT_TRUE(told.empty());

    field->setPlainText("a\nb\nc");
    EXPECT_GT(field->height(), rest);
    EXPECT_LT(field->height(), SCTextField::kMostRestingHeights * rest);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(field->height(), told.back());

    // Words enough to wrap onto many more than five lines.
    field->setPlainText(QString("wrapping words ").repeated(80));
    EXPECT_EQ(SCTextField::kMostRestingHeights * rest, field->height());
    EXPECT_EQ(field->height(), told.back());

    field->clear();
    EXPECT_EQ(rest, field->height());
    EXPECT_EQ(rest, told.back());
    EXPECT_TRUE(toldChanges());

    field->setPlainText("a\nb");
    EXPECT_GT(field->height(), rest);
    // The text still has two lines; losing focus alone brings the field back to rest.
    field->clearFocus();
    EXPECT_EQ(rest, field->height());
}

} // namespace
