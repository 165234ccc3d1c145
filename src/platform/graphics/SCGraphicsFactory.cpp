/*
 * Supplies the core with Qt-backed graphics objects, paint surfaces and screen geometry.
 * InstallGraphics registers creators for this factory and its sister factories, and each creator
 * makes a new object when it is called.
 */
#include "platform/graphics/SCGraphicsFactory.h"

#include "core/graphics/SVOffscreenGraphicsFactory.h"
#include "platform/graphics/SCBitmapFactory.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "platform/graphics/SCImageFactoryImp.h"
#include "platform/graphics/SCOffscreenGraphicsFactory.h"
#include "platform/graphics/SCPaintSurface.h"
#include "platform/graphics/SCScreenGeometry.h"
#include "platform/graphics/SCWorkspaceHelper.h"

#include <QGuiApplication>
#include <QScreen>

std::unique_ptr<SVGraphicsImp> SCGraphicsFactory::CreateGraphicsImp() {
    return std::make_unique<SCGraphicsImp>();
}

// Qt's screen list belongs to the application object, so without one the count is 0 and
// GetScreenFrame answers an empty rectangle for whatever index it gets.
int SCGraphicsFactory::GetScreenCount() {
    return QGuiApplication::instance() ? static_cast<int>(QGuiApplication::screens().size()) : 0;
}

// The flag has no influence: the usable area is answered either way.
SVGenericRect<int> SCGraphicsFactory::GetScreenFrame(int index, bool) {
    if (index < 0 || index >= GetScreenCount())
        return {};
    return sv::platform::UsableScreenRect(*QGuiApplication::screens().at(index));
}

SVGenericRect<int> SCGraphicsFactory::GetDesktopBounds(bool belowMenuBar) {
    return sv::platform::DesktopBounds(sv::platform::CurrentCoreScreenFrames(), belowMenuBar);
}

std::unique_ptr<SVPaintSurfaceImp> SCGraphicsFactory::CreatePaintSurface() {
    return std::make_unique<SCPaintSurface>();
}

// The argument is ignored, so both overloads give the same kind of surface.
std::unique_ptr<SVPaintSurfaceImp> SCGraphicsFactory::CreatePaintSurface(void*) {
    return std::make_unique<SCPaintSurface>();
}

namespace sv::platform {

void InstallGraphics() {
    SVGraphicsFactory::SetCreator([] { return std::make_unique<SCGraphicsFactory>(); });
    // The creators capture nothing, so they depend on no object that could end before they are
    // called.
    SVOffscreenGraphicsFactory::SetCreator([] { return std::make_unique<SCOffscreenGraphicsFactory>(); });
    SCImageFactory::SetCreator([] { return std::make_unique<SCImageFactoryImp>(); });
    SVBitmapFactory::SetCreator([] { return std::make_unique<SCBitmapFactory>(); });
    InstallWorkspaceHelper();
}

} // namespace sv::platform
