/*
 * Wraps a decoded picture and refuses a null one, so construction succeeds only with actual
 * pixels.
 */
#include "platform/graphics/SCBitmap.h"

#include "core/kernel/SVException.h"

SCBitmap::SCBitmap(QImage image) : mImage(std::move(image)) {
    if (mImage.isNull())
        throw SVException("Bad image data", 0);
}

SVGenericDimension<int> SCBitmap::GetSize() const { return SVGenericDimension<int>(mImage.width(), mImage.height()); }
