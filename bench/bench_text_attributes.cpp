// Range specs, regions, paragraph and word walks and colour parsing run on every keystroke,
// draw, invalidation and spell-check pass. Targets:
// - resolving a fixed spec (selection, fixed range, document) takes at most 50 ns, a nested one
//   (paragraph text, smart extend, three levels deep) at most 200 ns plus what the text takes to
//   answer; resolving specs built on the stack allocates nothing, and a clone allocates one spec
//   per level;
// - the sentence around a caret in the middle of a paragraph takes at most 20 us per 2,000 units;
// - adding 500 random overlapping rectangles to a region takes at most 5 ms, and the number of
//   rectangles stays bounded;
// - the paragraph at index 5,000 of a 5,000-paragraph text is found in at most 1 ms;
// - cutting a 600,000-unit text (about 100,000 words) into words takes at most 50 ms;
// - parsing a colour from its hex text takes at most 200 ns.
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPaintSurface.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVParagraphIterator.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVRangeSpecAccessor.h"
#include "core/text/ranges/SVSentenceRangeSpec.h"
#include "core/text/ranges/SVSmartExtendRangeSpec.h"
#include "core/text/ranges/SVWordScanner.h"
#include "core/text/regions/SVRegion.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

// Every allocation of the process is counted, so that a benchmark can report how many its loop
// made. g++ warns that free() does not match operator new once it sees both inlined; for these
// replacements it does.
namespace {
std::atomic<long> gAllocations{0};
}

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace {

using namespace sv::textinterface::range;

// Reports the allocations made since the counter was taken, per iteration.
class AllocationCounter {
public:
    AllocationCounter() : mStart(gAllocations.load()) {}
    void Report(benchmark::State& state) const {
        const double made = static_cast<double>(gAllocations.load() - mStart);
        state.counters["allocs"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
    }

private:
    long mStart;
};

// A text held in memory the way a text object holds it: paragraphs end after each CR and are
// found by a binary search over their starts; words are runs of letters and apostrophes.
class BenchAccessor : public SVRangeSpecAccessor {
public:
    explicit BenchAccessor(std::u16string text) : mText(std::move(text)) {
        mParagraphStarts.push_back(0);
        for (int i = 0; i < Size(); ++i) {
            if (mText[static_cast<std::size_t>(i)] == u'\r' && i + 1 < Size())
                mParagraphStarts.push_back(i + 1);
        }
    }

    int Size() const { return static_cast<int>(mText.size()); }
    const std::u16string& GetText() const { return mText; }
    void Select(int start, int end) {
        mStart = start;
        mEnd = end;
    }

protected:
    SVGenericRange<int> ImpGetParagraphRange(int offset) const override {
        if (offset < 0 || offset > Size())
            return {kUnresolvedRangeStart, 0, false};
        const auto next = std::upper_bound(mParagraphStarts.begin(), mParagraphStarts.end(), offset);
        return {*(next - 1), next == mParagraphStarts.end() ? Size() : *next, false};
    }
    SVGenericRange<int> ImpGetParagraphRange(const SVUUID&) const override { return {kUnresolvedRangeStart, 0, false}; }
    SVGenericRange<int> ImpGetWordRange(int offset) const override {
        auto word = [this](int i) {
            if (i < 0 || i >= Size())
                return false;
            const char16_t unit = mText[static_cast<std::size_t>(i)];
            return unit == u'\'' || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || unit > 0x7F;
        };
        int start = offset;
        while (word(start - 1))
            --start;
        int end = offset;
        while (word(end))
            ++end;
        return {start, end, false};
    }
    SVGenericRange<int> ImpGetLineRange(int offset) const override { return ImpGetParagraphRange(offset); }
    SVGenericRange<int> ImpGetPageRange(int) const override { return {0, Size(), true}; }
    SVGenericRange<int> ImpGetSelectionRange() const override { return {mStart, mEnd, false}; }
    SVGenericRange<int> ImpGetDocumentRange() const override { return {0, Size(), false}; }
    int ImpGetPosition(const SVPositionSpec& position) const override { return position.Resolve(this); }
    int ImpGetOffsetAtPoint(const SVGenericPoint<int>& point) const override {
        return std::clamp(point.y * 100 + point.x, 0, Size());
    }
    int ImpGetAnchor() const override { return mStart; }
    SVGenericRange<int> ImpGetVisibleRange() const override { return {0, std::min(Size(), 4000), false}; }
    char16_t ImpGetCharacter(int offset) const override {
        return offset < 0 || offset >= Size() ? char16_t(0) : mText[static_cast<std::size_t>(offset)];
    }

private:
    std::u16string mText;
    std::vector<int> mParagraphStarts;
    int mStart = 0;
    int mEnd = 0;
};

// The text interface over a BenchAccessor, as far as paragraph walks and word scans use it: text
// reads resolve the spec, keep it inside the text and copy the units; everything else does nothing.
class BenchText : public SVTextInterface {
public:
    explicit BenchText(std::u16string text) : mAccessor(std::move(text)) {}

    bool IsReadOnly() const override { return false; }
    int GetTextSize() const override { return mAccessor.Size(); }
    std::string ImpGetText(const SVRangeSpec&, int, int, int, int) const override { return {}; }
    std::u16string ImpGetText16(const SVRangeSpec& range, int, int, int, int) const override {
        const SVGenericRange<int> r = mAccessor.GetRange(range);
        if (r.start == kUnresolvedRangeStart)
            return {};
        const int start = std::clamp(std::min(r.start, r.end), 0, mAccessor.Size());
        const int end = std::clamp(std::max(r.start, r.end), 0, mAccessor.Size());
        return mAccessor.GetText().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    }
    void SetText(const std::string&, const SVRangeSpec&, bool, bool) override {}
    char16_t GetCharacterAt(const int& offset) const override {
        return offset < 0 || offset >= mAccessor.Size() ? u' ' : mAccessor.GetText()[static_cast<std::size_t>(offset)];
    }
    int DeleteText(const SVRangeSpec&, short) override { return 0; }
    void PasteText(SVTextInterface*, const SVRangeSpec&, bool, bool, short) override {}
    SVFontDesc GetFontDesc(const SVRangeSpec&) const override { return SVFontDesc(); }
    void SetFontDesc(const SVFontDesc&, const SVRangeSpec&, bool) override {}
    void SetParagraphDesc(const SVParagraphDesc&, const SVRangeSpec&) override {}
    SVStyleSheetID GetStyleSheetID(const SVRangeSpec&) const override { return SVStyleSheetID(); }
    void DefineStyle(const SVFontSpec&, const SVParagraphSpec&, bool) override {}
    void ApplyStyleSheetAt(const SVStyleSheetID&, const SVPositionSpec&, bool) override {}
    SVGraphics GetGraphics() override { return SVGraphics(); }
    SVGenericRange<int> GetRange(const SVRangeSpec& range) const override { return mAccessor.GetRange(range); }
    int GetPosition(const SVPositionSpec& position) const override { return mAccessor.GetPosition(position); }
    void SetSelection(const SVRangeSpec&, bool) override {}
    bool MoveSelection(int, int, bool) override { return true; }
    void ExtendSelection(int, bool) override {}
    void InvalidateView() override {}
    void BeginUpdate() override {}
    void EndUpdate(int) override {}
    bool IsUpdating() const override { return false; }
    SVPaintSurface GetPaintSurface() const override { return SVPaintSurface(); }
    void SetPaintSurface(const SVPaintSurface&, bool) override {}
    Lock GetLock() const override { return mLock; }
    void SetLock(Lock lock) override { mLock = std::move(lock); }
    void SetActive(bool) override {}
    bool IsInactive() const override { return false; }
    SVGenericRange<int> ScrapMemoryPaste(const SVMemObject&, const SVRangeSpec&) override { return {}; }
    SVGenericRange<int> InsertString(const std::string&, const SVRangeSpec&) override { return {}; }
    bool GetAttribute0x80() const override { return false; }
    void SetAttribute0x80(bool) override {}
    int GetScale() const override { return 1000; }
    void SetScale(int) override {}
    bool GetAttribute0x800() const override { return false; }
    void SetAttribute0x800(bool) override {}
    void InvalidateRange(const SVRangeSpec&) override {}
    void Refresh() override {}
    void DropImages(const DropData&, int) override {}
    void ClearTable() override {}
    void SetAttribute0x4000000(bool) override {}
    bool CanEdit() const override { return true; }

private:
    BenchAccessor mAccessor;
    Lock mLock = std::make_shared<std::recursive_timed_mutex>();
};

// Sentences of seven words ("Seven words make one short sentence here. "), paragraphs of
// paragraphUnits units (the last one shorter), each ending in a CR, up to units in all.
std::u16string Prose(int units, int paragraphUnits) {
    static const std::u16string kSentence = u"Seven words make one short sentence here. ";
    std::u16string text;
    text.reserve(static_cast<std::size_t>(units));
    int inParagraph = 0;
    while (static_cast<int>(text.size()) < units) {
        if (inParagraph + 1 >= paragraphUnits) {
            text.push_back(u'\r');
            inParagraph = 0;
            continue;
        }
        text.push_back(kSentence[text.size() % kSentence.size()]);
        ++inParagraph;
    }
    return text;
}

const BenchAccessor& LongText() {
    static const BenchAccessor accessor = [] {
        BenchAccessor text(Prose(200000, 400));
        text.Select(100003, 100020); // inside a word, past the middle of a paragraph
        return text;
    }();
    return accessor;
}

void Resolve(benchmark::State& state, const SVRangeSpec& spec) {
    const BenchAccessor& text = LongText();
    benchmark::DoNotOptimize(text.GetRange(spec));
    const AllocationCounter allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(text.GetRange(spec));
    allocations.Report(state);
}

void BM_ResolveSelection(benchmark::State& state) { Resolve(state, SELECTION); }
BENCHMARK(BM_ResolveSelection);

void BM_ResolveFixedRange(benchmark::State& state) {
    const SVRangeSpec range(1000, 2000);
    Resolve(state, range);
}
BENCHMARK(BM_ResolveFixedRange);

void BM_ResolveDocument(benchmark::State& state) { Resolve(state, DOCUMENT); }
BENCHMARK(BM_ResolveDocument);

void BM_ResolveParagraphText(benchmark::State& state) { Resolve(state, PARAGRAPH_TEXT); }
BENCHMARK(BM_ResolveParagraphText);

void BM_ResolveSmartExtend(benchmark::State& state) {
    const SVSmartExtendRangeSpec extend(SELECTION);
    Resolve(state, extend);
}
BENCHMARK(BM_ResolveSmartExtend);

// The end of the smart-extended text of the caret's paragraph: three specs around the selection.
void BM_ResolveNested3(benchmark::State& state) {
    const SVRangeSpecStartOrEnd nested(1, SVSmartExtendRangeSpec(SVParagraphRangeSpec(1, SELECTION)));
    Resolve(state, nested);
}
BENCHMARK(BM_ResolveNested3);

// A caret at a relative position: the position is resolved through the accessor.
void BM_ResolvePositionCaret(benchmark::State& state) {
    const SVRangeSpec caret(&SELECTION_END_POSITION);
    Resolve(state, caret);
}
BENCHMARK(BM_ResolvePositionCaret);

// Specs built, resolved and dropped on every iteration, as callers do.
void BM_ResolveStackSpecs(benchmark::State& state) {
    const BenchAccessor& text = LongText();
    const AllocationCounter allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.GetRange(SVRangeSpec(5000, 5010)));
        benchmark::DoNotOptimize(text.GetRange(SVAnchoredRangeSpec(1)));
        benchmark::DoNotOptimize(text.GetRange(SVRectangleRangeSpec({10, 10, 50, 20})));
    }
    allocations.Report(state);
}
BENCHMARK(BM_ResolveStackSpecs);

// 0: the selection, 1: paragraph text (two levels), 2: the three-level spec above.
void BM_CloneSpec(benchmark::State& state) {
    const SVRangeSpecStartOrEnd nested(1, SVSmartExtendRangeSpec(SVParagraphRangeSpec(1, SELECTION)));
    const SVRangeSpec* specs[] = {&SELECTION, &PARAGRAPH_TEXT, &nested};
    const SVRangeSpec& spec = *specs[state.range(0)];
    const AllocationCounter allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(spec.Clone());
    allocations.Report(state);
}
BENCHMARK(BM_CloneSpec)->DenseRange(0, 2);

// The sentence around a caret in the middle of one paragraph of that many units.
void BM_SentenceInParagraph(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    BenchAccessor text(Prose(units, units + 1));
    text.Select(units / 2, units / 2);
    const AllocationCounter allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(text.GetRange(SENTENCE));
    allocations.Report(state);
    const SVGenericRange<int> sentence = text.GetRange(SENTENCE);
    state.counters["length"] = sentence.end - sentence.start;
}
BENCHMARK(BM_SentenceInParagraph)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// 500 rectangles of 10 to 200 units a side inside a 1,000-unit square, the same ones every run.
void BM_RegionAddRect(benchmark::State& state) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> position(0, 999);
    std::uniform_int_distribution<int> side(10, 200);
    std::vector<SVGenericRect<int>> rects;
    for (int i = 0; i < 500; ++i)
        rects.push_back({position(random), position(random), side(random), side(random)});
    int count = 0;
    for (auto _ : state) {
        SVRegion region;
        for (const SVGenericRect<int>& rect : rects)
            region.AddRect(rect);
        count = region.GetRectCount();
        benchmark::DoNotOptimize(count);
    }
    state.counters["rects"] = count;
}
BENCHMARK(BM_RegionAddRect)->Unit(benchmark::kMillisecond);

// 5,000 paragraphs of 40 units; index 4,999 is the last one, 5,000 is past it.
void BM_ParagraphRangeAt(benchmark::State& state) {
    BenchText text(Prose(5000 * 40, 40));
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SVParagraphIterator::GetParagraphRangeAt(&text, index));
    const SVGenericRange<int> found = SVParagraphIterator::GetParagraphRangeAt(&text, 4999);
    state.counters["last_start"] = found.start;
}
BENCHMARK(BM_ParagraphRangeAt)->Arg(4999)->Arg(5000)->Unit(benchmark::kMicrosecond);

// 600,000 units of prose (about 100,000 words, some with an accent) in paragraphs of 600 units.
void BM_WordScanner(benchmark::State& state) {
    std::u16string prose = Prose(600000, 600);
    for (std::size_t i = 3; i < prose.size(); i += 37) {
        if (prose[i] == u'e')
            prose[i] = u'\u00E9';
    }
    BenchText text(std::move(prose));
    const SVWordScanner scanner(&text);
    int words = 0;
    for (auto _ : state) {
        words = 0;
        int position = 0;
        for (;;) {
            const SVScannedWord word = scanner.NextWord(position);
            if (!word.found)
                break;
            ++words;
            position = word.end;
        }
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = words;
}
BENCHMARK(BM_WordScanner)->Unit(benchmark::kMillisecond);

// 0: upper-case digits, 1: lower-case digits, 2: no colour, 3: a bad digit, 4: the wrong length.
void BM_ColorFromHexString(benchmark::State& state) {
    const std::string texts[] = {"#FFFF80001234", "#ffff8000abcd", "#RRRRGGGGBBBB", "#FFFF8000123G", "#FFFF80001"};
    const std::string& text = texts[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(SVColor::FromHexString(text));
}
BENCHMARK(BM_ColorFromHexString)->DenseRange(0, 4)->Iterations(1000000)->Unit(benchmark::kNanosecond);

} // namespace
