/*
 * Grabs a widget as a framed picture, saves it as PNG in a temporary folder and passes the file's
 * URL to the opener. The folder is made at the first snapshot and reused by later ones, so a
 * second snapshot under the same title replaces the first.
 */
#include "ui/navigator/panes/SCChartSnapshot.h"

#include "core/files/SVPathUtilities.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

SCChartSnapshot::SCChartSnapshot(Opener opener) : mOpener(std::move(opener))
{
    // Calling an empty std::function throws, so an empty opener is replaced here.
    if (!mOpener)
        mOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

SCChartSnapshot::~SCChartSnapshot() = default;

QString SCChartSnapshot::GetFolder() const { return mFolder ? mFolder->path() : QString(); }

QImage SCChartSnapshot::Capture(QWidget& view)
{
    QImage image = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    {
        QPainter painter(&image);
        painter.setPen(QPen(view.palette().color(QPalette::Mid), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0.5, 0.5, image.width() - 1, image.height() - 1));
    }
    image.setDevicePixelRatio(1.0);
    // 11811 dots per metre times 0.0254 metres per inch gives 299.9994, the nearest whole value to
    // 300 per inch.
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    return image;
}

bool SCChartSnapshot::EnsureFolder()
{
    // The folder can vanish from the disk while the pane lives, so its existence is tested too and
    // a new one is made if needed.
    if (mFolder && mFolder->isValid() && QDir(mFolder->path()).exists())
        return true;
    // The user's runtime folder when there is one (private to the user), else the cache.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty() || !QDir().mkpath(base))
        return false;
    mFolder = std::make_unique<QTemporaryDir>(base + QStringLiteral("/inclusivity-XXXXXX"));
    if (!mFolder->isValid())
        return false;
    QFile::setPermissions(mFolder->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

QString SCChartSnapshot::WriteAndOpen(QWidget& view, const std::string& title)
{
    if (!EnsureFolder())
        return {};
    const QString name = QString::fromStdString(sv::fs::MakeSafeFileName(title) + " - Inclusivity.png");
    const QString path = QDir(mFolder->path()).filePath(name);
    // QSaveFile puts the data under the final name only at commit, so a failed save leaves an
    // earlier picture intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !Capture(view).save(&file, "PNG") || !file.commit())
        return {};
    mOpener(QUrl::fromLocalFile(path));
    return path;
}
