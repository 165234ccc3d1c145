// The script text's images: inserting one under the "InsertImage" token, dropped ones too.

#include "model/scripttext/SVSPText.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/scrap/SVEmbeddedImageToText.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <algorithm>
#include <mutex>

// Answers the range the image takes up, or one starting at 0x7fffffff when the token is refused or
// the reference can't be put in; InsertDroppedImage tests for that start and then keeps its
// offset.
SVGenericRange<int> SVSPText::InsertEmbeddedImage(const SVEmbeddedImage& image, const SVRangeSpec& range)
{
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> resolved = GetRange(range);
    SVEmbeddedImageToText payload(image);
    sv::sptext::InsertImageToken token(this, "InsertImage", true, payload, resolved);
    if (!token.TryAcquire())
        return {0x7fffffff, 0, false};
    // A reversed or outlying range is put in order and held within the text: 9..4 in a text of 6
    // becomes 4..6.
    const int start = std::clamp(std::min(resolved.start, resolved.end), 0, GetTextSize());
    const int end = std::clamp(std::max(resolved.start, resolved.end), start, GetTextSize());
    if (end > start)
        SVMultiPageText::DeleteText(SVRangeSpec(start, end), 0);
    // Measured after the deletion, so that the growth counts the image alone and not the text it
    // replaces.
    const int before = GetTextSize();
    if (!InsertEmbeddedRef(image, SVPositionSpec(start)))
        return {0x7fffffff, 0, false};
    return {start, start + (GetTextSize() - before), false};
}

int SVSPText::InsertDroppedImage(const SVEmbeddedImage& image, int offset)
{
    const SVGenericRange<int> inserted = InsertEmbeddedImage(image, SVRangeSpec(offset));
    return inserted.start != 0x7fffffff ? inserted.end : offset;
}
