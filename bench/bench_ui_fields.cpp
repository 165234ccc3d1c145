// The small edit fields with the project's fonts on the offscreen platform:
// - BM_SmallFieldTypeKey: one key typed into a focused single-line field (the caret's font
//   re-applied, the text measured, the page widened when it grew); the text is set back to its
//   first 40 characters untimed whenever it reaches 200 (target 0.3 ms);
// - BM_DetectLinks4KB: the addresses of a 4 KB text with 20 of them found (checked before timing;
//   target 0.2 ms);
// - BM_GalleyControlFirstDraw: a card-sized control (240 × 80) over a board item's two-line title
//   made and painted for the first time (target 2 ms).
#include "BenchCommandApp.h"
#include "BenchProjectFonts.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/events/SVKey.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/fields/SVLinkDetector.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/boards/SVItem.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"
#include "ui/fields/SCGalleyControl.h"
#include "ui/fields/SCItemControlHost.h"
#include "ui/fields/SCSceneSummaryEditView.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// Each benchmark that needs the text engine calls this first, and the library may enter a
// benchmark function several times while it settles on an iteration count, so this has to stand
// being repeated.
void StartUp()
{
    // A function-local static is initialised once per process, so later calls skip the font
    // loading.
    static const bool fonts = LoadProjectFonts();
    (void)fonts;
    GalleyEngineStartUp();
    BenchQtApplication();
}

void Settle()
{
    // Handling one event can post others, so a few rounds are run; the fixed count keeps this from
    // spinning if events keep coming.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void BM_SmallFieldTypeKey(benchmark::State& state)
{
    StartUp();
    QWidget window;
    window.resize(400, 60);
    // The window owns the view as its child and deletes it when the function returns.
    auto* view = new SCSceneSummaryEditView(&window);
    view->setGeometry(0, 0, 400, 30);
    SCCocoaGalleyTextEdit& field = *view->galleyTextEdit();
    const std::string start = "A summary of the scene that runs along o";
    field.Initialize(SVGenericRect<int>(), start, false, false);
    if (!BenchShowActive(window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    // Keyboard focus takes effect only in an active window, hence the check above.
    view->setFocus();
    Settle();
    field.SelectRange(SVRangeSpec(static_cast<int>(start.size())), false);
    const SVKey key(U'n', 0);
    // Counted here rather than asked of the field, so the timed part holds no text query. It must
    // match the field's real length: 40 at the start, one more per key.
    int length = static_cast<int>(start.size());
    int widest = 0;
    std::size_t typed = 0;
    for (auto _ : state) {
        field.TypeKey(key);
        // From 40 characters, the 160th key reaches 200 and triggers the reset.
        if (++length == 200) {
            state.PauseTiming();
            // Width and size are read before the text is set back, while the field still holds its
            // longest text.
            widest = std::max(widest, field.GetGalleyText()->GetPageRect().width);
            typed = field.GetTextUTF8().size();
            field.SetText(start);
            // The selection goes back to the end of the 40 characters, where the first round of
            // typing began.
            field.SelectRange(SVRangeSpec(static_cast<int>(start.size())), false);
            length = static_cast<int>(start.size());
            state.ResumeTiming();
        }
    }
    // A run of fewer than 160 keys never reaches the reset, leaves typed at 0 and is not judged.
    // The text is plain ASCII, so 200 bytes of UTF-8 mean 200 characters, and a lost key shows up
    // here.
    if (typed != 0 && (typed != 200 || widest <= SVGalleyTextEdit::kMinimumLineWidth))
        state.SkipWithError(("the field did not widen with its text: " + std::to_string(typed) + " characters, " +
                             std::to_string(widest) + " wide").c_str());
}
BENCHMARK(BM_SmallFieldTypeKey)->Unit(benchmark::kMicrosecond);

void BM_DetectLinks4KB(benchmark::State& state)
{
    std::string text;
    // The first 20 passes add an address in one of three forms by turns, about 2 KB in all; later
    // passes add plain words until 4096 bytes are reached.
    for (int i = 0; text.size() < 4096; ++i) {
        text += "Notes for the scene, with words around each address, café and more words ";
        if (i < 20)
            text += (i % 3 == 0 ? "www.example" : i % 3 == 1 ? "https://site.example/page" : "mailto:writer") +
                    std::to_string(i) + (i % 3 == 2 ? "@example.org " : ".org ");
    }
    // The loop ends at or above 4096 bytes, so this only trims, and the cut falls in the plain
    // words, clear of the addresses.
    text.resize(4096, ' ');
    if (SVLinkDetector::Find(text).size() != 20) {
        state.SkipWithError("the text does not hold its 20 addresses");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SVLinkDetector::Find(text));
}
BENCHMARK(BM_DetectLinks4KB)->Unit(benchmark::kMicrosecond);

class BenchHost : public QWidget, public SCItemControlHost {
public:
    // Children go while the host part of this object still exists. Left to QWidget's destructor,
    // they would outlive the SCItemControlHost base. Only direct children are listed, since each
    // deletes its own children and a deeper list would delete those twice.
    ~BenchHost() override { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }
    void controlBeganEditing(int) override {}
    void controlEndedEditing(QWidget*, bool, bool) override {}
    void prepareUndoForItemControl(QWidget*, SVUndoable*) override {}
};

void BM_GalleyControlFirstDraw(benchmark::State& state)
{
    StartUp();
    BenchHost host;
    host.resize(300, 120);
    if (!BenchShowActive(host)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    auto item = std::make_shared<SVItem>(SVItemType{});
    item->SetControlSpec("Title", SVItemControlSpec{1.0, "Title", true, false, 1, SVColor::Black()});
    auto value = std::make_shared<SVAttributeValue<std::shared_ptr<SVGalleyText>>>();
    value->SetValue(std::make_shared<SVGalleyText>(nullptr, 0, nullptr, true, true));
    value->GetValue()->SetText("INT. KITCHEN - NIGHT\nShe finds the letter under the kettle.",
                               sv::textinterface::range::DOCUMENT, false, false);
    // Item and value are shared by all iterations, so the time covers the control and not the
    // making of its text.
    for (auto _ : state) {
        SCGalleyControl* control =
            SCGalleyControl::Create(&host, SVGenericRect<int>(10, 10, 240, 80), "Title", value, item, &host);
        if (!control) {
            state.SkipWithError("no control was made");
            return;
        }
        // A child added to a window already shown stays hidden until shown itself, and repaint
        // does nothing on a hidden widget.
        control->show();
        control->repaint();
        state.PauseTiming();
        // Deleted untimed, so that controls don't pile up in the host from one iteration to the
        // next.
        delete control;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GalleyControlFirstDraw)->Unit(benchmark::kMicrosecond);

} // namespace
