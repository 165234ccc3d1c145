/*
 * Implements the palette interface by forwarding to one owned widget, with frames converted
 * through the platform helpers. The widget must not be null, as the methods use it unchecked.
 */
#include "ui/navigator/SCFloatingPaletteImp.h"

#include "platform/graphics/SCScreenGeometry.h"
#include "platform/windows/SCWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <utility>

SCFloatingPaletteImp::SCFloatingPaletteImp(std::unique_ptr<QWidget> window, AfterShow afterShow)
    : mWindow(std::move(window)), mAfterShow(std::move(afterShow))
{
    // Set before the first show, because changing window flags hides a widget that is already
    // visible.
    mWindow->setWindowFlag(Qt::Tool, true);
}

// Defined here, where QWidget is a complete type, as deleting the owned window requires.
SCFloatingPaletteImp::~SCFloatingPaletteImp() = default;

bool SCFloatingPaletteImp::IsVisible() const
{
    return mWindow->isVisible();
}

SVGenericRect<int> SCFloatingPaletteImp::GetFrame() const
{
    return sv::platform::GetWindowFrame(*mWindow);
}

void SCFloatingPaletteImp::SetFrame(const SVGenericRect<int>& frame)
{
    sv::platform::SetWindowFrame(*mWindow, frame);
    mWindow->update();
}

SVGenericRect<int> SCFloatingPaletteImp::GetScreenBounds() const
{
    // Falls back to the primary screen when the window has none; without any screen the result is
    // a default rectangle.
    const QScreen* screen = mWindow->screen() ? mWindow->screen() : QGuiApplication::primaryScreen();
    return screen ? sv::platform::UsableScreenRect(*screen) : SVGenericRect<int>();
}

void SCFloatingPaletteImp::Show()
{
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
    // Runs last, so the callback finds the window already shown; calling an empty function would
    // throw.
    if (mAfterShow)
        mAfterShow();
}

void SCFloatingPaletteImp::Hide()
{
    mWindow->hide();
}

// Does not show a hidden window; Show does that.
void SCFloatingPaletteImp::MakeKey()
{
    mWindow->raise();
    mWindow->activateWindow();
}

bool SCFloatingPaletteImp::IsKey() const
{
    return mWindow->isActiveWindow();
}
