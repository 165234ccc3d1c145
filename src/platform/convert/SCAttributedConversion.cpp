/*
 * Translates character formatting between core descriptors and Qt formats, and builds whole texts
 * on top of that: ToFormattedText converts run by run, ToSVAttributedString segment by segment.
 * The round trip is not exact. Dotted and word underlines come back as plain ones, sizes lose
 * their fraction, and colours equal to the theme's are left out. The theme and font-mapping
 * managers may be null, and each use here has a fallback for that.
 */
#include "platform/convert/SCAttributedConversion.h"

#include "core/text/colors/SVThemes.h"
#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/convert/SCFontConversion.h"
#include "platform/convert/SCStringConversion.h"

#include <QFontDatabase>

namespace sv::platform {
namespace {

constexpr std::uint64_t kAllStyles = 0xFFFFFFF;

// With no theme manager there is nothing to compare with, so every colour counts as different and
// is kept.
bool DiffersFromTheme(const SVColor& color, const char* role) {
    const auto& themes = SVThemes::GetInstance();
    return !themes || !(color == themes->GetColor(nullptr, role));
}

std::string MappedFamily(const std::string& name) {
    auto& manager = SVFontMappingMgr::GetInstance();
    return manager ? manager->GetMappedFontName(name) : name;
}

} // namespace

QTextCharFormat ToQTextCharFormat(const SVFontDesc& desc, bool useSystemFont) {
    QTextCharFormat format;
    if (desc.IsTextColorValid())
        format.setForeground(ToQColor(desc.GetTextColor()));
    if (desc.IsBackgroundColorValid())
        format.setBackground(ToQColor(desc.GetBackgroundColor()));
    const std::uint64_t style = desc.GetStyle();
    // The font first: setting a font writes its underline and strike-out flags too.
    const bool bold = (style & SVFontSpec::kBold) != 0;
    const bool italic = (style & SVFontSpec::kItalic) != 0;
    const double size = desc.GetSize();
    // The default name is tested before useSystemFont, so such a run gets the system font even
    // when it is neither bold nor italic.
    if (desc.GetName() == SVFontSpec::kDefaultGuiFontName) {
        format.setFont(SystemFont(size, bold, italic), QTextCharFormat::FontPropertiesAll);
    } else if (useSystemFont) {
        // A plain run gets no font at all here, not even its size, and so takes the font of
        // whatever shows the text.
        if (bold || italic)
            format.setFont(SystemFont(size, bold, italic), QTextCharFormat::FontPropertiesAll);
    } else {
        const QString family = QString::fromStdString(MappedFamily(desc.GetName()));
        // Without this test Qt would quietly substitute another family. With it, the format
        // carries no font and the surrounding one applies.
        if (QFontDatabase::hasFamily(family)) {
            QFont font(family);
            // Qt accepts only point sizes above zero, so zero or a negative size becomes 1.
            font.setPointSizeF(size > 0 ? size : 1);
            font.setBold(bold);
            font.setItalic(italic);
            format.setFont(font, QTextCharFormat::FontPropertiesAll);
        }
    }
    // Each underline test overwrites the style set by the one before, so the order decides: plain
    // and dotted together end as DotLine, and adding the word bit ends as SingleUnderline plus the
    // marker property.
    if (style & SVFontSpec::kUnderline)
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    if (style & SVFontSpec::kStrikeout)
        format.setFontStrikeOut(true);
    if (style & SVFontSpec::kDottedUnderline)
        format.setUnderlineStyle(QTextCharFormat::DotLine);
    if (style & SVFontSpec::kWordUnderline) {
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        format.setProperty(kWordUnderlineProperty, true);
    }
    return format;
}

SVFontDesc ToSVFontDesc(const QTextCharFormat& format) {
    SVFontDesc desc;
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        // Only a solid brush has one colour to report. A gradient or texture is passed on as an
        // invalid QColor, which ToSVColor turns into the invalid core colour.
        const SVColor color = ToSVColor(format.foreground().style() == Qt::SolidPattern ? format.foreground().color()
                                                                                         : QColor());
        if (DiffersFromTheme(color, "TextColor")) {
            desc.SetTextColor(color);
            if (!color.IsValid())
                desc.SetTextColorValid(false);
        }
    }
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        const SVColor color = ToSVColor(format.background().style() == Qt::SolidPattern ? format.background().color()
                                                                                         : QColor());
        if (DiffersFromTheme(color, "PageColor"))
            desc.SetBackgroundColor(color);
    }
    std::uint64_t style = 0;
    // Qt writes the underline and strike-out flags with every font it sets, so their values count,
    // not their presence; any underline style reads as plain underline.
    if (format.underlineStyle() != QTextCharFormat::NoUnderline || format.fontUnderline())
        style |= SVFontSpec::kUnderline;
    if (format.fontStrikeOut())
        style |= SVFontSpec::kStrikeout;
    // A format without a family keeps the descriptor's default name and size, and its bold and
    // italic are not read.
    if (format.hasProperty(QTextFormat::FontFamilies) || format.hasProperty(QTextFormat::FontFamily)) {
        const QFont font = format.font();
        std::string name = font.family().toStdString();
        if (font.family() == QFontDatabase::systemFont(QFontDatabase::GeneralFont).family())
            name = "Arial";
        desc.SetName(name);
        // The cast drops the fraction: 10.5 points becomes 10.
        desc.SetSize(static_cast<std::int32_t>(font.pointSizeF()));
        if (font.bold())
            style |= SVFontSpec::kBold;
        if (font.italic())
            style |= SVFontSpec::kItalic;
    }
    desc.SetStyle(style);
    desc.SetValidStyles(kAllStyles);
    return desc;
}

SCFormattedText ToFormattedText(const SVAttributedString& text, bool useSystemFont) {
    SCFormattedText result;
    // Text that cannot be converted gives an empty string instead of an error.
    result.text = ToQString(text.GetText()).value_or(QString());
    for (const SVAttributeRun& run : text.GetRuns())
        result.SetFormat(run.range.start, run.range.end - run.range.start, ToQTextCharFormat(run.desc, useSystemFont));
    return result;
}

SCFormattedText ToFormattedTextWithCaps(const SVAttributedString& text, bool applyCaps) {
    SCFormattedText result = ToFormattedText(text);
    if (!applyCaps)
        return result;
    std::vector<std::pair<int, int>> caps;
    // The ranges come from the core text because the Qt formats do not carry the all-capitals bit.
    for (const SVAttributeRun& run : text.GetRuns())
        if (run.desc.GetStyle() & SVFontSpec::kAllCaps)
            caps.emplace_back(run.range.start, run.range.end);
    if (caps.empty())
        return result;
    // The stretches are changed from the last to the first, so that a change of length (full case
    // mapping) leaves the places of the stretches before it as they were.
    const QList<QTextLayout::FormatRange> segments = result.Segments();
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        for (const auto& [start, end] : caps) {
            // The overlap of the run and the segment: a run from 3 to 8 and a segment from 5 to 10
            // give 5 to 8, three characters. With no overlap from is not below to, and the next
            // run is tried.
            const int from = std::max(start, it->start);
            const int to = std::min(end, it->start + it->length);
            if (from < to) {
                // The replacement may be longer than what it replaces: "Maß" has three characters,
                // "MASS" four.
                result.ReplaceText(from, to - from, result.text.mid(from, to - from).toUpper());
                break;
            }
        }
    }
    return result;
}

SVAttributedString ToSVAttributedString(const SCFormattedText& text) {
    std::vector<SVAttributeRun> runs;
    // An empty text gets no runs, whatever segments it might report.
    if (!text.text.isEmpty())
        for (const QTextLayout::FormatRange& segment : text.Segments())
            runs.push_back({{segment.start, segment.start + segment.length, false}, ToSVFontDesc(segment.format)});
    return SVAttributedString(ToStdString(text.text), std::move(runs));
}

SCFormattedText Hyperlink(const QString& text, const QUrl& url) {
    SCFormattedText result{text, {}};
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(url.toString(QUrl::FullyEncoded));
    // With its own foreground set, a link keeps its blue when ApplyThemeTextColor is run over the
    // text.
    format.setForeground(QColor(Qt::blue));
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    result.SetFormat(0, static_cast<int>(text.size()), format);
    return result;
}

SCFormattedText& ApplyThemeTextColor(SCFormattedText& text) {
    const auto& themes = SVThemes::GetInstance();
    if (!themes)
        return text;
    // An invalid theme colour leaves the text as it is, just as a missing theme manager does.
    const SVColor themeColor = themes->GetColor(nullptr, "TextColor");
    if (!themeColor.IsValid())
        return text;
    const QColor color = ToQColor(themeColor);
    for (const QTextLayout::FormatRange& segment : text.Segments()) {
        if (segment.format.hasProperty(QTextFormat::ForegroundBrush))
            continue;
        // Starts from a copy of the segment's format, so its font, underline and other properties
        // go along with the new colour.
        QTextCharFormat format = segment.format;
        format.setForeground(color);
        text.SetFormat(segment.start, segment.length, format);
    }
    return text;
}

} // namespace sv::platform
