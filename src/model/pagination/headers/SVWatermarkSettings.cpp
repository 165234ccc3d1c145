/*
 * Keeps a watermark's settings and its rich text, which GetText makes on first use, even for a
 * const reader; the other text methods go through it.
 */
#include "model/pagination/headers/SVWatermarkSettings.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/text/SVGalleyText.h"

const char* const SVWatermarkSettings::kDefaultPosition = "Diagonal Descending";

SVWatermarkSettings::SVWatermarkSettings() : mPosition(kDefaultPosition) {}

SVWatermarkSettings::~SVWatermarkSettings() = default;

SVGalleyText* SVWatermarkSettings::GetText() const {
    if (!mText)
        mText = std::make_unique<SVGalleyText>();
    return mText.get();
}

void SVWatermarkSettings::SetText(const SVGalleyText& text) {
    // Copying is skipped when the caller passes back the text GetText returned.
    if (&text != mText.get())
        GetText()->CopyFrom(text);
}

std::string SVWatermarkSettings::GetPlainText() const {
    return GetText()->ImpGetText(SVDocumentRangeSpec(), 0, 0, 0, 0);
}

void SVWatermarkSettings::SetPlainText(const std::string& text) {
    GetText()->SetText(text, SVDocumentRangeSpec(), false, false);
}

std::string SVWatermarkSettings::CutToMaxLength(const std::string& text) {
    std::u16string units = StringToGalleyText(text);
    // Units are counted, not bytes: 57 pass unchanged, 60 are cut to 57, or to 56 when the 57th is
    // a lead surrogate.
    if (units.size() <= kMaxTextLength)
        return text;
    std::size_t length = kMaxTextLength;
    // A lead surrogate as the last unit kept would lose its trail.
    if (sv::IsHighSurrogate(units[length - 1]))
        --length;
    units.resize(length);
    return GalleyTextToString(units);
}
