/*
 * Decides by extension whether a path names an image, supplies two resize cursors and scales
 * images. The extension list and the cursors are function-local statics, built at the first call
 * and then handed out by reference.
 */
#include "platform/convert/SCImageFiles.h"

#include "core/files/SVPathUtilities.h"

#include <QFileInfo>

#include <cmath>

namespace sv::platform {

const QStringList& ImageFileExtensions() {
    static const QStringList extensions = [] {
        QStringList list;
        // A string_view need not end in a zero, so its size is passed along.
        for (std::string_view extension : sv::fs::kImageExtensions)
            list.push_back(QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size())));
        return list;
    }();
    return extensions;
}

bool IsImageFile(const QString& path) {
    // The suffix is what follows the last dot, without the dot: "a.b.PNG" gives "PNG", which
    // matches "png". A name without a suffix is refused.
    const QString extension = QFileInfo(path).suffix();
    if (extension.isEmpty())
        return false;
    for (const QString& known : ImageFileExtensions())
        if (extension.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QCursor& NorthEastCursor() {
    static const QCursor cursor(Qt::SizeBDiagCursor);
    return cursor;
}

// The top right and bottom left corners lie on the same diagonal, hence the same shape as
// NorthEastCursor.
const QCursor& SouthWestCursor() {
    static const QCursor cursor(Qt::SizeBDiagCursor);
    return cursor;
}

// Each side is rounded on its own, halves away from zero: 101 pixels at 0.5 become 51. Ignoring
// the aspect ratio makes the result exactly that size; a side that rounds to 0 gives a null image.
QImage ScaleImage(const QImage& image, double factor) {
    const QSize size(static_cast<int>(std::lround(image.width() * factor)),
                     static_cast<int>(std::lround(image.height() * factor)));
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace sv::platform
