/*
 * Looks up colours by name in a string table and tints images with them. The table is kept between
 * calls and read again only when the bundle path changes.
 */
#include "ui/widgets/SCNamedColors.h"

#include "core/resources/SVStringTableMgr.h"
#include "platform/app/SCCBundle.h"

#include <QPainter>

#include <memory>

namespace sv::ui {

QColor NamedColor(const QString& name) {
    // Read once for each resource folder the program is pointed at.
    static QString readFrom;
    static std::unique_ptr<SVStringTableMgr> table;
    const QString root = SCCBundle().GetBundlePath();
    if (!table || readFrom != root) {
        readFrom = root;
        table = root.isEmpty() ? std::make_unique<SVStringTableMgr>()
                               : SVStringTableMgr::FromFile((root + QStringLiteral("/Colors/Colors.strings")).toStdString());
    }
    const QString value = QString::fromStdString(table->GetString(name.toStdString()));
    // QColor would also accept "green" or "#RGB"; the length and the leading # let only the
    // seven-character form through.
    if (value.size() != 7 || !value.startsWith('#'))
        return {};
    return QColor(value);
}

QImage TintedImage(const QImage& image, const QColor& tint) {
    if (image.isNull() || !tint.isValid())
        return image;
    QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    // SourceIn keeps the image's alpha and replaces its colour: a half transparent pixel becomes
    // the tint at half opacity.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), tint);
    return tinted;
}

} // namespace sv::ui
