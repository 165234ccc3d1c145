#pragma once

#include "platform/app/SCCObject.h"

#include <QImage>
#include <QSizeF>
#include <QUrl>

#include <string>

class SCCBundle;

// A bitmap image, from an image or from a PNG or JPEG resource of a bundle (decoded as JPEG for
// the extensions "jpg" and "jpeg", as PNG otherwise).
class SCCImage : public SCCObject {
public:
    explicit SCCImage(QImage image) : mImage(std::move(image)) {}
    SCCImage(const std::string& resourceName, const SCCBundle& bundle);
    SCCImage(const SCCImage&) = delete;
    SCCImage& operator=(const SCCImage&) = delete;

    bool IsValid() const { return !mImage.isNull(); }
    const QImage& GetImage() const { return mImage; }
    // Pixels; zero without an image.
    QSizeF GetSize() const { return QSizeF(mImage.width(), mImage.height()); }

    std::string Describe() const override { return "CGImage wrapper"; }
    QString DescribeString() const override { return QStringLiteral("CGImage wrapper"); }

private:
    QImage mImage;
};

// The bytes of an image file, decoded on request.
class SCCImageDataProvider {
public:
    // Reads the file of a local URL; an empty provider for any other URL or a missing file.
    explicit SCCImageDataProvider(const QUrl& url);
    bool IsNull() const { return mData.isEmpty(); }
    // Kind 0 decodes PNG data, kind 1 JPEG data; other kinds and empty providers give a null image.
    QImage CreateImage(int kind) const;

private:
    QByteArray mData;
};

namespace sv::platform {
// The resource "name.ext" of the bundle as an image; null when it is missing.
QImage LoadBundleImage(const std::string& fileName, const SCCBundle& bundle);
} // namespace sv::platform
