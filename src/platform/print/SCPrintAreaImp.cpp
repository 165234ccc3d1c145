#include "platform/print/SCPrintAreaImp.h"

#include "core/services/documents/SVDocument.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "core/services/print/SVPrintContextImp.h"
#include "platform/print/SCPrintContext.h"
#include "platform/print/SCPrintRecord.h"
#include "platform/print/SCPrintSpec.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

// Edges are kept within half the int range so that widths and heights cannot overflow.
constexpr double kFarthestEdge = 1.0e9;
// What a record answers when its rectangles cannot be read: US Letter.
constexpr SVGenericRect<int> kUnreadablePaper(0, 0, 612, 792);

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

struct JobRects {
    SVGenericRect<int> paper = kUnreadablePaper;
    SVGenericRect<int> page = kUnreadablePaper;
};

JobRects RectsOf(SVPrintContextImp& context) {
    JobRects rects;
    if (auto* job = dynamic_cast<SCPrintContext*>(&context)) {
        if (!sv::platform::ReadRecordRects(job->GetRecord(), rects.paper, rects.page))
            rects = JobRects();
    } else {
        rects.paper = context.GetPaperRect();
        rects.page = rects.paper;
    }
    return rects;
}

} // namespace

namespace sv::platform {

bool ReadRecordRects(SCPrintRecord& record, SVGenericRect<int>& paperRect, SVGenericRect<int>& pageRect) {
    paperRect = {};
    pageRect = {};
    QRectF paper;
    QRectF page;
    if (record.GetPageFormat()) {
        if (!ReadRects(record, paper, page))
            return false;
    } else if (record.GetPaper()) {
        // The page format a session would make from the paper, without touching the record.
        SCPrintRecord sheet;
        sheet.SetPageFormat(SCPrintRecord::DefaultPageFormat(*record.GetPaper()));
        if (!ReadRects(sheet, paper, page))
            return false;
    } else {
        return false;
    }
    // The record keeps the page at (0, 0) and the paper around it; here the paper is at (0, 0).
    paperRect = RoundRect(QRectF(0, 0, paper.width(), paper.height()));
    pageRect = RoundRect(page.translated(-paper.topLeft()));
    return true;
}

} // namespace sv::platform

SVGenericRect<int> SCPrintAreaImp::GetPaperRect() { return SVPrintAreaInfo().GetPaperRect(); }

SVGenericRect<int> SCPrintAreaImp::GetPrintableRect() { return SVPrintAreaInfo::InsetRect(GetPaperRect()); }

SVGenericRect<int> SCPrintAreaImp::GetDocumentPageRect(SVDocument* document) {
    SCPrintRecord* record = &mRecord;
    if (document)
        if (auto* spec = dynamic_cast<SCPrintSpec*>(document->GetPrintSpec().get()))
            record = &spec->GetRecord();
    SVGenericRect<int> paper;
    SVGenericRect<int> page;
    if (!sv::platform::ReadRecordRects(*record, paper, page))
        return kUnreadablePaper;
    return page;
}

int SCPrintAreaImp::GetTopMargin(SVPrintContextImp& context) { return RectsOf(context).page.y; }

int SCPrintAreaImp::GetBottomMargin(SVPrintContextImp& context) {
    const JobRects rects = RectsOf(context);
    return rects.paper.height - (rects.page.y + rects.page.height);
}

SVGenericRect<int> SCPrintAreaImp::GetPaperRect(SVPrintContextImp& context) { return RectsOf(context).paper; }

SVGenericRect<int> SCPrintAreaImp::GetPrintableRect(SVPrintContextImp& context) {
    return SVPrintAreaInfo::InsetRect(RectsOf(context).paper);
}

SVGenericRect<int> SCPrintAreaImp::GetPageRect(SVPrintContextImp& context) { return RectsOf(context).page; }

void SCPrintAreaImp::Refresh(SVGenericRect<int>& paperRect, SVGenericRect<int>& pageRect) {
    sv::platform::ReadRecordRects(mRecord, paperRect, pageRect);
}
