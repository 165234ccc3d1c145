#pragma once

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/graphics/SVGraphicsImp.h"
#include "core/graphics/SVPaintSurface.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/graphics/SVPaintSurfaceImp.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "support/recording/SVRecordingObserver.h"
// Qt headers after the engine's, whose field names Qt's keyword macros would rewrite.
#include "model/galleytext/GalleyQtTestSupport.h"

#include <memory>
#include <string>
#include <vector>

// Texts shown in views for the geometry, scrolling and drawing tests: the test engine with the
// project's fonts, and Qt on its offscreen platform for what draws into images.
namespace viewtest {

inline void EnsureQt() { galleyqt::EnsureQt(); }

// Paragraphs "Line 0" to "Line n-1".
inline std::u16string Lines(int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += u"Line " + std::u16string(1, char16_t(u'A' + i % 26)) + u"\r";
    return text;
}

// A shared text holding the characters, its page and visible areas width by height.
inline std::shared_ptr<SVGalleyText> MakeText(std::u16string_view chars, int width, int height,
                                              bool paginated = false, bool scroller = true)
{
    auto text = std::make_shared<SVGalleyText>(nullptr, 0, nullptr, scroller, true);
    wrappertest::SetPage(*text, width, height, paginated);
    wrappertest::Insert(*text, chars);
    return text;
}

inline void SetEngineScale(const SVGalleyText& text, int numerator, int denominator)
{
    const scale_record scale{co_ordinate{0, 0}, (int64_t(numerator) << 16) | denominator};
    gal_set_scale(text.GetGalleyRef(), &scale, gal_draw_none);
}

inline int64_t StateWord(const SVGalleyText& text)
{
    return gal_locked<galley_rec>(text.GetGalleyRef())->state;
}

// A paint surface of a shown view: a window and a view, bounds, the port it draws through (may
// be null) and a log of the rectangles asked to be redisplayed.
class TestSurface : public SVPaintSurfaceImp {
public:
    TestSurface(const SVGenericRect<int>& bounds, SVGraphicsImp* port, std::vector<SVGenericRect<double>>* log,
                bool shown = true)
        : SVPaintSurfaceImp(shown ? &sWindow : nullptr, shown ? &sView : nullptr, bounds, {}, 1.0),
          mPort(port),
          mLog(log) {}

    void* GetGraphicsPort() const override { return mPort; }
    SVGenericPoint<int> LocalToScreen(const SVGenericPoint<int>& point) const override { return point; }
    SVGenericPoint<int> ScreenToLocal(const SVGenericPoint<int>& point) const override { return point; }
    SVGenericPoint<int> LocalToWindow(const SVGenericPoint<int>& point) const override { return point; }
    SVGenericPoint<int> WindowToLocal(const SVGenericPoint<int>& point) const override { return point; }
    SVGenericRect<int> GetWindowFrame() const override { return GetStoredBounds(); }
    void InvalidateViewRect(const SVGenericRect<double>& rect) override {
        if (mLog)
            mLog->push_back(rect);
    }

private:
    static inline char sWindow = 0;
    static inline char sView = 0;
    SVGraphicsImp* mPort;
    std::vector<SVGenericRect<double>>* mLog;
};

inline SVPaintSurface Surface(const SVGenericRect<int>& bounds, SVGraphicsImp* port = nullptr,
                              std::vector<SVGenericRect<double>>* log = nullptr, bool shown = true)
{
    return SVPaintSurface(std::make_unique<TestSurface>(bounds, port, log, shown));
}

// Records the notifications of one name from one sender while it lives.
class Recorder {
public:
    Recorder(const std::string& name, SVSubject* sender) {
        SVNotificationCenter::GetInstance().AddObserver(&mObserver, name, sender);
    }
    ~Recorder() { SVNotificationCenter::GetInstance().RemoveObserver(&mObserver, ""); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    std::size_t Count() const { return mLog.size(); }
    void Clear() { mLog.clear(); }

private:
    SVRecordingObserver::Log mLog;
    SVRecordingObserver mObserver{"recorder", &mLog};
};

// A pane's drawing preparation, counting its brackets.
class CountingPrepMgr : public SVDrawPrepMgr {
public:
    SVPaintSurface GetPaintSurface() override { return SVPaintSurface(nullptr); }
    void BeginDrawing() override { ++begun; }
    void EndDrawing() override { ++ended; }
    int begun = 0;
    int ended = 0;
};

} // namespace viewtest
