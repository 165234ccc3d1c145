#pragma once

#include <QImage>
#include <QString>

namespace sv::ui {
// The image file of the application's "Images" resources (a null image when it is missing).
QImage LoadDialogImage(const QString& fileName);
} // namespace sv::ui
