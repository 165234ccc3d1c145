#include "support/scoped/SVScopedEnvironment.h"
#include "support/scoped/SVTempHome.h"

#include "core/text/colors/SVColor.h"
#include "model/navigator/characters/SVNavCharactersController.h"
#include "platform/convert/SCColorConversion.h"
#include "ui/navigator/panes/SCChartSnapshot.h"
#include "ui/navigator/panes/SCPieChartView.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 220; // centre 110, full radius 100

// The colour the chart drew at the angle (degrees counter-clockwise from the right) and the
// distance from the centre.
QColor At(const QImage& image, double angle, double distance)
{
    const double radians = angle * std::numbers::pi / 180.0;
    const int x = static_cast<int>(std::lround(kSide / 2.0 + distance * std::cos(radians)));
    const int y = static_cast<int>(std::lround(kSide / 2.0 - distance * std::sin(radians)));
    return image.pixelColor(x, y);
}

QImage Draw(const SCPieChartView& view)
{
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.Render(painter, QSizeF(kSide, kSide));
    return image;
}

QColor Q(const SVColor& color) { return sv::platform::ToQColor(color); }

// Equal in 8 bits a channel, give or take the rounding from 16 bits.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
           std::abs(a.blue() - b.blue()) <= 1;
}

} // namespace

// Slices run counter-clockwise from the top in their share of the circle; a second ring fills
// half the radius; a ring of one slice is a ring of the outer fifth filled to its share on grey;
// without values the ring is all grey. Each point is sampled at an angle and a distance worked
// out from the chart's geometry.
TEST(SCPieChartViewTest, SlicesLieAtTheirAnglesInEachRing)
{
    const SVColor red = SVColor::Red();
    const SVColor blue = SVColor::Blue();
    const SVColor green = SVColor::Green();
    const SVColor grey = SVNavCharactersController::GetUnassignedColor();
    struct Sample {
        double angle;
        double distance;
        SVColor colour;
    };
    struct Case {
        const char* name;
        SCPieChartView::Rings rings;
        std::vector<Sample> samples;
        bool whiteInside; // the middle of a percentage ring stays empty
    };
    const std::vector<Case> cases{
        // red 25 % from 90 to 180 degrees, blue the rest.
        {"one ring", {{{red, "", 1}, {blue, "", 3}}}, {{135, 70, red}, {100, 95, red}, {200, 70, blue}, {45, 70, blue}},
         false},
        // the outer ring at radius 100, the inner (green half, red half) at 50.
        {"two rings",
         {{{red, "", 1}, {blue, "", 3}}, {{green, "", 1}, {red, "", 1}}},
         {{135, 75, red}, {315, 75, blue}, {135, 30, green}, {315, 30, red}},
         false},
        // 60 % grey from the top, then the 40 % slice up to the top again.
        {"a percentage", {{{green, "", 40}}}, {{135, 90, grey}, {0, 90, green}, {80, 90, green}}, true},
        {"no data", {}, {{45, 90, grey}, {225, 90, grey}}, true},
        {"empty rings are skipped", {{}, {{red, "", 2}, {blue, "", 2}}}, {{135, 70, red}, {315, 70, blue}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SCPieChartView view;
        view.SetDrawLabel(false);
        view.SetValues(c.rings);
        const QImage image = Draw(view);
        for (const Sample& sample : c.samples) {
            SCOPED_TRACE(testing::Message() << sample.angle << " degrees at " << sample.distance);
            EXPECT_PRED2(Near, At(image, sample.angle, sample.distance), Q(sample.colour));
        }
        if (c.whiteInside) {
            EXPECT_PRED2(Near, At(image, 45, 55), QColor(Qt::white));
        }
    }
}

// Labels give the share of each slice ("*" for a slice without a name when asked) and turn so
// that the left half reads left to right as the right half does.
TEST(SCPieChartViewTest, LabelsNameTheShareAndTurnAlongTheirRadius)
{
    EXPECT_EQ(SCPieChartView::SliceLabel({SVColor::Red(), "Female", 1}, 4, true), "Female:25%");
    EXPECT_EQ(SCPieChartView::SliceLabel({SVColor::Red(), "", 2}, 3, true), "*67%");
    EXPECT_EQ(SCPieChartView::SliceLabel({SVColor::Red(), "", 2}, 3, false), "");
    struct Turn {
        double mid;
        double rotation;
    };
    for (const Turn& t : std::vector<Turn>{{135, 315}, {225, 405}, {300, 300}, {405, 405}, {270, 270}})
        EXPECT_EQ(SCPieChartView::LabelRotation(t.mid), t.rotation) << t.mid;

    // Drawn labels leave dark text inside the slice near the label radius (2/3 of it for one
    // ring), and none without labels.
    SCPieChartView view;
    view.SetValues({{{SVColor::White(), "Female", 1}, {SVColor::White(), "Male", 1}}});
    const QImage labelled = Draw(view);
    view.SetDrawLabel(false);
    const QImage plain = Draw(view);
    const auto darkNear = [](const QImage& image, double angle) {
        const double radians = angle * std::numbers::pi / 180.0;
        const QPoint centre(static_cast<int>(kSide / 2.0 + 66 * std::cos(radians)),
                            static_cast<int>(kSide / 2.0 - 66 * std::sin(radians)));
        for (int dx = -25; dx <= 25; ++dx)
            for (int dy = -8; dy <= 8; ++dy)
                if (image.pixelColor(centre + QPoint(dx, dy)).lightness() < 100)
                    return true;
        return false;
    };
    EXPECT_TRUE(darkNear(labelled, 180));
    EXPECT_TRUE(darkNear(labelled, 0));
    EXPECT_FALSE(darkNear(plain, 180));
}

// The snapshot is a PNG of the view at 300 pixels per inch with its frame, in a folder only the
// user may enter, named after the title made safe; the file opened is exactly the one written.
TEST(SCPieChartViewTest, TheSnapshotIsAPrivate300PpiPng)
{
    const SVTempHome home;
    SVScopedEnvironment environment;
    home.MakeFolder(home.Path("run"));
    QFile::setPermissions(QString::fromStdString(home.Path("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.Set("XDG_RUNTIME_DIR", home.Path("run"));

    SCPieChartView view;
    view.resize(180, 120);
    view.SetValues({{{SVColor::Red(), "A", 1}, {SVColor::Blue(), "B", 1}}});
    std::vector<QUrl> opened;
    SCChartSnapshot snapshot([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    const QString path = snapshot.WriteAndOpen(view, "../Act 1: \"Draft\"/x");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).fileName(), ".._Act 1_ _Draft__x - Inclusivity.png");
    EXPECT_EQ(QFileInfo(path).absolutePath(), snapshot.GetFolder());
    EXPECT_TRUE(snapshot.GetFolder().startsWith(QString::fromStdString(home.Path("run/"))));
    EXPECT_EQ(SVTempHome::Permissions(snapshot.GetFolder().toStdString()), 0700u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));

    QImageReader reader(path);
    EXPECT_EQ(reader.format(), "png");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(180, 120));
    EXPECT_EQ(image.dotsPerMeterX(), SCChartSnapshot::kDotsPerMetre);
    EXPECT_EQ(image.dotsPerMeterY(), SCChartSnapshot::kDotsPerMetre);
    EXPECT_PRED2(Near, image.pixelColor(0, 60), view.palette().color(QPalette::Mid));
    EXPECT_PRED2(Near, image.pixelColor(179, 0), view.palette().color(QPalette::Mid));
}
