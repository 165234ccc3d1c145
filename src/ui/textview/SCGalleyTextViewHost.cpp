#include "ui/textview/SCGalleyTextViewHost.h"

#include "core/services/display/SVAccessibilityNotifier.h"
#include "core/services/logs/SVLogStream.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

SCGalleyTextViewHost::SCGalleyTextViewHost(SCGalleyTextView* view) : mView(view) {}

SVPaintSurface SCGalleyTextViewHost::GetPaintSurface()
{
    return mView ? mView->GetPaintSurface() : SVPaintSurface();
}

SVGenericRect<double> SCGalleyTextViewHost::GetBounds() const
{
    if (!mView)
        return {0, 0, 0, 0};
    return {0, 0, static_cast<double>(mView->width()), static_cast<double>(mView->height())};
}

bool SCGalleyTextViewHost::LockFocusIfCanDraw()
{
    return mView && mView->LockFocusIfCanDraw();
}

void SCGalleyTextViewHost::UnlockFocus()
{
    if (mView)
        mView->UnlockFocus();
}

bool SCGalleyTextViewHost::IsFocusView() const
{
    return mView && mView->IsFocusView();
}

void SCGalleyTextViewHost::LockDisplay()
{
    if (mView)
        mView->LockDisplay();
}

void SCGalleyTextViewHost::SetNeedsDisplay()
{
    if (mView)
        mView->NeedsDisplay();
}

void SCGalleyTextViewHost::Display()
{
    if (!mView)
        return;
    mView->NeedsDisplay();
    mView->update();
    mView->repaint();
}

void SCGalleyTextViewHost::EnableInteraction()
{
    if (mView)
        mView->EnableInteraction();
}

void SCGalleyTextViewHost::DisableInteraction()
{
    if (mView)
        mView->DisableInteraction();
}

bool SCGalleyTextViewHost::HasWindow() const
{
    return mView && mView->window()->windowHandle() != nullptr;
}

bool SCGalleyTextViewHost::IsWindowVisible() const
{
    return mView && mView->window()->isVisible();
}

bool SCGalleyTextViewHost::IsKeyWindow() const
{
    return mView && mView->window()->isActiveWindow();
}

bool SCGalleyTextViewHost::IsFirstResponder() const
{
    return mView && mView->window()->focusWidget() == mView.data();
}

void SCGalleyTextViewHost::MakeKeyAndFirstResponder()
{
    if (!mView)
        return;
    QWidget* window = mView->window();
    if (!window->isActiveWindow()) {
        window->raise();
        window->activateWindow();
    }
    if (window->focusWidget() != mView.data() || !mView->hasFocus())
        mView->setFocus(Qt::OtherFocusReason);
}

bool SCGalleyTextViewHost::IsApplicationActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive || QApplication::activeWindow() != nullptr;
}

void SCGalleyTextViewHost::ScriptDidScroll()
{
    if (mView && mView->GetController())
        mView->GetController()->ScriptDidScroll();
}

bool SCGalleyTextViewHost::UpdatePlacards()
{
    if (!mView || !mView->GetController())
        return false;
    mView->GetController()->UpdatePlacards();
    return true;
}

void SCGalleyTextViewHost::UpdateRulerViewsIfFullScreen()
{
    if (mView && mView->GetController())
        mView->GetController()->UpdateRulerViewsIfFullScreen();
}

void SCGalleyTextViewHost::RedrawStatusBar()
{
    if (mView && mView->GetController())
        mView->GetController()->RedrawStatusBar();
}

void SCGalleyTextViewHost::HideCursorUntilMouseMoves()
{
    if (mView)
        mView->HideCursorUntilMouseMoves();
}

bool SCGalleyTextViewHost::PerformAppCommand(int commandID, bool onlyIfEnabled)
{
    return mView && mView->GetController() && mView->GetController()->PerformAppCommand(commandID, onlyIfEnabled);
}

bool SCGalleyTextViewHost::FocusToolbar()
{
    return mView && mView->GetController() && mView->GetController()->FocusToolbar();
}

void SCGalleyTextViewHost::ShowLinksForParagraphRun(const SVAbstractParagraphRun*) {}

void SCGalleyTextViewHost::AccessibilityNotifyTextChanged()
{
    if (!mView || !mView->GetDisplayPane())
        return;
    SCGalleyTextPP& pane = *mView->GetDisplayPane();
    SVAccessibilityNotifier::Tell([&pane](SVAccessibilityNotifier& notifier) { notifier.TextChanged(pane); });
}

void SCGalleyTextViewHost::ShowContextMenu(SCGalleyTextPP& pane, const SVGenericPoint<int>& where)
{
    if (mView && mView->GetController())
        mView->GetController()->ShowContextMenu(pane, mView->mapToGlobal(QPoint(where.x, where.y)));
}

void SCGalleyTextViewHost::LogDiagnostic(const std::string& message)
{
    SVLogStream::Log(message);
}
