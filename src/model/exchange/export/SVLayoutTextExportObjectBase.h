#pragma once

#include "core/geometry/SVGenericRect.h"
#include "model/exchange/export/SVExportObject.h"

#include <string>
#include <string_view>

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

    bool mPageHeaders;
    bool mSceneNumbers;
    SVGenericRect<int> mPageArea;
    int mLastPage = -1;
};
