// The script text's images: inserting one under the "InsertImage" token, and dropped image files.

#include "model/scripttext/SVSPText.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/ImageFileCheck.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/scrap/SVEmbeddedImageToText.h"
#include "model/scripttext/SVSPTextTokens.h"

#include <algorithm>
#include <mutex>

SVGenericRange<int> SVSPText::InsertEmbeddedImage(const SVEmbeddedImage& image, const SVRangeSpec& range)
{
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> resolved = GetRange(range);
    SVEmbeddedImageToText payload(image);
    sv::sptext::InsertImageToken token(this, "InsertImage", true, payload, resolved);
    if (!token.TryAcquire())
        return {0x7fffffff, 0, false};
    const int start = std::clamp(std::min(resolved.start, resolved.end), 0, GetTextSize());
    const int end = std::clamp(std::max(resolved.start, resolved.end), start, GetTextSize());
    if (end > start)
        SVMultiPageText::DeleteText(SVRangeSpec(start, end), 0);
    const int before = GetTextSize();
    if (!InsertEmbeddedRef(image, SVPositionSpec(start)))
        return {0x7fffffff, 0, false};
    return {start, start + (GetTextSize() - before), false};
}

void SVSPText::DropImages(const DropData& data, int offset)
{
    const auto found = data.find(sv::pasteboard::kFileNames.GetText());
    if (found == data.end() || !found->second)
        return;
    std::scoped_lock lock(GetMutex());
    int at = std::clamp(offset, 0, GetTextSize());
    for (const std::string& path : sv::images::AcceptableImagePaths(*found->second)) {
        try {
            const SVEmbeddedImage image{SVFileSpec(path)};
            const SVGenericRange<int> inserted = InsertEmbeddedImage(image, SVRangeSpec(at));
            if (inserted.start != 0x7fffffff)
                at = inserted.end;
        } catch (const SVException&) {
            // A file that cannot be read is left out; the others still arrive.
        }
    }
}
