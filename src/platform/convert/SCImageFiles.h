#pragma once

#include <QCursor>
#include <QImage>
#include <QString>
#include <QStringList>

// Image files the program accepts, the diagonal resize cursors and image scaling.
namespace sv::platform {

// "gif", "jpg", "jpeg", "png", made once.
const QStringList& ImageFileExtensions();
// The path or file name ends in one of them, in any letter case.
bool IsImageFile(const QString& path);
// The cursors for resizing towards the top right and the bottom left, made once, with their hot
// spot in the centre.
const QCursor& NorthEastCursor();
const QCursor& SouthWestCursor();
// The image scaled by the factor in both directions, smoothly.
QImage ScaleImage(const QImage& image, double factor);

} // namespace sv::platform
