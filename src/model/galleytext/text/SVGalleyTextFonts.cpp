#include "model/galleytext/text/SVGalleyText.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/base/GalleyFormatConversions.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/text/SVGalleyUndoCodes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Change kinds of a character-format change: at the selection start it also concerns the typing
// format.
constexpr int kFormatChangedAtSelection = 65;
constexpr int kFormatChanged = 1;

std::string MappedFontName(const std::string& name) {
    auto& manager = SVFontMappingMgr::GetInstance();
    return manager ? manager->GetMappedFontName(name) : name;
}

bool SameFormat(const style_info& a, const style_info& b) {
    return std::memcmp(&a, &b, gal_style_format_bytes) == 0;
}

} // namespace

bool SVGalleyText::ResolveFormatRange(const SVRangeSpec& range, gal_select_pair& pair) const {
    const SVGenericRange<int> resolved = ResolveRange(range);
    if (resolved.start == kUnresolvedRangeStart)
        return false;
    const int size = SVGalleyWrapper::GetTextSize();
    const int start = std::clamp(resolved.start, 0, size);
    const int end = std::clamp(resolved.end, 0, size);
    pair.start = std::min(start, end);
    pair.end = std::max(start, end);
    return true;
}

bool SVGalleyText::IsTypingCaret(const gal_select_pair& pair) const {
    if (pair.start != pair.end)
        return false;
    int64_t start = 0;
    int64_t end = 0;
    gal_get_selection_range(GetGalleyRef(), &start, &end);
    return start == end && start == pair.start;
}

void SVGalleyText::ReadStyle(const gal_select_pair& pair, style_info& value, style_info& mask) const {
    // The current selection stands for the typing format at an insertion point.
    gal_get_style_info(GetGalleyRef(), IsTypingCaret(pair) ? nullptr : &pair, 0, &value, &mask);
}

SVFontDesc SVGalleyText::GetFontDesc(const SVRangeSpec& range) const {
    std::scoped_lock lock(GetMutex());
    gal_select_pair pair{};
    if (!ResolveFormatRange(range, pair))
        return SVFontDesc();
    style_info value;
    style_info mask;
    ReadStyle(pair, value, mask);
    SVFontDesc desc = GalleyFormats::StyleToFontDesc(value, mask);
    // Fonts are kept once per name, so a common font index is a common name.
    font_rec font;
    gal_get_font_record(GetGalleyRef(), value.font_index, &font);
    desc.SetName(GalleyFormats::GalleyFontName(font));
    desc.SetFontValid(mask.font_index != 0);
    return desc;
}

bool SVGalleyText::DoSetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable) {
    std::scoped_lock lock(GetMutex());
    gal_select_pair pair{};
    if (!ResolveFormatRange(range, pair))
        return false;
    if (mLinkedText) {
        // The linked text's changes are undone together with this text's.
        const SVRangeSpec same(static_cast<int>(pair.start), static_cast<int>(pair.end));
        mLinkedText->DoSetFontDesc(desc, same, false);
    }
    // A caret takes a format only where typing happens: at the caret of the selection.
    const bool typing = IsTypingCaret(pair);
    if (pair.start == pair.end && !typing)
        return false;
    if (undoable && !typing)
        NoteFormatChange(pair);

    memory_ref doc = GetGalleyRef();
    const gal_select_pair* where = typing ? nullptr : &pair;
    style_info before;
    style_info beforeMask;
    ReadStyle(pair, before, beforeMask);

    bool changed = false;
    if (desc.IsFontValid()) {
        const std::string name = MappedFontName(desc.GetName());
        font_rec current;
        gal_get_font_record(doc, before.font_index, &current);
        if (beforeMask.font_index == 0 || GalleyFormats::GalleyFontName(current) != name) {
            const std::u16string units = StringToGalleyText(name);
            gal_set_font_name(doc, units.c_str(), where, gal_draw_none);
            changed = true;
        }
    }

    style_info value = before;
    style_info mask;
    GalleyFormats::FontDescToStyle(desc, ColorToGalleyColor(SVColor::White()), value, mask);
    style_info none;
    gal_fill_style_info(&none, 0);
    if (std::memcmp(&mask, &none, sizeof(style_info)) != 0) {
        if (typing) {
            style_info after;
            style_info afterMask;
            ReadStyle(pair, after, afterMask);
            gal_set_style_info(doc, nullptr, &value, &mask, gal_draw_none);
            style_info result;
            ReadStyle(pair, result, afterMask);
            changed = changed || !SameFormat(after, result);
        } else {
            changed = gal_set_style_info(doc, &pair, &value, &mask, gal_draw_none) > 0 || changed;
        }
    }
    return changed;
}

bool SVGalleyText::ApplyFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable, bool revision) {
    // The base has no revision marking: the script text's override uses the flag.
    static_cast<void>(revision);
    std::scoped_lock lock(GetMutex());
    const SVDrawPrepGuard drawing(mDrawPrepMgr, true);
    const bool changed = DoSetFontDesc(desc, range, undoable);
    gal_select_pair pair{};
    if (changed && ShouldLock(true) && ResolveFormatRange(range, pair) && pair.start != pair.end) {
        // The lines are drawn again over what they showed: erased first, or the new glyphs would
        // darken the old ones they cover (a paragraph looks bold).
        const GalleyPortScope port(GetGalleyRef());
        gal_draw_range(GetGalleyRef(), nullptr, pair.start, pair.end, nullptr, nullptr, gal_draw_erase, true);
    }
    return changed;
}

bool SVGalleyText::ApplyFontDescDirect(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable) {
    return SVGalleyText::ApplyFontDesc(desc, range, undoable);
}

int SVGalleyText::GetFontRecordAt(int offset) const {
    std::scoped_lock lock(GetMutex());
    const gal_locked<galley_rec> doc(GetGalleyRef());
    const int64_t at = std::clamp<int64_t>(offset, 0, doc->text_size);
    return static_cast<int>(gal_find_run(doc->style_runs, at, nullptr)->index);
}

bool SVGalleyText::HaveOneFontRecord(std::initializer_list<int> offsets) const {
    std::scoped_lock lock(GetMutex());
    const gal_locked<galley_rec> doc(GetGalleyRef());
    std::int64_t first = -1;
    for (const int offset : offsets) {
        const std::int64_t at = std::clamp<std::int64_t>(offset, 0, doc->text_size);
        const std::int64_t record = gal_find_run(doc->style_runs, at, nullptr)->index;
        if (first >= 0 && record != first)
            return false;
        first = record;
    }
    return true;
}

std::optional<bool> SVGalleyText::GetCommonStyleBit(std::uint64_t bit, const SVRangeSpec& range) const {
    std::scoped_lock lock(GetMutex());
    gal_select_pair pair{};
    if (!ResolveFormatRange(range, pair))
        return std::nullopt;
    // An empty range reads the typing format or the format there, and a bit without a slot of
    // its own all of the format: those go the whole read's way.
    const int slot = std::countr_zero(bit);
    if (pair.start == pair.end || !std::has_single_bit(bit) || slot >= 28) {
        const SVFontDesc desc = GetFontDesc(range);
        if ((desc.GetValidStyles() & bit) == 0)
            return std::nullopt;
        return (desc.GetStyle() & bit) != 0;
    }
    // The format runs the whole read visits: from the run at the range's start through the last
    // one that starts before its end, each format's slot compared with the first one's.
    const gal_locked<galley_rec> doc(GetGalleyRef());
    const std::int64_t runCount = gal_get_memory_size(doc->style_runs);
    const std::int64_t formatCount = gal_get_memory_size(doc->styles);
    const auto slotOf = [&](const style_run* run) {
        // A run's record number out of the list reads the first record, as the read does.
        const std::int64_t index = run->index >= formatCount ? 0 : run->index;
        return static_cast<const style_info*>(gal_get_memory_record(doc->styles, index, false))->styles[slot];
    };
    std::int64_t position = 0;
    gal_find_run(doc->style_runs, pair.start, &position);
    const auto* run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, position, false));
    const std::int16_t first = slotOf(run);
    for (++position; position + 1 < runCount; ++position) {
        run = static_cast<const style_run*>(gal_get_memory_record(doc->style_runs, position, false));
        if (run->offset >= pair.end)
            break;
        if (slotOf(run) != first)
            return std::nullopt;
    }
    return first != 0;
}

void SVGalleyText::SetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable) {
    SetFontDesc(desc, range, undoable, false);
}

void SVGalleyText::SetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable, bool flag) {
    // The flag is the script text's (it stamps the active revision); the base does not read it.
    static_cast<void>(flag);
    std::scoped_lock lock(GetMutex());
    const SVDrawPrepGuard drawing(mDrawPrepMgr, true);
    gal_select_pair pair{};
    if (!ResolveFormatRange(range, pair))
        return;
    const std::unique_ptr<SVUndoRecordingScope> step =
        undoable ? OpenUndoStep(SVGalleyUndoCodes::kActionFormat) : nullptr;
    int64_t selectionStart = 0;
    int64_t selectionEnd = 0;
    gal_get_selection_range(GetGalleyRef(), &selectionStart, &selectionEnd);
    if (ApplyFontDesc(desc, range, undoable))
        ChangeNotice(pair.start == selectionStart ? kFormatChangedAtSelection : kFormatChanged, false);
}
