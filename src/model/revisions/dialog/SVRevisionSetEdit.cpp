/*
 * Takes a revision set's settings into an editable copy and writes back the ones that differ,
 * recording a usage code for each change. Of splits the set's style bits into switches and a
 * single underline kind, and GetStyleBits joins them again. ApplyTo compares the copy with the set
 * field by field and leaves the codes for style changes to RecordStyleChange.
 */
#include "model/revisions/dialog/SVRevisionSetEdit.h"

#include "model/revisions/SVRevisionObject.h"
#include "model/revisions/dialog/SVRevDlgAnalytics.h"

// The underlineKind passed in is used only when the set has none of the three underline bits, so
// the edit still carries a kind for when underlining is switched on.
SVRevisionSetEdit SVRevisionSetEdit::Of(const SVRevisionObject& set, int underlineKind)
{
    SVRevisionSetEdit edit;
    edit.name = set.GetName();
    edit.mark = set.GetMark();
    edit.pageColorIndex = SVRevisionObject::GetPageColorIndex(set.GetPageColor());
    edit.fullDraft = set.IsFullRevision();
    const std::int32_t style = set.GetStyle();
    edit.bold = (style & kBold) != 0;
    edit.underline = (style & kUnderlineKinds) != 0;
    edit.strikeThrough = (style & kStrikeThrough) != 0;
    // The first match wins: a set with both the plain and the dotted bit is taken as kRegular.
    if (style & kUnderline)
        edit.underlineKind = kRegular;
    else if (style & kDottedUnderline)
        edit.underlineKind = kDotted;
    else if (style & kWordUnderline)
        edit.underlineKind = kWord;
    else
        edit.underlineKind = underlineKind;
    edit.color = set.GetColor();
    return edit;
}

std::int32_t SVRevisionSetEdit::GetStyleBits() const
{
    std::int32_t bits = bold ? kBold : 0;
    // With underlining off the kind adds no bits, so changing only the kind then does not count as
    // a style change.
    if (underline) {
        switch (underlineKind) {
        case kRegular: bits |= kUnderline; break;
        case kDotted: bits |= kDottedUnderline; break;
        case kWord: bits |= kWordUnderline; break;
        default: break;
        }
    }
    if (strikeThrough)
        bits |= kStrikeThrough;
    return bits;
}

void SVRevisionSetEdit::RecordStyleChange(std::int32_t oldStyle, std::int32_t newStyle, SVRevDlgAnalytics& analytics)
{
    if ((oldStyle ^ newStyle) & kBold)
        analytics.Add(SVRevDlgAnalytics::kBoldOnOff);
    const std::int32_t oldKind = oldStyle & kUnderlineKinds;
    const std::int32_t newKind = newStyle & kUnderlineKinds;
    // Dotted to word records kChangeUndStyle alone, and any kind to none records kUnderlineOnOff
    // alone. None to dotted records both codes, but none to plain only kUnderlineOnOff.
    if (oldKind != newKind) {
        if (oldKind != 0) {
            analytics.Add(newKind != 0 ? SVRevDlgAnalytics::kChangeUndStyle : SVRevDlgAnalytics::kUnderlineOnOff);
        } else {
            analytics.Add(SVRevDlgAnalytics::kUnderlineOnOff);
            if (newKind != kUnderline)
                analytics.Add(SVRevDlgAnalytics::kChangeUndStyle);
        }
    }
    if ((oldStyle ^ newStyle) & kStrikeThrough)
        analytics.Add(SVRevDlgAnalytics::kStrikethruOnOff);
}

// Each setter runs only when its value differs, so an edit that changes nothing leaves the set
// untouched and records no codes.
void SVRevisionSetEdit::ApplyTo(SVRevisionObject& set, const SVRevisionSetEdit& shown, SVRevDlgAnalytics& analytics) const
{
    if (name != set.GetName()) {
        analytics.Add(SVRevDlgAnalytics::kEditLabel);
        set.SetName(name);
    }
    const SVColor pageColor = SVRevisionObject::GetPageColorAt(pageColorIndex);
    if (pageColor != set.GetPageColor()) {
        analytics.Add(SVRevDlgAnalytics::kChangePageColor);
        set.SetPageColor(pageColor);
    }
    if (fullDraft != set.IsFullRevision()) {
        analytics.Add(SVRevDlgAnalytics::kChangeShowOn);
        set.SetFullRevision(fullDraft);
    }
    // The comparison is with the shown edit, not with the set, because Of can reduce several
    // underline bits to one. A set with plain and dotted bits would otherwise seem changed, and be
    // rewritten, though nothing was edited.
    if (GetStyleBits() != shown.GetStyleBits()) {
        // Style bits outside kEditedStyles are carried over from the set unchanged.
        const std::int32_t style = (set.GetStyle() & ~kEditedStyles) | GetStyleBits();
        // Has to come before SetStyle, as it reads the old style from the set.
        RecordStyleChange(set.GetStyle(), style, analytics);
        set.SetStyle(style);
    }
    if (color != set.GetColor()) {
        analytics.Add(SVRevDlgAnalytics::kChangeColor);
        set.SetColor(color);
    }
    if (mark != set.GetMark()) {
        analytics.Add(SVRevDlgAnalytics::kEditMark);
        set.SetMark(mark);
    }
}
