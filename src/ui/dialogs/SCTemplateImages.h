#pragma once

#include <QImage>
#include <QString>

namespace sv::ui {

// The new-document dialog's named images, drawn by the program: the category images
// ("MyTemplate", "Educational_Template", "Film_Template", "TV_Template",
// "GraphicNovel_Template", "Text_Template", and "appicon" for any other name), the template
// icon ("TemplateIcon"), "Custom", and the stop image of the delete column ("Stop": a white
// cross in a red circle). Square, of the given side in pixels.
QImage TemplateImage(const QString& name, int side);

// The colour of the stop image's circle, for a look at the screen.
constexpr unsigned kStopColor = 0xFFD93A32;

} // namespace sv::ui
