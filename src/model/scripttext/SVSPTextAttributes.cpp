// The script text's attribute setters, each behind its edit token, and the colours it takes from
// the colour themes and the revision sets.
#include "model/scripttext/SVSPText.h"

#include "core/text/colors/SVThemes.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/records/gal_engine.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/scripttext/tokens/SVSPTextCommandDelegate.h"
#include "model/scripttext/SVSPTextOwner.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include <cmath>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

// One refit serves all script texts; it stays empty until SetDualDialogueRefit fills it.
SVSPText::DualDialogueRefit& DualDialogueRefitSlot()
{
    static SVSPText::DualDialogueRefit refit;
    return refit;
}

// Rounds to the nearest integer instead of cutting off: 65535 at 0.975 is 63896.625 and gives
// 63897.
int Scaled(int channel, double factor)
{
    return static_cast<int>(std::lround(channel * factor));
}

} // namespace

// ---- setters behind a token ----

void SVSPText::SetSVText(const std::u16string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret)
{
    // The token gets the range resolved before the text changes. If it is refused, the base setter
    // is not reached and the text stays as it was; the other setters here keep the same pattern.
    sv::sptext::SetTextToken token(this, "SetText", true, text, GetRange(range), drawNow);
    if (token.TryAcquire())
        SVMultiPageText::SetSVText(text, range, drawNow, scrollToCaret);
}

void SVSPText::SetShowInvisibles(bool on)
{
    sv::sptext::SwitchToken token(this, "ShowInvisibles", true, on);
    if (token.TryAcquire())
        SVMultiPageText::SetShowInvisibles(on);
}

void SVSPText::SetSmartQuotes(bool on)
{
    sv::sptext::SwitchToken token(this, "SmartQuotes", true, on);
    if (token.TryAcquire())
        SVMultiPageText::SetSmartQuotes(on);
}

void SVSPText::SetInvisiblesColor(const SVColor& color)
{
    sv::sptext::ColorToken token(this, "InvisiblesColor", true, color);
    if (token.TryAcquire())
        SVMultiPageText::SetInvisiblesColor(color);
}

// Writes one role of the Day Mode theme and returns the colour now meant for it. The result can
// differ from the argument, because NoColor is replaced by the built-in colour, so callers that
// derive further colours must use the result, as SetBackgroundColor does.
SVColor SVSPText::SetDayModeColor(const std::string& role, const SVColor& color)
{
    if (!color.IsValid())
        throw std::invalid_argument("A script text's colour must be a valid colour.");
    // No colour puts back the role's built-in Day Mode colour.
    const SVColor stored = color == SVColor::NoColor() ? SVThemes::SVTheme().GetColor(role) : color;
    // With a theme holder the colour is set for this text. Without one it goes to the static
    // theme, and only while that theme is Day Mode, so that another theme's colours are not
    // overwritten; the colour is still returned then.
    const SVThemes::Holder& themes = SVThemes::GetInstance();
    if (themes)
        themes->SetThemeColor(this, sv::themes::kDayMode, role, stored);
    else if (SVThemes::SVTheme::GetName() == sv::themes::kDayMode)
        SVThemes::SVTheme::SetColor(role, stored);
    return stored;
}

void SVSPText::SetBackgroundColor(const SVColor& color)
{
    // The Day Mode theme changes whether or not the token is granted; the engine gets the page
    // colour of the theme that is current, so a night page stays dark.
    const SVColor page = SetDayModeColor(sv::themes::kPageColor, color);
    // The state box follows the page at 97.5 percent of each channel, so a channel of 40000
    // becomes 39000. It is computed from the stored page colour, which is a real colour even when
    // NoColor was passed in.
    SetDayModeColor(sv::themes::kStateBoxBgColor,
                    SVColor(Scaled(page.GetRed(), 0.975), Scaled(page.GetGreen(), 0.975), Scaled(page.GetBlue(), 0.975)));
    // Read after the theme was written, so when Day Mode is current the new colour is already the
    // one that reaches the token and the engine.
    const SVColor current = GetBackgroundColor();
    sv::sptext::ColorToken token(this, "BackgroundColor", true, current);
    if (token.TryAcquire())
        SVMultiPageText::SetBackgroundColor(current);
}

void SVSPText::SetForegroundColor(const SVColor& color)
{
    // Same order as for the background: the Day Mode theme is written first and without a token,
    // then the current theme's text colour goes to the token and the engine.
    SetDayModeColor(sv::themes::kTextColor, color);
    const SVColor current = GetForegroundColor();
    sv::sptext::ColorToken token(this, "ForegroundColor", true, current);
    if (token.TryAcquire())
        SVMultiPageText::SetTextColor(current);
}

void SVSPText::SetTextColor(const SVColor& color)
{
    // Text colour and foreground colour are the same thing for a script text, so this takes the
    // way through the theme and the token instead of calling the base setter directly.
    SetForegroundColor(color);
}

void SVSPText::SetFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable, bool revision)
{
    sv::sptext::FontDescToken token(this, "FontDesc", true, desc, GetRange(range), undoable);
    if (!token.TryAcquire())
        return;
    // In revision mode the changed text joins the active revision set; the token keeps the
    // format as it was asked for.
    SVFontDesc applied = desc;
    // Both are required: the caller asks for revision marking and the manager is in revision mode.
    // Otherwise the format goes on unchanged.
    if (revision && mRevisionMgr->GetRevisionMode()) {
        applied.SetCustomStyle(mRevisionMgr->GetActiveRevision().GetID());
        applied.SetCustomStyleValid(true);
    }
    SVMultiPageText::SetFontDesc(applied, range, undoable, true);
    // The columns get the format with the revision style already in it, so revised dual dialogue
    // carries the same set as the text around it.
    SetDualDailogueFontDesc(applied, range, undoable, revision);
}

void SVSPText::SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range)
{
    sv::sptext::ParagraphDescToken token(this, "ParagraphDesc", true, desc, GetRange(range));
    if (token.TryAcquire())
        SVMultiPageText::SetParagraphDesc(desc, range);
}

void SVSPText::SetStyleSheetID(const SVStyleSheetID& id, const SVRangeSpec& range)
{
    sv::sptext::StyleSheetToken token(this, "SetStyleSheetID", true, id, GetRange(range));
    if (token.TryAcquire())
        SVMultiPageText::SetStyleSheetID(id, range);
}

// ---- fonts without a token ----

bool SVSPText::ApplyElementFont(const SVRangeSpec& range, bool undoable)
{
    const SVGenericRange<int> resolved = GetRange(range);
    // Only the start of the range decides the element, so a range across several elements gets the
    // font of the first one. Where no element is found the owner's default element steps in;
    // without an owner as well, nothing is applied and the answer is false.
    const SVElement* element = GetElementPtrAt(SVRangeSpec(resolved.start));
    if (!element && mOwner)
        element = mOwner->GetElementList().GetDefaultElement();
    // An element without a font names no font.
    if (!element || element->GetFontSpec().GetName().empty())
        return false;
    return SVMultiPageText::ApplyFontDesc(SVFontDesc(element->GetFontSpec()), range, undoable);
}

// Replaces the refit for all texts at once. An empty function switches refitting off: the columns
// can still get fonts, but nothing is measured again.
void SVSPText::SetDualDialogueRefit(DualDialogueRefit refit)
{
    DualDialogueRefitSlot() = std::move(refit);
}

void SVSPText::RefitDualDialogueColumns(int offset)
{
    if (const DualDialogueRefit& refit = DualDialogueRefitSlot())
        refit(*this, offset);
}

// Carries a font change into the dual dialogues embedded in the range. The columns are texts of
// their own, reached through mColumns, and each gets the font over its whole length, however much
// of the outer text the range covers.
void SVSPText::SetDualDailogueFontDesc(const SVFontDesc& desc, const SVRangeSpec& range, bool undoable, bool revision)
{
    if (!mColumns)
        return;
    // A range without object formats holds no dual dialogue: its runs answer without the visit.
    const SVGenericRange<int> target = GetRange(range);
    if (!HasObjectFormatIn(target))
        return;
    // The offsets are collected first and the columns changed afterwards, so no visit of the
    // embedded objects is under way while the refit writes records back. The loop below relies on
    // these offsets, so a refit must not change the length of the outer text.
    std::vector<int> duals;
    VisitEmbeddedRefs(0, target, [&duals](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() == kEmbeddedDualDialogue)
            duals.push_back(offset);
    });
    for (const int offset : duals) {
        // A column may be null; the remaining ones still get the font.
        for (SVGalleyText* column : mColumns(*this, offset)) {
            if (column)
                column->SetFontDesc(desc, SVRangeSpec(0, column->GetTextSize()), undoable, revision);
        }
        // The dual-dialogue object measures itself again, writes its record back and sets its
        // bounds.
        if (const DualDialogueRefit& refit = DualDialogueRefitSlot())
            refit(*this, offset);
    }
}

void SVSPText::UpdateEmbedBounds(SVEmbeddedRef& object, int offset)
{
    // The object is measured before the mutex is taken, so the lock covers only the engine call
    // and its arguments. The bounds start at 0,0 and carry nothing but the width and height.
    const SVGenericDimension<int> size = object.GetSize(nullptr);
    const rectangle bounds = RectToGalleyRect(SVGenericRect<int>(0, 0, size.width, size.height));
    std::scoped_lock lock(GetMutex());
    gal_set_embed_bounds(GetGalleyRef(), object.GetRecord(), offset, &bounds, nullptr, 0);
}

// ---- colours ----

SVColor SVSPText::ThemeColor(const std::string& role) const
{
    // The holder answers for this particular text; without one the static theme answers, which is
    // the same for all texts.
    const SVThemes::Holder& themes = SVThemes::GetInstance();
    return themes ? themes->GetColor(this, role) : SVThemes::SVTheme::GetColor(role);
}

SVColor SVSPText::DayModeColor(const std::string& role) const
{
    // With a holder this asks for the text's default theme, not the current one, so the Default
    // getters do not follow a change of the current theme.
    const SVThemes::Holder& themes = SVThemes::GetInstance();
    return themes ? themes->GetDefaultThemeColor(this, role) : SVThemes::SVTheme().GetColor(role);
}

SVColor SVSPText::GetBackgroundColor() const
{
    return ThemeColor(sv::themes::kPageColor);
}

SVColor SVSPText::GetDefaultBackgroundColor() const
{
    return DayModeColor(sv::themes::kPageColor);
}

SVColor SVSPText::GetForegroundColor() const
{
    return ThemeColor(sv::themes::kTextColor);
}

SVColor SVSPText::GetDefaultForegroundColor() const
{
    return DayModeColor(sv::themes::kTextColor);
}

SVColor SVSPText::GetTextColor() const
{
    return GetForegroundColor();
}

SVColor SVSPText::GetDefaultTextColor() const
{
    return GetDefaultForegroundColor();
}

SVColor SVSPText::GetThemeBackgroundColor() const
{
    return ThemeColor(sv::themes::kBackgroundColor);
}

SVColor SVSPText::GetBorderStrokeColor() const
{
    return ThemeColor(sv::themes::kBorderStrokeColor);
}

int SVSPText::GetPageRevisionID(int pageIndex) const
{
    // A negative level means that no revision was found on the page; it is passed on as -1 and not
    // looked up in the manager.
    const int level = GetRevisionLevelInRange(GetRange(SVPageRangeSpec(pageIndex)));
    return level < 0 ? -1 : mRevisionMgr->GetRevisionID(level);
}

// Gives the page colour of the revision set found on the page. The colour passed in comes back
// unchanged when page colours are switched off, when the page has no id above 0, or when no set
// has that id.
SVColor SVSPText::PageColorOfRevision(int pageIndex, SVColor color) const
{
    if (!mRevisionMgr->GetShowPageColor())
        return color;
    const int id = GetPageRevisionID(pageIndex);
    if (id <= 0)
        return color;
    const SVRevisionObject* set = mRevisionMgr->FindRevisionByID(id);
    return set ? set->GetPageColor() : color;
}

SVColor SVSPText::GetRevisionPageColor(int pageIndex) const
{
    return PageColorOfRevision(pageIndex, GetBackgroundColor());
}

SVColor SVSPText::GetRevisionModePageColor(int pageIndex) const
{
    // In revision mode the starting colour is full white, 65535 in each channel, and not the
    // theme's page colour. A page without a revision colour is then white even under a dark theme.
    const SVColor start = mRevisionMgr->GetRevisionMode() ? SVColor(65535, 65535, 65535) : GetBackgroundColor();
    return PageColorOfRevision(pageIndex, start);
}

SVColor SVSPText::GetUnrevisedPageColor(int) const
{
    // The page index plays no part. While revision page colours are shown the answer is white;
    // otherwise it is the theme's background, the colour of the desk around the pages, and not its
    // page colour.
    return mRevisionMgr->GetShowPageColor() ? SVColor(65535, 65535, 65535) : GetThemeBackgroundColor();
}

// The page drawing of the multi-page text asks through these.
SVColor SVSPText::GetDeskColor() const
{
    return GetThemeBackgroundColor();
}

SVColor SVSPText::GetPageBorderColor() const
{
    return GetBorderStrokeColor();
}

SVColor SVSPText::GetPageBandColor(int pageIndex) const
{
    // On screen an unrevised page keeps the theme's page colour.
    return GetRevisionPageColor(pageIndex);
}

SVColor SVSPText::GetPageBandFallbackColor(int pageIndex) const
{
    return GetUnrevisedPageColor(pageIndex);
}

SVColor SVSPText::GetPrintPageColor(int pageIndex) const
{
    // Printing differs from the screen band in revision mode only: pages without a revision colour
    // start from white there.
    return GetRevisionModePageColor(pageIndex);
}

bool SVSPText::HasRevisionPageColors() const
{
    return mRevisionMgr->GetShowPageColor();
}
