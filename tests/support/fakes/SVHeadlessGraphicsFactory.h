#pragma once

#include "core/graphics/SVGraphicsFactory.h"
#include "support/recording/SVRecordingGraphicsImp.h"

#include <memory>
#include <vector>

// A graphics factory for tests: recording graphics implementations (all writing to the factory's
// log), null paint surfaces, and screens given by the test. The desktop is the smallest
// rectangle that holds {0, 0, 10, 10} and every screen's full frame; below the menu bar it is
// the menu bar's height lower (22 unless set).
class SVHeadlessGraphicsFactory : public SVGraphicsFactory {
public:
    struct Screen {
        SVGenericRect<int> frame;        // the whole screen
        SVGenericRect<int> visibleFrame; // without menu bar and docks
    };

    SVHeadlessGraphicsFactory() = default;
    // A factory whose screens have this resolution in dots per inch (72 unless given).
    explicit SVHeadlessGraphicsFactory(float resolution) : mResolution(resolution) {}

    // A screen whose usable frame is its whole frame.
    void AddScreen(const SVGenericRect<int>& frame) { mScreens.push_back({frame, frame}); }
    void AddScreen(const SVGenericRect<int>& frame, const SVGenericRect<int>& visibleFrame) {
        mScreens.push_back({frame, visibleFrame});
    }
    void SetMenuBarHeight(int height) { mMenuBarHeight = height; }

    const SVRecordingGraphicsImp::Log& GetLog() const { return *mLog; }
    void ClearLog() { mLog->clear(); }
    int GetCreatedGraphicsCount() const { return mCreatedGraphics; }

    std::unique_ptr<SVGraphicsImp> CreateGraphicsImp() override;
    bool Supports(const void* what) override;
    float GetHorizontalResolution() override;
    float GetVerticalResolution() override;
    int GetScreenCount() override;
    SVGenericRect<int> GetScreenFrame(int index, bool flag) override;
    SVGenericRect<int> GetDesktopBounds(bool belowMenuBar) override;
    std::unique_ptr<SVPaintSurfaceImp> CreatePaintSurface() override;
    std::unique_ptr<SVPaintSurfaceImp> CreatePaintSurface(void* argument) override;

private:
    std::vector<Screen> mScreens;
    int mMenuBarHeight = 22;
    float mResolution = 72.0f;
    std::shared_ptr<SVRecordingGraphicsImp::Log> mLog = std::make_shared<SVRecordingGraphicsImp::Log>();
    int mCreatedGraphics = 0;
};

// Installs a headless factory as the graphics factory for its lifetime, then leaves none.
class SVScopedGraphicsFactory {
public:
    SVScopedGraphicsFactory();
    ~SVScopedGraphicsFactory();
    SVScopedGraphicsFactory(const SVScopedGraphicsFactory&) = delete;
    SVScopedGraphicsFactory& operator=(const SVScopedGraphicsFactory&) = delete;

    SVHeadlessGraphicsFactory& operator*() const { return *mFactory; }
    SVHeadlessGraphicsFactory* operator->() const { return mFactory; }

private:
    SVHeadlessGraphicsFactory* mFactory;
};
