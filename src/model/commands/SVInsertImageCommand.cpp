/*
 * Puts an image file into a text in place of its selection, shrinking it first when it is larger
 * than the spot allows. The command checks the file, works out the size and then calls the free
 * function, which does the replacement and can also be used with a range of the caller's own. Both
 * report failure through a range that starts at 0x7fffffff.
 */
#include "model/commands/SVInsertImageCommand.h"

#include "core/kernel/SVException.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/ImageFileCheck.h"
#include "model/galleytext/embeds/PictureSizing.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

SVGenericRange<int> sv::commands::InsertEmbeddedImage(SVGalleyText& text, const SVEmbeddedImage& image,
                                                      const SVRangeSpec& range)
{
    // A script text takes its own route, before the lock and the clamping below.
    if (auto* script = dynamic_cast<SVSPText*>(&text))
        return script->InsertEmbeddedImage(image, range);
    std::scoped_lock lock(text.GetMutex());
    const SVGenericRange<int> resolved = text.GetRange(range);
    // The range may be reversed or reach past the end: {30, 10} in a text of 20 becomes start 10,
    // end 20.
    const int start = std::clamp(std::min(resolved.start, resolved.end), 0, text.GetTextSize());
    const int end = std::clamp(std::max(resolved.start, resolved.end), start, text.GetTextSize());
    if (end > start)
        text.DeleteText(SVRangeSpec(start, end), 0);
    // Measured after the deletion, so that the growth is the object's length alone.
    const int before = text.GetTextSize();
    if (!text.InsertEmbeddedRef(image, SVPositionSpec(start)))
        return {0x7fffffff, 0, false};
    return {start, start + (text.GetTextSize() - before), false};
}

SVInsertImageCommand::SVInsertImageCommand(std::weak_ptr<SVGalleyText> text, SVFileSpec file)
    : mText(std::move(text)), mFile(std::move(file))
{
}

bool SVInsertImageCommand::Execute()
{
    const std::shared_ptr<SVGalleyText> text = mText.lock();
    if (!text || mFile.IsEmpty() || !sv::images::IsAcceptableImageFile(mFile.GetPath()))
        return false;
    // InsertEmbeddedImage can lock the same mutex again further down, so it must be one that a
    // thread may take twice.
    std::scoped_lock lock(text->GetMutex());
    SVEmbeddedImage image{mFile};
    // Sized to fit where it goes; an image without a measurable size keeps what it has.
    const SVGenericDimension<int> natural = image.GetSize(nullptr);
    if (natural.width > 0 && natural.height > 0) {
        const double ratio = static_cast<double>(natural.width) / natural.height;
        try {
            const SVGenericDimension<int> fit = FitImageSizeAtPosition(
                *text, SVPositionSpec(text->GetSelectionRange().start), SVParagraphDesc(), ratio);
            // Images are shrunk, not enlarged: with a fit of 300 by 150, an 800 by 400 image is
            // resized and a 200 by 100 one stays.
            if (fit.width > 0 && fit.height > 0 && (natural.width > fit.width || natural.height > fit.height))
                image.SetSize(fit);
        } catch (const std::invalid_argument&) {
            // An unresolved position fits nothing: the natural size stays.
        }
    }
    const SVGenericRange<int> inserted =
        sv::commands::InsertEmbeddedImage(*text, image, sv::textinterface::range::SELECTION);
    return inserted.start != 0x7fffffff;
}
