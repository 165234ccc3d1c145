#include "platform/graphics/SCImageFactoryImp.h"

#include "platform/app/SCCBundle.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr unsigned kArrowheadImage = 11;

// The arrowhead of a connection line: a filled triangle pointing up, 12 points square, drawn at
// twice its size so it stays sharp when zoomed. Only its alpha counts: it is drawn as a mask.
QImage MakeArrowhead() {
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPainterPath triangle;
        triangle.moveTo(12, 1);
        triangle.lineTo(23, 23);
        triangle.lineTo(1, 23);
        triangle.closeSubpath();
        painter.fillPath(triangle, Qt::black);
    }
    image.setDevicePixelRatio(2.0);
    return image;
}

} // namespace

SCImageFactoryImp::SCImageFactoryImp() : SCImageFactoryImp(SCCBundle().GetBundlePath()) {}

SCImageFactoryImp::SCImageFactoryImp(const QString& resourceRoot) {
    mImages[kArrowheadImage] = MakeArrowhead();
    if (resourceRoot.isEmpty())
        return;
    for (unsigned i = 0; i < kImageCount; ++i) {
        if (*GetImageNames()[i] == '\0')
            continue;
        const QString path = resourceRoot + "/Images/" + GetImageNames()[i];
        QImage image(path);
        // "@2x" files hold twice the pixels of their size in points.
        if (path.contains("@2x."))
            image.setDevicePixelRatio(2.0);
        mImages[i] = image;
    }
}

QImage SCImageFactoryImp::GetImage(unsigned number) {
    return number < kImageCount ? mImages[number] : QImage();
}

const std::array<const char*, SCImageFactory::kImageCount>& SCImageFactoryImp::GetImageNames() {
    static const std::array<const char*, kImageCount> names{
        "ScriptNote_flags_None.png", "ScriptNote_flags_None_Rollover.png", "AddAlt.png",
        "Rollover_AddAlt.png",       "Alt_DialogueIndicator.png",          "Alt_SceneIndicator.png",
        "Alt_Delete.png",            "Alt_Next.png",                       "Alt_Previous.png",
        "Locked_Pages.png",          "beat.png",                           ""};
    return names;
}
