/*
 * Answers a text pane's questions about its Qt view and carries out its requests. Drawing, focus
 * and display go to the view itself; scrolling, placards, rulers, the status bar, application
 * commands and the context menu go on to the view's controller. A call that needs either one tests
 * for it first and otherwise does nothing or gives an empty or false answer. The popover for
 * linked board items is reached through one function shared by all hosts, which has to be
 * installed before links can show.
 */
#include "ui/textview/SCGalleyTextViewHost.h"

#include "core/services/display/SVAccessibilityNotifier.h"
#include "core/services/logs/SVLogStream.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/adornments/SVParagraphAdornments.h"
#include "model/scripttext/adornments/SVParagraphLinks.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QWindow>

#include <optional>

SCGalleyTextViewHost::SCGalleyTextViewHost(SCGalleyTextView* view) : mView(view) {}

SVPaintSurface SCGalleyTextViewHost::GetPaintSurface()
{
    return mView ? mView->GetPaintSurface() : SVPaintSurface();
}

// The origin is zero because these are the widget's own coordinates, not its place in the window.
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

// Unlike SetNeedsDisplay, this paints before it returns: repaint() runs the paint event at once,
// unless the view is hidden or its updates are disabled.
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

// window() gives the view itself when it has no parent, so it is not null; the handle is null
// until the native window has been created.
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

// A window remembers its focus widget while it is inactive, so this can be true when the view does
// not have the keyboard.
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
    // Both tests are needed: the window may already name the view as its focus widget although the
    // view lacks the keyboard focus.
    if (window->focusWidget() != mView.data() || !mView->hasFocus())
        mView->setFocus(Qt::OtherFocusReason);
}

// Either sign is enough, and the view is not asked, so the answer does not depend on its being
// alive.
bool SCGalleyTextViewHost::IsApplicationActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive || QApplication::activeWindow() != nullptr;
}

void SCGalleyTextViewHost::ScriptDidScroll()
{
    if (mView && mView->GetController())
        mView->GetController()->ScriptDidScroll();
}

// True says that a controller was there to ask, not that any placard changed.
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

namespace {

// Created on first use, so a shower can be installed even during static initialisation. It is
// empty until then, and ShowLinksForParagraphRun tests for that.
SCGalleyTextViewHost::LinksShower& Shower()
{
    static SCGalleyTextViewHost::LinksShower shower;
    return shower;
}

} // namespace

void SCGalleyTextViewHost::SetLinksShower(LinksShower shower) { Shower() = std::move(shower); }

void SCGalleyTextViewHost::ShowLinksForParagraphRun(const SVAbstractParagraphRun* abstract)
{
    const auto* run = dynamic_cast<const SVSPParagraphRun*>(abstract);
    auto* text = mView ? dynamic_cast<SVSPText*>(mView->GetGalleyText()) : nullptr;
    // The order matters: text is null when the view is gone, so the test stops before mView is
    // used for the pointer's place.
    if (!run || !text || !Shower() || !mView->rect().contains(mView->mapFromGlobal(QCursor::pos())))
        return;
    auto* script = dynamic_cast<SVScript*>(text->GetScript());
    if (!script || !script->GetBoard(SVSPParagraphRunLinks::kPlotwallBoard, 0))
        return;
    // The marker where the view drew it, in the view's coordinates (as its tool tip finds it).
    std::optional<QRect> marker;
    // The loop runs to the end, so with several link markers the last one is used; with none,
    // nothing is shown.
    for (const SVSPParagraphRunAdornments::Area& area :
         SVSPParagraphRunAdornments::GetAdornmentRects(*run, *text, std::nullopt, true))
        if (area.kind == SVSPParagraphRunAdornments::kLinkMarker)
            marker = QRect(area.rect.x, area.rect.y, area.rect.width, area.rect.height);
    if (!marker)
        return;
    std::set<SVUUID> ids;
    for (const auto& [id, link] : run->GetLinks())
        ids.insert(id);
    Shower()(*mView, *marker, ids);
}

void SCGalleyTextViewHost::AccessibilityNotifyTextChanged()
{
    if (!mView || !mView->GetDisplayPane())
        return;
    SCGalleyTextPP& pane = *mView->GetDisplayPane();
    SVAccessibilityNotifier::Tell([&pane](SVAccessibilityNotifier& notifier) { notifier.TextChanged(pane); });
}

// The point comes in view coordinates and the controller gets it in screen coordinates.
void SCGalleyTextViewHost::ShowContextMenu(SCGalleyTextPP& pane, const SVGenericPoint<int>& where)
{
    if (mView && mView->GetController())
        mView->GetController()->ShowContextMenu(pane, mView->mapToGlobal(QPoint(where.x, where.y)));
}

void SCGalleyTextViewHost::LogDiagnostic(const std::string& message)
{
    SVLogStream::Log(message);
}
