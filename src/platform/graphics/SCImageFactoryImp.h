#pragma once

#include "platform/graphics/SCImageFactory.h"

#include <QString>

#include <array>

// The twelve icons, read once from the "Images" folder of the application's resources.
class SCImageFactoryImp : public SCImageFactory {
public:
    SCImageFactoryImp();
    // The icons of another resource root (for tests).
    explicit SCImageFactoryImp(const QString& resourceRoot);

    QImage GetImage(unsigned number) override;

    // The file names of the icons, in number order.
    static const std::array<const char*, kImageCount>& GetImageNames();

private:
    std::array<QImage, kImageCount> mImages;
};
