#pragma once

#include "core/graphics/SVGraphics.h"
#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "core/strings/SVMeasurement.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/text/GalleyTextViewTestSupport.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "support/scoped/SVScopedPreferences.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <memory>
#include <utility>

// Multi-page texts drawn through the platform's Qt graphics into a 300 by 400 image, with
// preferences of their own.
namespace pagestest {

// A paper of 2 by 1.5 inches: pages of 144 by 108 points.
inline const SVPaper& SmallPaper()
{
    static const SVPaper paper{"", 2.0, 1.5};
    return paper;
}

inline QColor Grey(int channel16)
{
    return QColor(channel16 / 257, channel16 / 257, channel16 / 257);
}
inline QColor Desk() { return Grey(0xECEC); }
inline QColor Border() { return Grey(0xC6C6); }

class ImageFixture : public GalleyEngineFixture {
protected:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 400;

    static void SetUpTestSuite() { galleyqt::EnsureQt(); }

    ImageFixture() : mImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied) {
        mImage.fill(Qt::white);
        mPainter.begin(&mImage);
        mImp = std::make_shared<SCGraphicsImp>(&mPainter, QRectF(0, 0, kWidth, kHeight));
        mGraphics = std::make_unique<SVGraphics>(mImp);
    }
    ~ImageFixture() override {
        if (mPainter.isActive())
            mPainter.end();
    }

    // White again, painted through the same graphics.
    void Clear() {
        if (mPainter.isActive())
            mPainter.end();
        mImage.fill(Qt::white);
        mPainter.begin(&mImage);
    }

    // A multi-page text on the small paper, shown in a view as large as the image, with pages 14
    // points apart. Its own port draws nowhere: only what a test draws reaches the image. Its
    // default header and footer are made on the print setup's paper, which is the process's and
    // may be left at any size by whatever ran before: the small paper stands in for it while the
    // text is made, and the setup's paper is put back.
    template <class Text = SVMultiPageText>
    std::shared_ptr<Text> MakeText() {
        SVPrintAreaInfo setup;
        const SVGenericRect<int> before = setup.GetPaperRect();
        const SVGenericPoint<int> small = SVMeasurement::GetRoundedPointPair(SmallPaper().width, SmallPaper().height);
        setup.SetPaperRect({0, 0, small.x, small.y});
        auto text = std::make_shared<Text>(nullptr, 0, &SmallPaper());
        setup.SetPaperRect(before);
        text->SetPaintSurface(viewtest::Surface({0, 0, kWidth, kHeight}), false);
        text->SetPageGap(14);
        return text;
    }

    const QImage& Finished() {
        if (mPainter.isActive())
            mPainter.end();
        return mImage;
    }
    QColor At(int x, int y) { return Finished().pixelColor(x, y); }
    // Pixels of the rectangle darker than mid-grey.
    int Dark(const QRect& rect) {
        const QImage& image = Finished();
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixelColor(x, y).lightness() < 128)
                    ++count;
        return count;
    }

    SVScopedPreferences mPreferences;
    QImage mImage;
    QPainter mPainter;
    std::shared_ptr<SCGraphicsImp> mImp;
    std::unique_ptr<SVGraphics> mGraphics;
};

} // namespace pagestest
