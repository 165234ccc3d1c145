/*
 * Gives access to the settings of a text: attribute bits, background and scale kept in the
 * engine's document, and a few values such as the read-only flag and text colour kept in the
 * object itself. Access to the document happens under the text's mutex, and flag changes rewrite
 * the whole attribute word through SetAttribute. Toggling the invisibles or page printing also
 * invalidates the text, notes a layout change and invalidates the view, but only if the bit really
 * changed. Scales are thousandths for callers and a packed ratio for the engine, with two helpers
 * converting between them.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {

// Change kind of a change that concerns only how the text is laid out and drawn.
constexpr int kLayoutChanged = 4;

constexpr int kOneToOne = 1000;
// The largest value a signed 16-bit term can hold; FactorToThousandths would read a larger
// numerator back as negative.
constexpr std::int64_t kLargestRatioTerm = 0x7FFF;

// The engine scale factor as thousandths: 0 is 1:1; a positive factor is numerator (bits 16-31)
// over denominator (bits 0-15); a negative one divides by such a ratio.
int FactorToThousandths(std::int64_t factor) {
    if (factor == 0)
        return kOneToOne;
    const bool divides = factor < 0;
    const std::int64_t packed = divides ? -factor : factor;
    const auto numerator = static_cast<std::int16_t>((packed >> 16) & 0xFFFF);
    const auto denominator = static_cast<std::int16_t>(packed & 0xFFFF);
    // A negative factor swaps the terms: 3 over 2 reads as 1500, and the same ratio negated reads
    // as 2 over 3, rounded to 667.
    const double top = divides ? denominator : numerator;
    const double bottom = divides ? numerator : denominator;
    // A term that is zero or negative gives no usable ratio, so the scale reads as 1:1 and the
    // division below never meets a zero.
    if (top <= 0 || bottom <= 0)
        return kOneToOne;
    return static_cast<int>(std::lround(kOneToOne * top / bottom));
}

// Packs the scale as a ratio in lowest terms: 1500 has the divisor 500, giving 3 over 2, or (3 <<
// 16) | 2 = 196610. Reductions need no negative factor, since 500 simply becomes 1 over 2.
std::int64_t ThousandthsToFactor(int thousandths) {
    if (thousandths <= 0)
        throw std::invalid_argument("A scale is a positive number of thousandths.");
    if (thousandths == kOneToOne)
        return 0;
    // Reducing first widens what fits: 40000 becomes 40 over 1 and passes, while 40001 cannot be
    // reduced and is refused below. The denominator is at most 1000, so it needs no check.
    const int divisor = std::gcd(thousandths, kOneToOne);
    const std::int64_t numerator = thousandths / divisor;
    const std::int64_t denominator = kOneToOne / divisor;
    if (numerator > kLargestRatioTerm)
        throw std::out_of_range("The scale is larger than the text engine can hold.");
    return (numerator << 16) | denominator;
}

// Clamps before the cast, because converting a double outside the range of int is undefined.
int RoundToInt(double value) {
    return static_cast<int>(std::clamp(std::round(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

} // namespace

// ---- attributes and flags ----

namespace {

bool HasAttribute(memory_ref doc, std::int64_t bit) {
    return (gal_get_attributes(doc) & bit) != 0;
}

// Reads the word, changes one bit and writes the word back, so the caller must hold the mutex
// throughout or a change made in between would be lost.
void SetAttribute(memory_ref doc, std::int64_t bit, bool on) {
    const std::int64_t attributes = gal_get_attributes(doc);
    gal_set_attributes(doc, on ? (attributes | bit) : (attributes & ~bit));
}

} // namespace

bool SVGalleyText::IsReadOnly() const {
    return mReadOnly;
}

void SVGalleyText::SetReadOnly(bool readOnly) {
    mReadOnly = readOnly;
}

bool SVGalleyText::ShouldDisplayHiddenText() const {
    std::scoped_lock lock(GetMutex());
    // The engine's bit means hide, so the answer is inverted.
    return !HasAttribute(GetGalleyRef(), gal_attr_hide_hidden);
}

void SVGalleyText::SetShouldDisplayHiddenText(SVGalleyHiddenText mode) {
    std::scoped_lock lock(GetMutex());
    // Hiding also moves the selection out of the text it hides (the engine does so).
    SetAttribute(GetGalleyRef(), gal_attr_hide_hidden, mode == SVGalleyHiddenText::kHide);
}

bool SVGalleyText::SupportsHiddenText() const {
    return true;
}

bool SVGalleyText::UsesSmartQuotes() const {
    std::scoped_lock lock(GetMutex());
    return HasAttribute(GetGalleyRef(), gal_attr_smart_quotes);
}

void SVGalleyText::SetSmartQuotes(bool on) {
    std::scoped_lock lock(GetMutex());
    SetAttribute(GetGalleyRef(), gal_attr_smart_quotes, on);
}

bool SVGalleyText::GetShowInvisibles() const {
    std::scoped_lock lock(GetMutex());
    return HasAttribute(GetGalleyRef(), gal_attr_mark_invisibles);
}

void SVGalleyText::SetShowInvisibles(bool on) {
    std::scoped_lock lock(GetMutex());
    memory_ref doc = GetGalleyRef();
    // The old state has to be read before the write, or the comparison below could not tell a real
    // change from a repeated call.
    const bool was = HasAttribute(doc, gal_attr_mark_invisibles);
    SetAttribute(doc, gal_attr_mark_invisibles, on);
    if (was == on)
        return;
    // The marks change what every line draws.
    gal_invalidate_range(doc, 0, SVGalleyWrapper::GetTextSize());
    // With false, NoteChange keeps the kind pending unless the engine's change count has moved
    // since it last looked.
    ChangeNotice(kLayoutChanged, false);
    // This takes the mutex again while it is held here, so the mutex must allow one thread to lock
    // it repeatedly.
    InvalidateView();
}

void SVGalleyText::SetEngineFlag8(bool on) {
    std::scoped_lock lock(GetMutex());
    SetAttribute(GetGalleyRef(), gal_attr_host8, on);
}

bool SVGalleyText::AreImagesShown() const {
    std::scoped_lock lock(GetMutex());
    return !HasAttribute(GetGalleyRef(), gal_attr_hide_slot33);
}

void SVGalleyText::SetShowImages(bool show) {
    std::scoped_lock lock(GetMutex());
    SetAttribute(GetGalleyRef(), gal_attr_hide_slot33, !show);
}

namespace {
// The style slot of the mark that SetShowImages(false) leaves out.
constexpr int kImageHiddenSlot = 33;
} // namespace

void SVGalleyText::SetImageHiddenStyle(const SVGenericRange<int>& range, bool hidden) {
    std::scoped_lock lock(GetMutex());
    // The range is put in order and cut to the text; if nothing is left, the document stays
    // untouched.
    const SVGenericRange<int> clamped = OrderedClampedRange(range, SVGalleyWrapper::GetTextSize());
    if (clamped.end <= clamped.start)
        return;
    style_info value;
    style_info mask;
    gal_fill_style_info(&value, 0);
    gal_fill_style_info(&mask, 0);
    value.styles[kImageHiddenSlot] = hidden ? 1 : 0;
    // Both records start filled with 0, so this slot is the only one the mask marks for change.
    mask.styles[kImageHiddenSlot] = -1;
    const gal_select_pair pair{clamped.start, clamped.end};
    // While a change batch holds drawing, the style is applied without drawing.
    gal_set_style_info(GetGalleyRef(), &pair, &value, &mask, ShouldLock(true) ? gal_draw_choose : gal_draw_none);
}

bool SVGalleyText::HasImageHiddenStyle(int offset) const {
    std::scoped_lock lock(GetMutex());
    const int size = SVGalleyWrapper::GetTextSize();
    if (offset < 0 || offset >= size)
        return false;
    // Asks about the single character at the offset. In a text of 10 characters the offsets 0 to 9
    // qualify; 10 is the end and was answered with false above.
    const gal_select_pair pair{offset, offset + 1};
    style_info value;
    style_info mask;
    gal_get_style_info(GetGalleyRef(), &pair, 0, &value, &mask);
    return value.styles[kImageHiddenSlot] != 0;
}

bool SVGalleyText::IsPrintingPage() const {
    std::scoped_lock lock(GetMutex());
    return HasAttribute(GetGalleyRef(), gal_attr_printing);
}

void SVGalleyText::SetPrintingPage(bool on) {
    std::scoped_lock lock(GetMutex());
    memory_ref doc = GetGalleyRef();
    const bool was = HasAttribute(doc, gal_attr_printing);
    SetAttribute(doc, gal_attr_printing, on);
    if (was == on)
        return;
    // Objects that take no room on a printed page (omitted scenes) are measured again.
    gal_invalidate_range(doc, 0, SVGalleyWrapper::GetTextSize());
    ChangeNotice(kLayoutChanged, false);
    InvalidateView();
}

bool SVGalleyText::GetAttribute0x80() const {
    return GetShowInvisibles();
}

void SVGalleyText::SetAttribute0x80(bool on) {
    SetShowInvisibles(on);
}

bool SVGalleyText::GetAttribute0x800() const {
    return UsesSmartQuotes();
}

void SVGalleyText::SetAttribute0x800(bool on) {
    SetSmartQuotes(on);
}

void SVGalleyText::SetAttribute0x4000000(bool on) {
    // True clears the bit: the images show.
    SetShowImages(on);
}

// Returns the previous value so that a caller can put it back afterwards, which lets such scopes
// nest.
bool SVGalleyText::SetLockFlag(bool on) {
    const bool previous = mSuppressModified;
    mSuppressModified = on;
    return previous;
}

void SVGalleyText::SetFitPageToView(int value) {
    // Two bytes are used: the page width follows the view (first), the page is centred (second).
    mFitPageToView = value & 0xFFFF;
}

// ---- colours ----

SVColor SVGalleyText::GetBackgroundColor() const {
    std::scoped_lock lock(GetMutex());
    color_value color{};
    gal_get_background(GetGalleyRef(), &color);
    return GalleyColorToColor(color);
}

SVColor SVGalleyText::GetDefaultBackgroundColor() const {
    return SVThemes::SVTheme().GetColor("PageColor");
}

// The theme's page colour is looked up now and stored as a concrete colour, so a later change of
// theme does not reach a background set this way.
void SVGalleyText::SetBackgroundColor(const SVColor& color) {
    // No colour is the page's own colour; the invalid colour is no colour at all.
    const SVColor applied = color == SVColor::NoColor() ? GetDefaultBackgroundColor() : color;
    // Checked before the document is touched, so a refused colour leaves the old background in
    // place.
    if (!applied.IsValid())
        throw std::invalid_argument("The background of a text needs a valid colour.");
    std::scoped_lock lock(GetMutex());
    const color_value engine = ColorToGalleyColor(applied);
    gal_set_background(GetGalleyRef(), &engine);
}

SVColor SVGalleyText::GetTextColor() const {
    return mTextColor;
}

SVColor SVGalleyText::GetDefaultTextColor() const {
    return SVThemes::SVTheme().GetColor("TextColor");
}

void SVGalleyText::SetTextColor(const SVColor& color) {
    mTextColor = color;
}

void SVGalleyText::SetInvisiblesColor(const SVColor& color) {
    mInvisiblesColor = color;
}

// ---- scale ----

int SVGalleyText::GetScale() const {
    std::scoped_lock lock(GetMutex());
    scale_record scale{};
    gal_get_scale(GetGalleyRef(), &scale);
    return FactorToThousandths(scale.scale);
}

void SVGalleyText::SetScale(int thousandths) {
    // Converted before the lock and the write, so a scale that throws changes nothing and posts
    // nothing.
    const std::int64_t factor = ThousandthsToFactor(thousandths);
    {
        std::scoped_lock lock(GetMutex());
        scale_record scale{};
        // The current record is read first so that its origin survives; only the factor is
        // replaced.
        gal_get_scale(GetGalleyRef(), &scale);
        scale.scale = factor;
        gal_set_scale(GetGalleyRef(), &scale, gal_draw_none);
    }
    // Posted once the lock taken above is released, and also when the new scale equals the old
    // one.
    PostNotification(SVGalleyTextNotifications::kAppearanceChanged);
}

int SVGalleyText::GetEngineScale() const {
    // The qualified name calls this class's own version even where a derived text overrides
    // GetScale; SetEngineScale does the same.
    return SVGalleyText::GetScale();
}

void SVGalleyText::SetEngineScale(int thousandths) {
    SVGalleyText::SetScale(thousandths);
}

SVGenericRect<int> SVGalleyText::ScaleRect(const SVGenericRect<int>& rect, double factor) {
    if (!std::isfinite(factor))
        throw std::invalid_argument("A rectangle is scaled by a finite factor.");
    // The edges are scaled, so that rectangles that meet still meet afterwards.
    const int left = RoundToInt(rect.x * factor);
    const int top = RoundToInt(rect.y * factor);
    // The sum is made in double, so x plus width cannot overflow an int. With factor 1.5, the
    // spans 0 to 1 and 1 to 2 become 0 to 2 and 2 to 3; scaling the widths alone would make both 2
    // wide.
    const int right = RoundToInt(static_cast<double>(rect.x + static_cast<double>(rect.width)) * factor);
    const int bottom = RoundToInt(static_cast<double>(rect.y + static_cast<double>(rect.height)) * factor);
    return {left, top, right - left, bottom - top};
}

// ---- watermark ----

std::string SVGalleyText::GetWatermarkText() const {
    // Plain texts carry no watermark; the paginated texts keep one.
    return {};
}

void SVGalleyText::SetWatermarkText(const std::string& text, bool notify) {
    static_cast<void>(text);
    static_cast<void>(notify);
}
