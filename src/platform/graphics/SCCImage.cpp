/*
 * Loads pictures from a bundle in three steps: the file name is split, the bundle turns name and
 * extension into a URL, and the provider reads that file and decodes it. A failure at a step shows
 * up as a null image, not as an exception.
 */
#include "platform/graphics/SCCImage.h"

#include "platform/app/SCCBundle.h"

#include <QFile>

SCCImage::SCCImage(const std::string& resourceName, const SCCBundle& bundle)
    : mImage(sv::platform::LoadBundleImage(resourceName, bundle)) {}

SCCImageDataProvider::SCCImageDataProvider(const QUrl& url) {
    if (!url.isLocalFile())
        return;
    QFile file(url.toLocalFile());
    if (file.open(QIODevice::ReadOnly))
        mData = file.readAll();
}

QImage SCCImageDataProvider::CreateImage(int kind) const {
    if (mData.isEmpty() || (kind != 0 && kind != 1))
        return {};
    return QImage::fromData(mData, kind == 0 ? "PNG" : "JPEG");
}

namespace sv::platform {

QImage LoadBundleImage(const std::string& fileName, const SCCBundle& bundle) {
    // Splits at the last dot, so "a.b.png" gives "a.b" and "png"; without a dot the extension is
    // empty.
    const std::size_t dot = fileName.rfind('.');
    const std::string name = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    const QUrl url = bundle.CopyResourceURL(QString::fromStdString(name), QString::fromStdString(extension));
    return SCCImageDataProvider(url).CreateImage(GetImageKindForExtension(extension));
}

} // namespace sv::platform
