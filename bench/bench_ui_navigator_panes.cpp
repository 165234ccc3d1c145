// The navigator's bottom panes on the offscreen platform:
// - BM_PieChartsPaint: the characters pane's three charts painted into one image, as the pane
//   shows them for a script of nine trait values (two rings of nine slices with labels, two rings
//   of nine weighted slices, and chart 3's two percentage rings) (target 4 ms).
#include "BenchCommandApp.h"
#include "BenchProjectFonts.h"
#include "core/text/colors/SVColor.h"
#include "model/navigator/characters/SVNavCharactersController.h"
#include "ui/navigator/panes/SCPieChartView.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

void StartUp()
{
    static const bool fonts = LoadProjectFonts();
    (void)fonts;
    BenchQtApplication();
}

SVPieChartRing NineSlices(const std::string& prefix, double weight)
{
    SVPieChartRing ring;
    const std::vector<SVColor>& palette = SVNavCharactersController::GetPalette();
    ring.emplace_back(SVNavCharactersController::GetUnassignedColor(), std::string(), 2);
    for (int value = 0; value < 9; ++value)
        ring.emplace_back(palette[static_cast<std::size_t>(value) % palette.size()], prefix + std::to_string(value),
                          weight * (value + 1));
    return ring;
}

void BM_PieChartsPaint(benchmark::State& state)
{
    StartUp();
    constexpr int kChart = 220;
    std::array<std::unique_ptr<SCPieChartView>, 3> charts;
    for (auto& chart : charts)
        chart = std::make_unique<SCPieChartView>();
    charts[0]->SetValues({NineSlices("Value ", 1), NineSlices("Inner ", 2)});
    charts[1]->SetValues({NineSlices("Value ", 7), NineSlices("Inner ", 3)});
    charts[2]->SetShouldAngleLabel(false);
    charts[2]->SetValues({{SVPieChartValue(SVColor::Blue(), "Speaking", 35)},
                          {SVPieChartValue(SVColor::Green(), "Appearances", 60)}});
    QImage image(3 * kChart, kChart, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int index = 0; index < 3; ++index) {
            painter.save();
            painter.translate(index * kChart, 0);
            charts[static_cast<std::size_t>(index)]->Render(painter, QSizeF(kChart, kChart));
            painter.restore();
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PieChartsPaint)->Unit(benchmark::kMillisecond);

} // namespace
