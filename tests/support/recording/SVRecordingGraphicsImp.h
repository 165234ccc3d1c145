#pragma once

#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGraphicsImp.h"

#include "support/recording/SVRecordingLog.h"

#include <memory>
#include <string>
#include <vector>

// A graphics implementation that draws nothing and writes every call it receives, with its
// arguments, as one line of a log (shared by every implementation a factory makes; glyph runs are
// kept as numbers and written as lines when the log is read, see SVRecordingLog). It keeps
// the drawing state it is given (origin, bounds, scale, mode, flipping, saved states) and
// answers measurements by a fixed rule: every UTF-16 unit is GetUnitWidth wide and a line is
// GetLineHeight high. The defaults of the interface are run after their call is logged, so the
// log shows what they do. A count of live instances shows leaks.
class SVRecordingGraphicsImp : public SVGraphicsImp {
public:
    using Log = SVRecordingLog;

    explicit SVRecordingGraphicsImp(std::shared_ptr<Log> log = std::make_shared<Log>());
    ~SVRecordingGraphicsImp() override;

    static int GetLiveCount();

    const Log& GetLog() const { return *mLog; }
    const std::shared_ptr<Log>& GetSharedLog() const { return mLog; }
    void ClearLog() { mLog->clear(); }
    // The number this implementation signs its log lines with ("#n"), counted from 1 per process.
    int GetNumber() const { return mNumber; }

    bool HasBitmap() const { return mHasBitmap; }
    int GetSaveDepth() const { return mSaveDepth; }
    bool GetAntialias() const override { return mAntialias; }
    const SVGenericRect<int>& GetClipRegionBounds() const { return mClipBounds; }

    void SetUnitWidth(int width) { mUnitWidth = width; }
    int GetUnitWidth() const { return mUnitWidth; }
    void SetLineHeight(int height) { mLineHeight = height; }
    int GetLineHeight() const { return mLineHeight; }
    void SetFontMetrics(const SVFontMetrics& metrics) { mMetrics = metrics; }
    void SetPrinting(bool printing) { mPrinting = printing; }

    void Prepare() override;
    bool CreateBitmap(const SVGenericRect<int>& rect) override;
    void DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen) override;
    void DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) override;
    void DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) override;
    void DrawImage(int image, const SVGenericRect<int>& rect) override;
    void DrawTintedImage(int image, const SVGenericRect<int>& rect, const SVColor& color, double radians) override;
    // Logged with the bitmap's pixel size.
    void DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) override;
    void DrawOffscreen(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                       const SVGenericRect<int>& destinationRect) override;
    void DrawOffscreenTinted(const SVGraphics& source, const SVGenericRect<int>& sourceRect,
                             const SVGenericRect<int>& destinationRect, const SVColor& color) override;
    void DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush) override;
    void DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) override;
    void DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start, const SVGenericPoint<int>& end,
                      const SVColor& first, const SVColor& second) override;
    void DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii, const SVPen& pen,
                       const SVBrush& brush) override;
    void FillRect(const SVGenericRect<int>& rect, const SVColor& color) override;
    void Reserved1() override;
    void DrawFieldFrame(const SVGenericRect<int>& rect) override;
    void DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec,
                  bool truncate) override;
    void DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment, const SVFontSpec& spec,
                        bool truncate) override;
    // Logged with the family, size, colour, each glyph as number@x,y, and the text.
    void DrawGlyphRun(const SVGlyphRun& run) override;
    void DrawAttributedText(const SVAttributedString& text, const SVGenericRect<int>& rect, int alignment,
                            bool truncate) override;
    void DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                         const SVFontSpec& spec, int degrees) override;
    SVGenericRect<int> RectFromEdges(int left, int top, int right, int bottom) override;
    bool CanDraw() override;
    SVGenericRect<int> GetClipBounds() override;
    int GetMode() override;
    SVFontMetrics GetFontMetrics(const SVFontSpec& spec) override;
    SVGenericPoint<int> GetOrigin() override;
    SVGenericRect<int> GetBounds() override;
    SVGenericPoint<int> GetDeviceOrigin() override;
    int GetScale() override;
    void Reserved2() override;
    bool IsPrinting() override;
    void SetClipRegion(const SVRegion& region) override;
    void SetMode(int mode) override;
    void OffsetOrigin(const SVGenericPoint<int>& point) override;
    void SetBounds(const SVGenericRect<int>& rect) override;
    void SetDeviceOrigin(const SVGenericPoint<int>& point) override;
    void SetScale(int thousandths) override;
    void SaveState() override;
    void RestoreState() override;
    void SetAntialias(bool on) override;
    void SetBlendMode(SVBlendMode mode) override;
    SVBlendMode GetBlendMode() override;
    bool IsFlipped() override;
    void SetFlipped(bool flipped) override;
    SVGenericDimension<int> MeasureText(const std::string& text, const SVFontSpec& spec) override;
    SVGenericDimension<int> MeasureAttributedText(const SVAttributedString& text) override;
    SVGenericDimension<int> MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                             const SVGenericRect<int>& box) override;
    std::string TruncateText(const std::string& text, int width, const SVFontSpec& spec, int mode) override;

private:
    void Record(const std::string& line);
    SVGenericDimension<int> Measure(const std::string& text) const;

    std::shared_ptr<Log> mLog;
    int mNumber;
    bool mHasBitmap = false;
    SVGenericPoint<int> mOrigin;
    SVGenericRect<int> mBounds;
    SVGenericRect<int> mClipBounds;
    int mScale = 1000;
    int mMode = 1;
    bool mFlipped = true;
    bool mAntialias = false;
    bool mPrinting = false;
    int mSaveDepth = 0;
    std::vector<SVBlendMode> mBlendModes{SVBlendMode::kNormal}; // the current one last
    int mUnitWidth = 7;
    int mLineHeight = 12;
    SVFontMetrics mMetrics{9, 3, 0, 0};
};

// Readable forms of the drawing values, as the log writes them.
namespace sv::test {
std::string Describe(const SVGenericPoint<int>& point);
std::string Describe(const SVGenericRect<int>& rect);
std::string Describe(const SVColor& color);
std::string Describe(const SVPen& pen);
std::string Describe(const SVBrush& brush);
std::string Describe(const SVFontSpec& spec);
std::string Describe(const SVGlyphRun& run);
// Shortest form of a number ("%g").
std::string Number(double value);
} // namespace sv::test
