/*
 * Feeds a multi-page text with colours looked up in the theme holder and adapts its scale, key
 * handling and pasting. The colour setters first store into the theme, then hand the engine side
 * whatever the theme answers, while a theme notification reapplies the colours and refreshes the
 * display. A paste runs in two halves around the insertion: PrepareScrapPaste alters the scrap and
 * FinishScrapPaste repairs breaks and paragraph format from what the scrap recorded. Paragraph
 * changes go to the engine as a value and a mask, the mask selecting the fields to write.
 */
#include "model/galleytext/pages/SVRTText.h"

#include "core/graphics/SVScreenUnits.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/records/gal_engine.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/pages/SVParagraphDataMgr.h"
#include "model/galleytext/pages/SVTextParagraphRun.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/pagination/headers/SVHeaderMgr.h"

#include <cmath>
#include <cstring>
#include <list>
#include <mutex>
#include <stdexcept>

namespace {

constexpr char kRTThemeChanged[] = "Theme changed";
constexpr char kRTPrintColoredText[] = "Print Colored Text";
constexpr double kMinimumResolution = 96.0;

// Rounding keeps a scale stable when it is set and read back: at a resolution of 96, 1000 is
// stored as 1333 and reads as 999.75, which truncation would turn into 999.
int RoundScale(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

SVRTText::SVRTText(void* owner, std::int64_t ownerData, const SVPaper* paper)
    : SVMultiPageText(owner, ownerData, paper), mParagraphDataMgr(std::make_shared<ParagraphDataMgr>())
{
    std::list<std::string> types = GetTypeList();
    // Removing comes before the list is handed back, so SetTypeList receives it with the declined
    // type gone and the own type in front.
    types.remove(kDeclinedPasteboardType);
    types.push_front(kOwnPasteboardType);
    SetTypeList(types);
    mParagraphDataMgr->SetText(this);
    SVNotificationCenter::GetInstance().AddObserver(this, kRTThemeChanged);
}

SVRTText::~SVRTText()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, "");
    // A holder that keeps the runs must not reach this text through them.
    mParagraphDataMgr->SetText(nullptr);
}

double SVRTText::GetZoomResolution()
{
    return std::max(static_cast<double>(sv::ScreenResolution()), kMinimumResolution);
}

// ---- paragraph data ----

std::shared_ptr<SVAbstractParagraphDataMgr> SVRTText::GetParagraphDataMgr() const
{
    return mParagraphDataMgr;
}

// ---- scale ----

int SVRTText::GetScale() const
{
    return RoundScale(GetEngineScale() * 72.0 / GetZoomResolution());
}

void SVRTText::SetScale(int thousandths)
{
    const double resolution = GetZoomResolution();
    // The header scale does not depend on the requested zoom; at a resolution of 96 it is 1333 for
    // any argument.
    GetHeaderMgr().SetScale(RoundScale(1000.0 * resolution / 72.0));
    SetEngineScale(RoundScale(thousandths * resolution / 72.0));
}

// ---- colours ----

SVColor SVRTText::ThemeColor(const std::string& role) const
{
    const SVThemes::Holder& themes = SVThemes::GetInstance();
    return themes ? themes->GetColor(this, role) : SVThemes::SVTheme::GetColor(role);
}

SVColor SVRTText::DefaultThemeColor(const std::string& role) const
{
    const SVThemes::Holder& themes = SVThemes::GetInstance();
    return themes ? themes->GetDefaultThemeColor(this, role) : SVThemes::SVTheme::GetColor(role);
}

void SVRTText::StoreThemeColor(const std::string& role, const SVColor& color)
{
    // Throwing here leaves the theme untouched and also keeps the setters from reaching their base
    // call.
    if (!color.IsValid())
        throw std::invalid_argument("A rich text's colour must be a valid colour.");
    const SVThemes::Holder& themes = SVThemes::GetInstance();
    // No colour puts back the role's colour of the reference theme.
    SVColor stored = color;
    // The null text asks for the reference theme's colour; passing this text would ask for its own
    // theme's default instead.
    if (color == SVColor::NoColor())
        stored = themes ? themes->GetDefaultThemeColor(nullptr, role) : SVThemes::SVTheme().GetColor(role);
    if (themes)
        themes->SetThemeColor(this, sv::themes::kDayMode, role, stored);
    else
        SVThemes::SVTheme::SetColor(role, stored);
}

SVColor SVRTText::GetBackgroundColor() const
{
    return ThemeColor(sv::themes::kPageColor);
}

SVColor SVRTText::GetDefaultBackgroundColor() const
{
    return DefaultThemeColor(sv::themes::kPageColor);
}

void SVRTText::SetBackgroundColor(const SVColor& color)
{
    StoreThemeColor(sv::themes::kPageColor, color);
    // The theme is asked again instead of passing the argument on, because the colour was stored
    // for day mode only and another mode may supply the one to show.
    SVMultiPageText::SetBackgroundColor(GetBackgroundColor());
}

SVColor SVRTText::GetTextColor() const
{
    return ThemeColor(sv::themes::kTextColor);
}

SVColor SVRTText::GetDefaultTextColor() const
{
    return DefaultThemeColor(sv::themes::kTextColor);
}

void SVRTText::SetTextColor(const SVColor& color)
{
    StoreThemeColor(sv::themes::kTextColor, color);
    SVMultiPageText::SetTextColor(GetTextColor());
}

SVColor SVRTText::GetDeskColor() const
{
    return ThemeColor(sv::themes::kBackgroundColor);
}

SVColor SVRTText::GetPageBorderColor() const
{
    return ThemeColor(sv::themes::kBorderStrokeColor);
}

SVColor SVRTText::GetPageBandFallbackColor(int) const
{
    return ThemeColor(sv::themes::kBackgroundColor);
}

bool SVRTText::ShouldPrintColoredText() const
{
    bool colored = false;
    SVPreferences().GetBool(kRTPrintColoredText, colored);
    return colored;
}

bool SVRTText::SupportsHiddenText() const
{
    return false;
}

void SVRTText::Notify(const SVNotification& notification)
{
    if (notification.GetName() != kRTThemeChanged)
        return;
    // The colours must be applied before the refresh, or the display would be redrawn with the old
    // ones.
    ApplyColors();
    if (const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance()) {
        if (SVDisplayPane* display = displays->GetCurrentDisplay())
            display->Refresh();
    }
}

// ---- keys ----

void SVRTText::DidHandleKey(const SVKeyEvent& event)
{
    // The base handles the key first, so the checks below see the paragraphs as Enter left them.
    SVMultiPageText::DidHandleKey(event);
    if (event.GetKey().GetCode() != SVKey::kEnter)
        return;
    std::scoped_lock lock(GetMutex());
    const SVGenericRange<int> selection = GetRange(sv::textinterface::range::SELECTION);
    if (selection.start == kUnresolvedRangeStart)
        return;
    const int start = GetParagraphRange(selection.start).start;
    // The first paragraph has no predecessor to compare with, and start - 1 would be negative.
    if (start <= 0 || start == kUnresolvedRangeStart)
        return;
    const SVUUID here = GetParagraphDesc(SVRangeSpec(start)).GetIdentifier();
    // The position before the start belongs to the preceding paragraph: for a paragraph starting
    // at 10, the identifiers at 10 and 9 are compared.
    const SVUUID before = GetParagraphDesc(SVRangeSpec(start - 1)).GetIdentifier();
    if (here.is_nil() || here != before)
        return;
    par_info value;
    par_info mask;
    gal_fill_par_info(&value, 0);
    gal_fill_par_info(&mask, 0);
    // Only the identifier bytes are masked in, so the zeros in the rest of the value do not
    // overwrite the paragraph's other format.
    std::memset(mask.par_values8, 0xFF, sizeof(mask.par_values8));
    AssignUniqueParagraphID(value);
    const gal_select_pair pair{selection.start, selection.end};
    gal_set_par_info(GetGalleyRef(), &pair, &value, &mask, gal_draw_none);
}

// ---- pasting ----

int SVRTText::PrepareScrapPaste(SVGalleyScrapText& scrap, int& offset)
{
    const int insertion = SVMultiPageText::PrepareScrapPaste(scrap, offset);
    if (SVGalleyText* pasted = scrap.GetText()) {
        // This lock ends with the block, before this text's own mutex is taken, so the method
        // itself does not hold both at once.
        std::scoped_lock lock(pasted->GetMutex());
        par_info value;
        par_info mask;
        gal_fill_par_info(&value, 0);
        gal_fill_par_info(&mask, 0);
        // All bits set in the mask with a zero in the value resets the sheet of every paragraph in
        // the range to 0.
        mask.par_sheet_id = -1;
        const gal_select_pair whole{0, pasted->GetTextSize()};
        gal_set_par_info(pasted->GetGalleyRef(), &whole, &value, &mask, gal_draw_none);
    }
    std::scoped_lock lock(GetMutex());
    // A separate variable goes to the scrap, so the returned insertion point stays the one the
    // base gave.
    int position = insertion;
    int paragraphEnd = SVParagraphRangeSpec::ParagraphAt(this, insertion, 1).end;
    scrap.PrepareRichTextPaste(position, paragraphEnd);
    return insertion;
}

// The caller must hold the mutexes of both texts and pass a non-empty pasted text, since the last
// position is its size minus one.
void SVRTText::CopyLastParagraphFormat(SVGalleyText& pasted, const SVGenericRange<int>& range)
{
    par_info value;
    par_info valueMask;
    const int last = pasted.GetTextSize() - 1;
    const gal_select_pair lastParagraph{last, last};
    gal_get_par_info(pasted.GetGalleyRef(), &lastParagraph, 0, &value, &valueMask);

    par_info mask;
    // The value holds the whole format of the pasted paragraph; this mask limits the copy to
    // justification and three indents, leaving the target's sheet and identifier alone.
    gal_fill_par_info(&mask, 0);
    std::memset(&mask.justification, 0xFF, sizeof(mask.justification));
    std::memset(&mask.left_indent, 0xFF, sizeof(mask.left_indent));
    std::memset(&mask.right_indent, 0xFF, sizeof(mask.right_indent));
    std::memset(&mask.first_indent, 0xFF, sizeof(mask.first_indent));
    const bool draw = ShouldLock(true);
    const GalleyPortScope port(GetGalleyRef());
    const gal_select_pair target{range.start, range.end};
    gal_set_par_info(GetGalleyRef(), &target, &value, &mask, draw ? gal_draw_choose : gal_draw_none);
}

void SVRTText::FinishScrapPaste(SVGalleyScrapText& scrap, int& offset, bool)
{
    SVGalleyText* pasted = scrap.GetText();
    if (!pasted)
        return;
    // Taking both mutexes in one scoped_lock avoids a deadlock with a thread that locks them in
    // the opposite order.
    std::scoped_lock lock(GetMutex(), pasted->GetMutex());
    const int length = pasted->GetTextSize();
    // An offset and length that do not fit in this text cannot describe the pasted range, so
    // nothing is changed.
    if (length == 0 || offset < 0 || offset + length > GetTextSize())
        return;
    const int end = offset + length;
    if (!scrap.GetTrailingBreakRemoved()) {
        if (scrap.EndsAtParagraphEnd() && end < GetTextSize()) {
            const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, end, 1);
            // Only an empty paragraph directly after the paste takes the format; one with text of
            // its own keeps its format.
            if (paragraph.start == end && paragraph.end <= end)
                CopyLastParagraphFormat(*pasted, {end, end});
        }
        return;
    }
    // At a paragraph's end the existing break already closes the pasted text, and at the end of
    // the text nothing follows to be separated.
    if (scrap.GetPasteAtParagraphEnd() || end >= GetTextSize())
        return;
    // The break must go in before the format is copied, otherwise the text after the paste would
    // take the format too. With offset 10 and length 5 it lands at 15, the following text moves to
    // 16, and position 15 then lies in the pasted paragraph.
    SetText("\r", SVRangeSpec(end, end), false, false);
    CopyLastParagraphFormat(*pasted, {end, end});
}
