#pragma once

#include "model/galleytext/GalleyEngineTestStartUp.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include <utility>

// Qt for the model tests that draw text into images: the test engine with the project's fonts
// first, as at the program's start-up, then Qt on its offscreen platform.
namespace galleyqt {

inline void EnsureQt()
{
    GalleyEngineTestStartUp::Ensure();
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "scrivora_model_tests";
    static char* argv[] = {name, nullptr};
    // Lives to the end of the process, like the program's application object.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

// The pixels of the image that are not white, inside and outside the rectangle.
inline std::pair<int, int> CountMarked(const QImage& image, const QRect& rect)
{
    std::pair<int, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ++(rect.contains(x, y) ? counts.first : counts.second);
    return counts;
}

} // namespace galleyqt
