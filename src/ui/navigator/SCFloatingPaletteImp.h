#pragma once

#include "model/navigator/SVFloatingPaletteImp.h"

#include <functional>
#include <memory>

class QWidget;

// The platform window of a floating palette: a parentless tool window it owns. Show shows the
// window, brings it forward and makes it the active window, then lets the palette's controller
// read its preferences again (the after-show step given at construction). Frames are in the
// core's screen co-ordinates; the screen bounds are the available area of the window's screen.
class SCFloatingPaletteImp : public SVFloatingPaletteImp {
public:
    using AfterShow = std::function<void()>;

    SCFloatingPaletteImp(std::unique_ptr<QWidget> window, AfterShow afterShow = {});
    ~SCFloatingPaletteImp() override;

    bool IsVisible() const override;
    SVGenericRect<int> GetFrame() const override;
    void SetFrame(const SVGenericRect<int>& frame) override;
    SVGenericRect<int> GetScreenBounds() const override;
    void Show() override;
    void Hide() override;
    void MakeKey() override;
    bool IsKey() const override;

    QWidget* GetWindow() const { return mWindow.get(); }

private:
    std::unique_ptr<QWidget> mWindow;
    AfterShow mAfterShow;
};
