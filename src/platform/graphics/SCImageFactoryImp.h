#pragma once

#include "platform/graphics/SCImageFactory.h"

#include <QString>

#include <array>

// The twelve icons, read once from the "Images" folder of the application's resources; the last,
// the arrowhead of connection lines, is drawn by the factory itself.
class SCImageFactoryImp : public SCImageFactory {
public:
    SCImageFactoryImp();
    // The icons of another resource root (for tests).
    explicit SCImageFactoryImp(const QString& resourceRoot);

    QImage GetImage(unsigned number) override;

    // The file names of the icons, in number order; empty for the one the factory draws.
    static const std::array<const char*, kImageCount>& GetImageNames();

private:
    std::array<QImage, kImageCount> mImages;
};
