/*
 * Turns a board into a one-page PDF by running the shared drawing pass on a PDF graphics. Draw
 * does the work and hands the bytes to a sink; Render collects them in a string and Write streams
 * them into an atomic file.
 */
#include "ui/boards/SCBoardPdfWriter.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/graphics/SVGraphics.h"
#include "model/boards/SVDisplayBoard.h"
#include "platform/graphics/SCPdfGraphicsImp.h"
#include "ui/boards/SCBoardDrawing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

namespace {

constexpr SVGenericRect<int> kEmptyBoardPage{0, 0, 612, 792};

} // namespace

SVGenericRect<int> SCBoardPdfWriter::PageRect(SVDisplayBoard& board)
{
    const SVGenericRect<int> bounds = board.GetContentBounds();
    if (bounds.width <= 0 || bounds.height <= 0)
        return kEmptyBoardPage;
    return {bounds.x - 1, bounds.y - 1, bounds.width + 2, bounds.height + 2};
}

bool SCBoardPdfWriter::Draw(SVDisplayBoard& board, const Sink& sink)
{
    // A page of 28800 x 7200 gets scale 0.5 and becomes 14400 x 3600. Rounding down keeps the
    // longer side within the limit.
    const SVGenericRect<int> page = PageRect(board);
    const double side = std::max(page.width, page.height);
    const double scale = side > kMaxPageSide ? kMaxPageSide / side : 1.0;
    const double width = std::floor(page.width * scale);
    const double height = std::floor(page.height * scale);
    auto imp = std::make_shared<SCPdfGraphicsImp>(sink, width, height);
    if (!imp->IsOpen())
        return false;
    // The scale is passed in thousandths, so 0.5 becomes 500.
    imp->SetScale(static_cast<int>(std::lround(scale * 1000)));
    imp->OffsetOrigin({static_cast<int>(std::lround(-page.x * scale)), static_cast<int>(std::lround(-page.y * scale))});
    {
        // The block ends the graphics before Finish closes the PDF.
        SVGraphics graphics(imp);
        SCDrawBoard(board, graphics, page);
    }
    return imp->Finish();
}

std::string SCBoardPdfWriter::Render(SVDisplayBoard& board)
{
    std::string bytes;
    const bool done = Draw(board, [&bytes](const char* data, std::size_t length) {
        bytes.append(data, length);
        return true;
    });
    return done ? bytes : std::string();
}

bool SCBoardPdfWriter::Write(SVDisplayBoard& board, const std::string& path)
{
    if (path.empty())
        return false;
    try {
        SVAtomicFileWriter writer(path, 0644);
        const bool drawn = Draw(board, [&writer](const char* data, std::size_t length) {
            // A failed write becomes a false answer here, so the exception does not travel through
            // the PDF code that calls the sink.
            try {
                writer.Write(data, length);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        });
        if (!drawn) {
            writer.Abandon();
            return false;
        }
        // Reached only after Finish has succeeded, so a partial PDF never replaces the file.
        writer.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
