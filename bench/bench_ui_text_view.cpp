// The text view over the 120-page script bench/gen_svx writes (BenchGeneratedScript.h), checked
// to reach its page count before anything is timed, shown at 100 % in a 1200 × 900 window on the
// offscreen platform, the view focused in the active window:
// - BM_TextViewKeystrokePage120: a key press typed into an Action paragraph on page 120 and the
//   events processed until the changed lines are shown (target 1 ms; taking the character away
//   is not timed);
// - BM_TextViewPaintViewport: the whole view drawn again and painted (target 4 ms);
// - BM_TextViewScrollScreen: Page Down with its repaint (target 8 ms; going back to the top when
//   the end is near is not timed);
// - BM_TextViewIdleTick: the pane's idle tick (the caret's blink) with its repaint (target 0.1 ms);
// - BM_DropMoveParagraphPage120: the text of an Action paragraph on page 120 dragged two
//   paragraphs down in the same view, the hover and the drop with its undo step, processed until
//   shown (target 5 ms; the undo that puts the text back is not timed).
#include "BenchShownScriptView.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The generated script in a view of its own window.
struct ShownScript : BenchShownScriptView<BenchScriptView> {
    using BenchShownScriptView::BenchShownScriptView;

    // The first Action paragraph that starts on page 120 or after its start.
    SVGenericRange<int> Action() const
    {
        int at = text->GetRange(SVPageRangeSpec(119)).start;
        while (at < text->GetTextSize() && script->GetElementTypeAt(SVRangeSpec(at)) != SVElement::kAction)
            at = SVParagraphRangeSpec::ParagraphAt(text, at, 0).end;
        return SVParagraphRangeSpec::ParagraphAt(text, at, 1);
    }
    void Key(Qt::Key key, const QString& typed = {}) const
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QApplication::sendEvent(view, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QApplication::sendEvent(view, &release);
        QApplication::processEvents();
    }
};

void BM_TextViewKeystrokePage120(benchmark::State& state)
{
    ShownScript shown(state);
    if (!shown.text)
        return;
    SVSPText& text = *shown.text;
    const int at = shown.Action().start + 10;
    text.SetSelection(SVRangeSpec(at), false);
    text.ScrollToSelection();
    shown.view->InvalidateAll();
    ShownScript::Settle();
    for (auto _ : state) {
        shown.Key(Qt::Key_X, "x");
        state.PauseTiming();
        if (text.GetCharacterAt(at) != u'x')
            state.SkipWithError("the key typed nothing");
        text.SetText(std::string(), SVRangeSpec(at, at + 1), false, false);
        text.SetSelection(SVRangeSpec(at), false);
        // The removal is laid out here, untimed, as the repaint after it would: otherwise the next
        // key would lay out the removal before its own edit and be timed for both.
        (void)text.GetTextRect(SVRangeSpec(at), true, true);
        ShownScript::Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TextViewKeystrokePage120)->Unit(benchmark::kMicrosecond);

void BM_TextViewPaintViewport(benchmark::State& state)
{
    ShownScript shown(state);
    if (!shown.text)
        return;
    for (auto _ : state) {
        shown.view->InvalidateAll();
        shown.view->repaint();
    }
}
BENCHMARK(BM_TextViewPaintViewport)->Unit(benchmark::kMicrosecond);

void BM_TextViewScrollScreen(benchmark::State& state)
{
    ShownScript shown(state);
    if (!shown.text)
        return;
    SVSPText& text = *shown.text;
    text.SetSelection(SVRangeSpec(0), false);
    ShownScript::Settle();
    const int most = text.GetScroller()->GetMaxScroll().y;
    for (auto _ : state) {
        shown.Key(Qt::Key_PageDown);
        state.PauseTiming();
        if (text.GetScrollPosition().y >= most - 2000) {
            text.SetSelection(SVRangeSpec(0), false);
            text.GetScroller()->SetScrollPosition({0, 0});
            shown.view->InvalidateAll();
            ShownScript::Settle();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TextViewScrollScreen)->Unit(benchmark::kMicrosecond);

void BM_TextViewIdleTick(benchmark::State& state)
{
    ShownScript shown(state);
    if (!shown.text)
        return;
    shown.text->SetSelection(SVRangeSpec(shown.Action().start + 10), false);
    shown.text->ScrollToSelection();
    shown.view->InvalidateAll();
    ShownScript::Settle();
    for (auto _ : state) {
        shown.view->GetDisplayPane()->TakeAction();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TextViewIdleTick)->Unit(benchmark::kMicrosecond);

void BM_DropMoveParagraphPage120(benchmark::State& state)
{
    ShownScript shown(state);
    if (!shown.text)
        return;
    SVSPText& text = *shown.text;
    SVUndoMgr* undo = text.GetUndoMgr();
    if (!undo) {
        state.SkipWithError("the script records no undo steps");
        return;
    }
    const SVGenericRange<int> paragraph = shown.Action();
    // The text of the paragraph, without its end, goes to the start of the second paragraph after it.
    const SVGenericRange<int> dragged{paragraph.start, paragraph.end - 1, false};
    const int next = SVParagraphRangeSpec::ParagraphAt(&text, paragraph.end, 1).end;
    const int target = SVParagraphRangeSpec::ParagraphAt(&text, next, 1).end;
    text.SetSelection(SVRangeSpec(dragged.start, dragged.end), false);
    text.ScrollToSelection();
    shown.view->InvalidateAll();
    ShownScript::Settle();
    const std::string before = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    const SVGenericRect<int> at = text.GetCharacterRect(1, 0, SVPositionSpec(target));
    const QPoint point(at.x + 1, at.y + at.height / 2);
    if (!shown.view->rect().contains(point)) {
        state.SkipWithError("the drop place is not in view");
        return;
    }
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    for (auto _ : state) {
        state.PauseTiming();
        text.SetSelection(SVRangeSpec(dragged.start, dragged.end), false);
        std::unique_ptr<QMimeData> data = shown.view->MakeDragData();
        if (!data) {
            state.SkipWithError("the selection made no drag");
            break;
        }
        QDragEnterEvent enter(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(shown.view, &enter);
        state.ResumeTiming();
        QDragMoveEvent hover(point, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(shown.view, &hover);
        QDropEvent drop(QPointF(point), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(shown.view, &drop);
        QApplication::processEvents();
        state.PauseTiming();
        if (!drop.isAccepted() || drop.dropAction() != Qt::MoveAction || !undo->CanUndo()) {
            state.SkipWithError("the drop moved nothing");
            break;
        }
        undo->Undo();
        ShownScript::Settle();
        if (text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0) != before) {
            state.SkipWithError("undo did not give the script back");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropMoveParagraphPage120)->Unit(benchmark::kMicrosecond);

} // namespace
