/*
 * Checks three free helpers: whether a path can be written, which part of the primary screen is
 * usable, and how an image is tinted and masked. The path test works on real files in a temporary
 * folder, the screen test compares with the graphics factory, and the tint test reads single
 * pixels of a tiny image.
 */
#include "platform/views/SCViewHelpers.h"

#include "core/text/colors/SVColor.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/scoped/SVTempFolder.h"

#include <QFile>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace sv::platform;

TEST(SCViewHelpers, WritablePathsAreExistingOnesThisProcessMayWrite) {
    const SVTempFolder folder;
    const QString file = QString::fromStdString(folder.File("script.svx"));
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(file.toStdString()) << "text";
    EXPECT_TRUE(IsWritableFSRef(file));
    EXPECT_TRUE(IsWritableFSRef(QString::fromStdString(folder.GetPath())));
    EXPECT_FALSE(IsWritableFSRef(QString::fromStdString(folder.File("missing.svx"))));
    EXPECT_FALSE(IsWritableFSRef(QString()));
    EXPECT_FALSE(IsWritableFSRef("script.svx")); // relative: names nothing
    if (::geteuid() != 0) { // the superuser may write anything
        ::chmod(file.toLocal8Bit().constData(), 0444);
        EXPECT_FALSE(IsWritableFSRef(file));
    }
}

TEST(SCViewHelpers, TheUsableScreenRectangleIsThePrimaryScreensAvailablePart) {
    SCGraphicsFactory factory;
    const int primary = static_cast<int>(QGuiApplication::screens().indexOf(QGuiApplication::primaryScreen()));
    ASSERT_GE(primary, 0);
    const SVGenericRect<int> usable = GetMainScreenUsableRect();
    EXPECT_EQ(usable, factory.GetScreenFrame(primary, false));
    EXPECT_GT(usable.width, 0);
    EXPECT_GT(usable.height, 0);
}

TEST(SCViewHelpers, TintedImagesAreTheImageOverTheColourCutByTheMask) {
    // Left half clear, right half green; the mask is white above and black below, at half size.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            image.setPixelColor(x, y, Qt::green);
    // The mask is half the image's size, so each of its pixels covers a 2 by 2 block: mask row 0
    // governs image rows 0 and 1, mask row 1 governs rows 2 and 3.
    QImage mask(2, 2, QImage::Format_RGB32);
    mask.fill(Qt::black);
    mask.setPixelColor(0, 0, Qt::white);
    mask.setPixelColor(1, 0, Qt::white);

    const SVColor red(0xFFFF, 0, 0);
    const QImage tinted = MakeTintedMaskedImage(red, image, mask);
    ASSERT_EQ(tinted.size(), QSize(4, 4));
    // Where the image is clear the tint shows, and where it is opaque it hides the tint. Rows 1
    // and 2 lie on either side of the mask's edge, so a mask blended while scaling would fail
    // here.
    EXPECT_EQ(tinted.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(tinted.pixelColor(3, 1), QColor(Qt::green));
    EXPECT_EQ(tinted.pixelColor(0, 3).alpha(), 0);
    EXPECT_EQ(tinted.pixelColor(3, 2).alpha(), 0);
    EXPECT_TRUE(MakeTintedMaskedImage(red, QImage(), mask).isNull());
}
