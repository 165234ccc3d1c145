/*
 * Owns a tool window from construction to destruction and lets callers reach its controls by
 * number. The constructor guarantees that mWindow is set, so the other methods use it unchecked.
 * The text and enabling methods go through GetControl and do nothing for an unknown tag.
 */
#include "platform/windows/SCNSWindow.h"

#include "platform/windows/SCControlText.h"
#include "platform/windows/SCWindowPlacement.h"

#include <QVariant>
#include <QWidget>

SCNSWindow::SCNSWindow(const std::string& name, std::unique_ptr<QWidget> window, Kind kind)
    : mName(name), mWindow(std::move(window)) {
    if (!mWindow)
        mWindow = std::make_unique<QWidget>();
    if (kind == Kind::kPalette)
        mWindow->setWindowFlag(Qt::Tool, true);
    // Must be read before Restore, which can move the window to its stored frame.
    const QRect frame = mWindow->geometry();
    mInitialFrame = SVGenericRect<int>(frame.x(), frame.y(), frame.width(), frame.height());
    mAutosave = new SCFrameAutosave(*mWindow, name);
    mAutosave->Restore();
}

SCNSWindow::~SCNSWindow() {
    // A hidden window had its frame stored when it was hidden, so only a visible one is saved
    // here.
    if (mWindow->isVisible())
        mAutosave->Save();
    // The frame is stored; the window closes without storing it again.
    delete mAutosave;
    mWindow->close();
}

void SCNSWindow::Show() {
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
}

void SCNSWindow::Hide() { mWindow->hide(); }

bool SCNSWindow::IsVisible() const { return mWindow->isVisible(); }

SVGenericRect<int> SCNSWindow::GetFrame() const { return sv::platform::GetWindowFrame(*mWindow); }

void SCNSWindow::SetFrame(const SVGenericRect<int>& frame) {
    sv::platform::SetWindowFrame(*mWindow, frame);
    mWindow->update();
}

QWidget* SCNSWindow::GetControl(int tag) const {
    // The search covers all descendants, not just direct children; if several share a tag, the
    // first one found is returned.
    const QList<QWidget*> children = mWindow->findChildren<QWidget*>();
    for (QWidget* child : children) {
        // An untagged widget also converts to 0, but with ok false, so looking for tag 0 does not
        // return it.
        bool ok = false;
        const int value = child->property(kTagProperty).toInt(&ok);
        if (ok && value == tag)
            return child;
    }
    return nullptr;
}

void SCNSWindow::SetControlText(const std::string& text, int tag) {
    if (QWidget* control = GetControl(tag))
        sv::platform::SetStdStringValue(*control, text);
}

std::string SCNSWindow::GetControlText(int tag) const {
    const QWidget* control = GetControl(tag);
    return control ? sv::platform::StdStringValue(*control) : std::string();
}

void SCNSWindow::EnableControl(int tag) {
    if (QWidget* control = GetControl(tag))
        control->setEnabled(true);
}

void SCNSWindow::DisableControl(int tag) {
    if (QWidget* control = GetControl(tag))
        control->setEnabled(false);
}

bool SCNSWindow::IsKey() const { return mWindow->isActiveWindow(); }

// Unlike Show, this does not make a hidden window visible.
void SCNSWindow::MakeKey() {
    mWindow->raise();
    mWindow->activateWindow();
}

void SCNSWindow::SetTag(QWidget& control, int tag) { control.setProperty(kTagProperty, tag); }
