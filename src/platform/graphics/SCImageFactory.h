#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <QImage>

// The program's own numbered icons, which the graphics draw by number.
class SCImageFactory : public SVAbstractSingleton<SCImageFactory> {
public:
    static constexpr unsigned kImageCount = 12;
    // A null image for a number of 12 or more, or when the file could not be read.
    virtual QImage GetImage(unsigned number) = 0;
};
