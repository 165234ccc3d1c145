/*
 * Carries the lifetime, the decorations and the frame of a document's window object. Decorate sets
 * up the window and then its panes, keeping one list for the window and one entry per decorated
 * pane; undoing goes through the same lists backwards. Retire ends the lifetime before it posts
 * the deactivation, and from then on IsAvailable is false and DecoratePane does nothing. Frames
 * pass through SetFrame, which clamps them, to SetFrameUnclamped, which converts and applies them.
 */
#include "ui/windows/SCDocumentWindow.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVGalleyDocument.h"
#include "platform/documents/SCDocument.h"
#include "platform/graphics/SCScreenGeometry.h"
#include "ui/windows/SCDocumentWindowOwner.h"
#include "ui/windows/support/SCFrameClamp.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"
#include "ui/windows/SCWindowDecorators.h"

#include <algorithm>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace {

// The usable areas of the screens and of the main screen, in the core's co-ordinates.
std::vector<SVGenericRect<int>> UsableScreens() {
    // Without a Qt application the list stays empty, since the screens may not be asked for then.
    std::vector<SVGenericRect<int>> screens;
    if (QGuiApplication::instance())
        for (const QScreen* screen : QGuiApplication::screens())
            screens.push_back(sv::platform::UsableScreenRect(*screen));
    return screens;
}

SVGenericRect<int> UsableMainScreen() {
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? sv::platform::UsableScreenRect(*screen) : SVGenericRect<int>();
}

} // namespace

// The shared character carries no information; its ownership alone is the lifetime that weak
// pointers watch. The controller must have its Qt window by now, because the base class takes it
// here.
SCDocumentWindow::SCDocumentWindow(SCDocumentWindowOwner& controller, SCDocument& document)
    : SCWindow(controller.GetMainWindow()), mController(&controller), mDocument(document),
      mLifetime(std::make_shared<char>()) {}

SCDocumentWindow::~SCDocumentWindow() {
    // Does nothing when a derived destructor has retired the window already; otherwise the message
    // goes out here, with the derived parts already gone.
    Retire();
    UndoDecorations();
}

void SCDocumentWindow::Retire() {
    if (!mLifetime)
        return;
    // Reset before posting, so that an observer that asks during the message already gets false
    // from IsAlive and an expired lifetime.
    mLifetime.reset();
    NotifyDeactivated();
}

void SCDocumentWindow::UndoDecorations() {
    // Cleared first, so that a pane reported while the decorations are being deleted is not
    // decorated again.
    mDecorated = false;
    while (!mPaneDecorations.empty()) {
        std::vector<std::unique_ptr<SCWindowDecoration>>& last = mPaneDecorations.back().decorations;
        // Popped one at a time because a vector does not promise in which order it destroys its
        // elements: of A, B, C, C goes first and A last.
        while (!last.empty())
            last.pop_back();
        mPaneDecorations.pop_back();
    }
    while (!mDecorations.empty())
        mDecorations.pop_back();
}

std::vector<SCGalleyTextPP*> SCDocumentWindow::GetTextPanes() const {
    if (SCGalleyTextPP* pane = GetTextPane())
        return {pane};
    return {};
}

void SCDocumentWindow::Decorate() {
    UndoDecorations();
    if (SCWindowDecorators* decorators = SCWindowDecorators::GetInstance().get())
        mDecorations = decorators->Decorate(*this);
    // Must be set before the loop, as DecoratePane returns at once without it. It is set even when
    // there are no decorators, so a pane shown later asks for them again.
    mDecorated = true;
    for (SCGalleyTextPP* pane : GetTextPanes())
        if (pane)
            DecoratePane(*pane);
}

void SCDocumentWindow::DecoratePane(SCGalleyTextPP& pane) {
    if (!mDecorated || !IsAlive())
        return;
    // Dropping the earlier entry first keeps at most one entry per pane.
    UndoPaneDecorations(pane);
    SCWindowDecorators* decorators = SCWindowDecorators::GetInstance().get();
    if (!decorators)
        return;
    std::vector<std::unique_ptr<SCWindowDecoration>> decorations = decorators->DecoratePane(*this, pane);
    // A pane that got no decorations leaves no entry behind.
    if (!decorations.empty())
        mPaneDecorations.push_back({&pane, std::move(decorations)});
}

void SCDocumentWindow::UndoPaneDecorations(const SCGalleyTextPP& pane) {
    // Panes are matched by address alone; the pane itself is not read.
    const auto found = std::find_if(mPaneDecorations.begin(), mPaneDecorations.end(),
                                    [&pane](const PaneDecorations& entry) { return entry.pane == &pane; });
    if (found == mPaneDecorations.end())
        return;
    while (!found->decorations.empty())
        found->decorations.pop_back();
    mPaneDecorations.erase(found);
}

void SCDocumentWindow::SetFrame(const SVGenericRect<int>& frame) {
    if (const std::optional<SVGenericRect<int>> cut = sv::ui::ClampFrameToScreens(frame, UsableScreens(), UsableMainScreen()))
        SetFrameUnclamped(*cut);
}

void SCDocumentWindow::SetFrameUnclamped(const SVGenericRect<int>& frame) {
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    // The core measures from the bottom left and Qt from the top left, so the rectangle is flipped
    // about the primary screen's height and then rounded to whole pixels.
    const QRect qtFrame =
        sv::platform::FlipScreenRect(QRectF(frame.x, frame.y, frame.width, frame.height), sv::platform::PrimaryScreenHeight())
            .toRect();
    if (auto* window = qobject_cast<SCScrivoraDocumentWindow*>(widget))
        window->SetFrame(qtFrame);
    else
        widget->setGeometry(qtFrame);
    widget->update();
}

SVGalleyDocument* SCDocumentWindow::GetDocument() const {
    // Null both when there is no core document and when it is of another kind.
    return dynamic_cast<SVGalleyDocument*>(mDocument.GetDocument());
}

void SCDocumentWindow::NotifyDeactivated() {
    SVNotificationCenter::GetInstance().PostNotification(kDocumentWindowDeactivated, this);
}

void SCDocumentWindow::NotifyDeactivatedAgain() { NotifyDeactivated(); }

SCDocumentWindowOwner* SCDocumentWindow::GetController() const { return mController.data(); }

SCScrivoraDocumentWindow* SCDocumentWindow::GetMainWindow() const {
    return mController ? mController->GetMainWindow() : nullptr;
}

bool SCDocumentWindow::IsAvailable() const {
    // The order matters: the controller is tested before it is asked for its window, and a retired
    // window object answers without asking it at all.
    return IsAlive() && mController && mController->GetMainWindow() && !mController->IsClosing();
}
