#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "model/exchange/export/SVExportObject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class SVBandFields;
class SVGalleyText;

// Monospaced text in the shape of the printed page, one output line per display line: indented
// at 10 columns an inch from the page area's left, blank lines for the space before paragraphs
// and for double and triple spacing, CR LF line ends. With page headers, a form feed and the
// page header (ending at column 70, a blank line under it) where a page begins; with scene
// numbers, the numbers beside the first line of numbered paragraphs on the sides the script's
// scene-number options show. Columns count code points.
class SVLayoutTextExportObjectBase : public SVExportObject {
public:
    static constexpr int kHeaderColumn = 70;
    static constexpr int kLeftNumberGap = 5;

    // Mode 0: neither page headers nor scene numbers; any other mode: both.
    SVLayoutTextExportObjectBase(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream,
                                 std::string name, int mode, const SVMemObject* block);
    ~SVLayoutTextExportObjectBase() override;

    // One layout step: at most one display line.
    bool DoStep(int& position) override;
    int GetTotal() override;

    bool HasPageHeaders() const { return mPageHeaders; }
    bool HasSceneNumbers() const { return mSceneNumbers; }

    // Points as columns at 10 an inch, truncated toward zero.
    static int PointsToColumns(double points);
    // The number of code points of UTF-8 text.
    static int CountColumns(std::string_view text);

protected:
    void SetPageHeaders(bool on) { mPageHeaders = on; }
    bool LayoutStep(int& position);
    // Writes text of a line (the line's text, a scene number); the plain form writes it as it is.
    virtual void WriteText(std::string_view text);
    void WriteSpaces(int count);
    void WriteLineEnd();

private:
    void WritePageHeader(int page);
    std::string SceneNumberAt(int position) const;
    // The paragraph holding the position (its mark left out) and its format, read once per
    // paragraph.
    void EnterParagraph(int position);
    // The page-coordinate x of the line start at the position: the lines after the first of a
    // left-aligned or justified paragraph all start where the second does.
    int LineStartX(int position, bool firstLine);

    bool mPageHeaders;
    bool mSceneNumbers;
    SVGenericRect<int> mPageArea;
    int mLastPage = -1;
    // One copy of the header for every page, its fields filled for each.
    std::unique_ptr<SVGalleyText> mHeader;
    std::unique_ptr<SVBandFields> mHeaderFields;
    SVGenericRange<int> mParagraph{-1, -1, false};
    SVParagraphDesc mFormat;
    std::optional<int> mContinuationX;
};
