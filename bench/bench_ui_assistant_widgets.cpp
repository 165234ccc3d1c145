// The writing assistant's widgets on the offscreen platform:
// - BM_SuggestedResponsesRelayout40: a row of forty suggested responses laid out again at a new
//   width (the flow, the aligned rows, the pills moved; target 2 ms).
// - BM_HistoryListReload500: a chat history of five hundred conversations reloaded (the rows,
//   their dates and delete buttons; target 50 ms).
// Checked before timing: the responses wrap onto several lines; the history shows every row.
#include "BenchCommandApp.h"

#include "ui/widgets/SCHistoryTableView.h"
#include "ui/widgets/SCHistoryViewController.h"
#include "ui/widgets/SCSuggestedResponsesTableViewCell.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

void BM_SuggestedResponsesRelayout40(benchmark::State& state) {
    BenchQtApplication();
    SCSuggestedResponsesTableViewCell cell;
    QStringList responses;
    for (int i = 0; i < 40; ++i)
        responses << QStringLiteral("Response number %1").arg(i);
    cell.SetResponses(responses);
    cell.resize(600, 40);
    cell.show();
    QApplication::processEvents();
    if (cell.GetLayout()->ContentHeight(600) < 100) {
        state.SkipWithError("the responses did not wrap");
        return;
    }
    int width = 600;
    for (auto _ : state) {
        width = width == 600 ? 601 : 600;
        cell.GetLayout()->setGeometry(QRect(0, 0, width, 400));
    }
}
BENCHMARK(BM_SuggestedResponsesRelayout40)->Unit(benchmark::kMicrosecond);

void BM_HistoryListReload500(benchmark::State& state) {
    BenchQtApplication();
    SCHistoryViewController history;
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < 500; ++i)
        history.AddRowData(i % 3 ? QStringLiteral("Conversation %1").arg(i) : QString(), now - i * 7200, i);
    history.resize(360, 600);
    history.show();
    history.ReloadData();
    QApplication::processEvents();
    if (history.GetTableView()->model()->rowCount() != 500) {
        state.SkipWithError("the history does not show its rows");
        return;
    }
    for (auto _ : state) {
        history.ReloadData();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_HistoryListReload500)->Unit(benchmark::kMillisecond);

} // namespace
