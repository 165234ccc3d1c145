#pragma once

#include "core/graphics/SVBitmap.h"

#include <QImage>

// A bitmap over a decoded, non-null QImage.
class SCBitmap : public SVBitmap {
public:
    explicit SCBitmap(QImage image);

    SVGenericDimension<int> GetSize() const override;
    const QImage& GetImage() const { return mImage; }

private:
    QImage mImage;
};
