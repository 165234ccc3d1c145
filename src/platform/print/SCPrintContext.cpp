/*
 * Runs a print job by passing its calls on to the session held by the print record, which is
 * looked up afresh in each call that needs it. The job opens its document first, then begins a
 * page, draws through the graphics object and ends the page, and finally ends the document.
 * Without a session these steps do nothing or answer false.
 */
#include "platform/print/SCPrintContext.h"

#include "core/services/print/SVPrintAreaInfo.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "platform/print/SCPrintRecord.h"
#include "platform/print/SCPrintSpec.h"

#include <QPainter>

#include <cmath>

SCPrintContext::SCPrintContext(std::shared_ptr<SCPrintRecord> record) : mRecord(std::move(record)) {}

std::string SCPrintContext::JobNameWithoutExtension(const std::string& name) {
    // Only the last dot counts: "Act 1.draft.txt" becomes "Act 1.draft", a name without a dot
    // stays whole, and ".notes" becomes empty.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool SCPrintContext::BeginDocument(const std::string& jobName) {
    const std::shared_ptr<SCPrintSession>& session = mRecord->GetSession();
    if (!session)
        return false;
    session->SetDocumentName(JobNameWithoutExtension(jobName));
    // A record that holds no settings yet still prints, with default-constructed ones.
    const SCPrintSettings settings = mRecord->GetPrintSettings().value_or(SCPrintSettings());
    return session->BeginDocument(settings) == 0;
}

bool SCPrintContext::EndDocument() {
    const std::shared_ptr<SCPrintSession>& session = mRecord->GetSession();
    return session && session->EndDocument() == 0;
}

void SCPrintContext::BeginPage() {
    const std::shared_ptr<SCPrintSession>& session = mRecord->GetSession();
    if (session && mRecord->GetPageFormat())
        session->BeginPage(*mRecord->GetPageFormat());
}

void SCPrintContext::EndPage() {
    if (const std::shared_ptr<SCPrintSession>& session = mRecord->GetSession())
        session->EndPage();
}

SVGraphics SCPrintContext::CreateGraphics() {
    const QSizeF size = sv::platform::PageSizeInPoints(*mRecord);
    const std::shared_ptr<SCPrintSession>& session = mRecord->GetSession();
    if (QPainter* painter = session ? session->GetPainter() : nullptr)
        return SVGraphics(std::make_shared<SCGraphicsImp>(painter, QRectF(0, 0, size.width(), size.height())));
    auto imp = std::make_shared<SCGraphicsImp>();
    // Even without a painter the bounds are set to the page size in whole points, so code that
    // lays out against them still gets real dimensions.
    imp->SetBounds({0, 0, static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height()))});
    return SVGraphics(imp);
}

SVGenericRect<int> SCPrintContext::GetPaperRect() { return SVPrintAreaInfo().GetPaperRect(); }

SVGenericPoint<int> SCPrintContext::GetOrigin() {
    // Uses the rectangles last computed by the record's RefreshRects. With 18-point margins the
    // paper starts at (-18, -18), and fractions drop towards zero, so -17.6 gives -17.
    const QRectF paper = mRecord->GetPaperRect();
    return {static_cast<int>(std::trunc(paper.x())), static_cast<int>(std::trunc(paper.y()))};
}

void SCPrintContext::SetPaperSize(const SVGenericRect<int>& rect) {
    // Both stores are needed: GetPaperRect answers from the process-wide paper, while pages are
    // begun with the record's page format.
    SVPrintAreaInfo().SetPaperRect(rect);
    sv::platform::InstallExactPaper(*mRecord, rect.width, rect.height);
}

bool SCPrintContext::IsFileDestination() {
    const std::shared_ptr<SCPrintSession>& session = mRecord->GetSession();
    return session && session->WritesFile();
}
