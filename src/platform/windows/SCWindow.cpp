/*
 * Puts the core's window operations onto a Qt widget that may be deleted at any time. The QPointer
 * turns null when that happens, so the methods test it before each use. The title methods share
 * one rule: the "[*]" mark is part of the widget's title but is hidden from callers.
 */
#include "platform/windows/SCWindow.h"

#include "platform/windows/SCWindowPlacement.h"

#include <QString>
#include <QWidget>

namespace {

// Qt marks the place of the edited mark in a title with "[*]".
const QString kEditedMark = QStringLiteral("[*]");

} // namespace

SCWindow::SCWindow(QWidget* window) : mWindow(window) {}

SCWindow::~SCWindow() = default;

SVGenericRect<int> SCWindow::GetFrame() const {
    return mWindow ? sv::platform::GetWindowFrame(*mWindow) : SVGenericRect<int>();
}

void SCWindow::SetFrame(const SVGenericRect<int>& frame) {
    if (!mWindow)
        return;
    sv::platform::SetWindowFrame(*mWindow, frame);
    mWindow->update();
}

SVGenericRect<int> SCWindow::GetRestoreFrame() const { return SVGenericRect<int>(); }

void SCWindow::Show() {
    if (!mWindow)
        return;
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
}

void SCWindow::Hide() {
    if (mWindow)
        mWindow->hide();
}

bool SCWindow::IsVisible() const { return mWindow && mWindow->isVisible(); }

std::string SCWindow::GetTitle() const {
    if (!mWindow)
        return std::string();
    // windowTitle() returns the mark as plain text, so "Notes[*]" is answered as "Notes".
    QString title = mWindow->windowTitle();
    title.remove(kEditedMark);
    return title.toStdString();
}

std::int32_t SCWindow::GetShowState() const {
    if (!mWindow)
        return SVWindowState::kNormal;
    // Tested first because a window minimised while maximised carries both flags and counts as
    // minimised.
    if (mWindow->isMinimized())
        return SVWindowState::kMinimized;
    return mWindow->isMaximized() ? SVWindowState::kMaximized : SVWindowState::kNormal;
}

void SCWindow::SetShowState(std::int32_t state) {
    if (!mWindow)
        return;
    // Changing only the bits concerned keeps others, such as full screen. Minimising leaves the
    // maximised bit set, so the window can return to that state; an unknown state changes nothing.
    const Qt::WindowStates states = mWindow->windowState();
    if (state == SVWindowState::kNormal)
        mWindow->setWindowState(states & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    else if (state == SVWindowState::kMinimized && !(states & Qt::WindowMinimized))
        mWindow->setWindowState(states | Qt::WindowMinimized);
    else if (state == SVWindowState::kMaximized)
        mWindow->setWindowState((states & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void SCWindow::SetNeedsDisplay() {
    if (mWindow)
        mWindow->update();
}

void SCWindow::SetTitle(const std::string& title) {
    if (!mWindow)
        return;
    // Setting "Plan" on a window titled "Notes[*]" gives "Plan[*]".
    QString text = QString::fromStdString(title);
    // Keep the place of the edited mark.
    if (mWindow->windowTitle().contains(kEditedMark))
        text += kEditedMark;
    mWindow->setWindowTitle(text);
}

std::string SCWindow::GetNormalizedTitle() const {
    if (!mWindow)
        return std::string();
    // NFKC replaces compatibility characters, so a title with the single "ﬁ" ligature compares
    // equal to one spelt "fi".
    return QString::fromStdString(GetTitle()).normalized(QString::NormalizationForm_KC).toStdString();
}

void SCWindow::SetDocumentEdited(bool edited) {
    if (!mWindow)
        return;
    // The mark has to be in the title before the window is set modified, or Qt has no place to
    // show it. Clearing the state leaves the mark in, and the test prevents a second one.
    if (edited && !mWindow->windowTitle().contains(kEditedMark))
        mWindow->setWindowTitle(mWindow->windowTitle() + kEditedMark);
    mWindow->setWindowModified(edited);
}
