#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// The application's named colours, read from "Colors/Colors.strings" of its resources (a name, a
// tab, then "#RRGGBB"). A name the table lacks, or a table that cannot be read, answers an invalid
// colour.
namespace sv::ui {

inline constexpr char kAssistantGreen[] = "RorUV_Green";

QColor NamedColor(const QString& name);

// The image's shape filled with the colour, as a template image shows tinted (a null image, or an
// invalid colour, leaves the image as it is).
QImage TintedImage(const QImage& image, const QColor& tint);

} // namespace sv::ui
