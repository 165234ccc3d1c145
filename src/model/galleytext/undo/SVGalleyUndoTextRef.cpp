/*
 * Registers the reference with the text as a socket for as long as it lives; the text's end clears
 * the pointer, so later access through Get throws instead of dangling.
 */
#include "model/galleytext/undo/SVGalleyUndoTextRef.h"

#include "model/galleytext/text/SVGalleyText.h"

#include <stdexcept>

SVGalleyUndoTextRef::SVGalleyUndoTextRef(SVGalleyText& text) : mText(&text)
{
    mText->AttachSocket(this);
}

SVGalleyUndoTextRef::~SVGalleyUndoTextRef()
{
    if (mText)
        mText->DetachSocket(this);
}

SVGalleyText& SVGalleyUndoTextRef::Get() const
{
    if (!mText)
        throw std::runtime_error("The text of the undo step no longer exists.");
    return *mText;
}

void SVGalleyUndoTextRef::PlugDestroyed(const SVPlug<SVGalleyText>*)
{
    mText = nullptr;
}
