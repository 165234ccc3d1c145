#include "platform/print/SCPrintAreaImp.h"

#include "platform/print/SCPrintRecord.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

// Edges are kept within half the int range so that widths and heights cannot overflow.
constexpr double kFarthestEdge = 1.0e9;

int RoundEdge(double value) {
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(std::lround(std::clamp(value, -kFarthestEdge, kFarthestEdge)));
}

// The rectangle rounded edge by edge, so that rectangles that share an edge still do.
SVGenericRect<int> RoundRect(const QRectF& rect) {
    const int left = RoundEdge(rect.left());
    const int top = RoundEdge(rect.top());
    return {left, top, RoundEdge(rect.right()) - left, RoundEdge(rect.bottom()) - top};
}

// The record's rectangles recomputed from its page format; false when it has none usable.
bool ReadRects(SCPrintRecord& record, QRectF& paper, QRectF& page) {
    if (record.RefreshRects() != 0)
        return false;
    paper = record.GetPaperRect();
    page = record.GetPageRect();
    return true;
}

} // namespace

void SCPrintAreaImp::Refresh(SVGenericRect<int>& paperRect, SVGenericRect<int>& pageRect) {
    paperRect = {};
    pageRect = {};
    QRectF paper;
    QRectF page;
    if (mRecord.GetPageFormat()) {
        if (!ReadRects(mRecord, paper, page))
            return;
    } else if (mRecord.GetPaper()) {
        // The page format a session would make from the paper, without touching the record.
        SCPrintRecord sheet;
        sheet.SetPageFormat(SCPrintRecord::DefaultPageFormat(*mRecord.GetPaper()));
        if (!ReadRects(sheet, paper, page))
            return;
    } else {
        return;
    }
    // The record keeps the page at (0, 0) and the paper around it; here the paper is at (0, 0).
    paperRect = RoundRect(QRectF(0, 0, paper.width(), paper.height()));
    pageRect = RoundRect(page.translated(-paper.topLeft()));
}
