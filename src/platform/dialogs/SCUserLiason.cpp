/*
 * Beeps, and shows a macro's prompt in a single label that is made on first use and afterwards
 * only refilled, moved and hidden.
 */
#include "platform/dialogs/SCUserLiason.h"

#include <QApplication>
#include <QLabel>
#include <QString>
#include <QWidget>

// Constructor and destructor are defined here, where QLabel is complete: the unique_ptr needs the
// full type to delete the label.
SCUserLiason::SCUserLiason() = default;

SCUserLiason::~SCUserLiason() = default;

void SCUserLiason::Beep(int) { QApplication::beep(); }

void SCUserLiason::ShowMacroPrompt(const std::string& text, const SVGenericRect<int>& where) {
    if (!mPrompt) {
        // A tool-tip window: it floats over the text view without taking the keyboard focus.
        mPrompt = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        mPrompt->setObjectName(QStringLiteral("macroPrompt"));
        mPrompt->setAttribute(Qt::WA_ShowWithoutActivating);
        mPrompt->setMargin(4);
        mPrompt->setFrameStyle(QFrame::Box | QFrame::Plain);
        mPrompt->setTextFormat(Qt::PlainText);
    }
    mPrompt->setText(QString::fromStdString(text));
    mPrompt->adjustSize();
    // The bottom left corner of the rectangle: y 100 with height 15 gives 115. It is mapped to the
    // screen because a window without a parent is placed in screen coordinates.
    QPoint below(where.x, where.y + where.height);
    if (const QWidget* focus = QApplication::focusWidget())
        below = focus->mapToGlobal(below);
    mPrompt->move(below);
    mPrompt->show();
    mPrompt->raise();
}

void SCUserLiason::HideMacroPrompt() {
    if (mPrompt && mPrompt->isVisible())
        mPrompt->hide();
}

bool SCUserLiason::IsMacroPromptShown() const { return mPrompt && mPrompt->isVisible(); }

void sv::platform::InstallUserLiason() {
    SVUserLiason::SetCreator([] { return std::make_unique<SCUserLiason>(); });
}
