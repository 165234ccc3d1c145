/*
 * Checks that text fields announce gaining and losing focus through the notification centre and
 * show no menu on a right click. The fixture registers a recording observer for the two editing
 * notifications, sends a field the focus and context menu events, and reads back the names that
 * arrived. TakeLog empties the log as it answers, so each field is checked against its own events
 * alone.
 */
#include "platform/views/SCNSTextView.h"
#include "platform/views/SCNSWindowNoContextMenuDelegate.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "support/recording/SVRecordingObserver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class EditingLog : public ::testing::Test {
protected:
    EditingLog() : mObserver("field", &mLog) {
        auto& centre = SVNotificationCenter::GetInstance();
        centre.AddObserver(&mObserver, sv::platform::kTextBeginEditing);
        centre.AddObserver(&mObserver, sv::platform::kTextFinishedEditing);
    }
    // The centre is shared and outlives the fixture, so the observer has to come off before it is
    // destroyed.
    ~EditingLog() override { SVNotificationCenter::GetInstance().RemoveObserver(&mObserver, ""); }

    // Focus in and out, then a right click: answers whether the click was taken before the
    // widget could show a menu.
    bool FocusAndRightClick(QWidget& widget, QWidget& receiver) {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(&widget, &in);
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(&widget, &out);
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), receiver.mapToGlobal(QPoint(2, 2)));
        // A QEvent starts out accepted; clearing the flag means acceptance has to come from a
        // handler.
        click.ignore();
        const bool taken = QApplication::sendEvent(&receiver, &click);
        // An open popup means the widget did show a menu. It is closed here so that it cannot be
        // mistaken for the next field's.
        QWidget* menu = QApplication::activePopupWidget();
        if (menu)
            menu->close();
        return taken && !menu;
    }

    std::vector<std::string> TakeLog() {
        std::vector<std::string> names;
        for (const SVDelivery& delivery : mLog)
            names.push_back(delivery.name);
        mLog.clear();
        return names;
    }

    // Declared before mObserver, which is given its address, so the log is destroyed after the
    // observer.
    SVRecordingObserver::Log mLog;
    SVRecordingObserver mObserver;
};

// The order counts: focus in gives the first name, focus out the second.
const std::vector<std::string> kInAndOut{"Text begin editing", "Text finished editing"};

} // namespace

TEST_F(EditingLog, TheFieldEditorHasNoContextMenuAndTellsOfItsFocus) {
    SCNSTextView editor;
    editor.resize(100, 40);
    EXPECT_EQ(editor.contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(editor.tabChangesFocus());
    EXPECT_TRUE(FocusAndRightClick(editor, *editor.viewport()));
    EXPECT_EQ(TakeLog(), kInAndOut);
}

TEST_F(EditingLog, EveryTextFieldOfAnAttachedWindowTakesTheFieldEditorsManners) {
    SCNSWindowNoContextMenuDelegate delegate;
    ASSERT_NE(delegate.WindowWillReturnFieldEditor(nullptr, nullptr), nullptr);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    layout->addWidget(first);
    delegate.Attach(window);
    // One editor serves all these calls: a real window and field get the same pointer as two
    // nulls.
    EXPECT_EQ(delegate.WindowWillReturnFieldEditor(&window, first), delegate.WindowWillReturnFieldEditor(nullptr, nullptr));
    // Fields added after attaching, deeper in the window too, are covered as well.
    auto* group = new QWidget(&window);
    layout->addWidget(group);
    auto* later = new QLineEdit(group);
    auto* notes = new QPlainTextEdit(group);

    // A plain text edit takes the focus itself but gets mouse events on its viewport, hence the
    // separate receiver.
    for (auto [field, receiver] : {std::pair<QWidget*, QWidget*>{first, first}, {later, later}, {notes, notes->viewport()}}) {
        EXPECT_TRUE(FocusAndRightClick(*field, *receiver));
        EXPECT_EQ(TakeLog(), kInAndOut);
    }
    // Widgets that are not text fields keep their own events.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(group, &in);
    EXPECT_TRUE(TakeLog().empty());
}
