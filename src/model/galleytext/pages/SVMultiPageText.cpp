/*
 * Keeps a text's page model (paper, margins, view mode, labels, colours) in step with the engine
 * document that lays the text out. A paper change finds the text that owns the paper, stores it,
 * derives the page area from it, then paginates and sets that area on the engine. In speed view a
 * linked copy carries the pages, so the margin, paper and pagination methods look for that copy
 * before using this text's own state. The order of steps therefore matters: the link, the view
 * mode and the paper each change what the later calls read or write.
 */
#include "model/galleytext/pages/SVMultiPageText.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVMeasurement.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/memory/gal_frame.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/pages/SVGalleyTextPaginated.h"
#include "model/galleytext/pages/SVMultiPageHooks.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/GalleyTextViewGeometry.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "model/pagination/headers/SVWatermarkSettings.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Document-information flags of pagination: the page area repeats downward, and the last page
// keeps its full size; 0x40 is cleared whenever pagination is set.
constexpr std::int64_t kRepeatDown = 0x1;
constexpr std::int64_t kLastPageFull = 0x4;
constexpr std::int64_t kPaginatedBits = kRepeatDown | kLastPageFull;
constexpr std::int64_t kClearedWithPagination = 0x40;

constexpr const char* kCheckMaxScroll = "Check to see if max scroll changed";
constexpr const char* kAccessibilityRunning = "Accessibility:Is Running";
constexpr const char* kAccessibilityOtherViews = "Accessibility:Other Script Views";

// The largest page side a document may ask for: 200 inches, beyond every real paper.
constexpr double kLargestPagePoints = 200.0 * 72.0;

constexpr int kDeskGrey = 0xECEC;
constexpr int kBorderGrey = 0xC6C6;

// The decimal digits of the number, never grouped: a label must read back as its number ("1.234"
// would read back as 1).
void FormatPageNumber(std::string& out, const int& number)
{
    out = std::to_string(number);
}

int ParsePageNumber(const std::string& label)
{
    return sv::ParseInt(label);
}

// Points rounded to two decimals, as hundredths.
long long Hundredths(double points)
{
    // Makes sizes that differ only by rounding compare equal: 595.276 and 595.28 points both give
    // 59528.
    return std::llround(points * 100.0);
}

} // namespace

// ---- construction ----

SVMultiPageText::SVMultiPageText(void* owner, std::int64_t ownerData, const SVPaper* paper,
                                 SVHeaderMgr::Defaults bands)
    : SVGalleyText(owner, ownerData, nullptr, true, true),
      mPageData(bands),
      mPageLabelFormatter(FormatPageNumber),
      mPageLabelParser(ParsePageNumber),
      mPaper(SVPaper::GetTable().front()),
      mStoredBackgroundColor(SVGalleyText::GetBackgroundColor()),
      mStoredTextColor(SVGalleyText::GetTextColor())
{
    // A text nothing shows (a script without document's) is paginated without drawing its empty
    // page: its lines wait for what asks for them.
    if (bands == SVHeaderMgr::Defaults::kOnDemand)
        SetOwnPaginationBits(true, gal_draw_none);
    else
        SetPaginated(true);
    InstallMultiPageHooks(GetGalleyRef());
    // Replaces the table's first row, which only initialised the member. The paper is assigned
    // without ApplyPageSize, so the engine's page area does not follow it until a page size is
    // applied.
    mPaper = paper ? *paper : SVPaper::GetDefault();
    // The watermark methods use this pointer without a null check, so it must exist before the
    // constructor ends.
    mWatermark = std::make_unique<SVWatermarkSettings>();
}

// Defined here and not in the header because the header only declares SVWatermarkSettings, and the
// unique_ptr needs the complete type to delete it.
SVMultiPageText::~SVMultiPageText() = default;

int SVMultiPageText::GetStandardPageGap()
{
    // Computed on the first call and kept: 0.2 inch is 14.4 points, rounded to 14.
    static const int gap = SVMeasurement::GetRoundedPoints(0.2);
    return gap;
}

// ---- the linked text ----

namespace {

// The linked text as the kind a chain rule expects, held for the call; null for another kind.
template <class Kind>
std::shared_ptr<Kind> LinkedAs(const SVGalleyText& text)
{
    return std::dynamic_pointer_cast<Kind>(text.GetLinkedText());
}

} // namespace

SVMultiPageText& SVMultiPageText::PaperOwner()
{
    // The reference outlives the local shared pointer, so it is valid only while the link keeps
    // the copy alive. Callers must not hold it across a release of the linked text.
    if (auto copy = LinkedAs<SVGalleyTextPaginated>(*this))
        return *copy;
    return *this;
}

// ---- margins, header and footer ----

int SVMultiPageText::GetTopMargin() const
{
    // The link is tested before the view mode. The other way round, speed view would report 0
    // although the copy has real margins.
    if (const auto linked = LinkedAs<SVMultiPageText>(*this))
        return linked->GetTopMargin();
    return IsSpeedView() ? 0 : mPageData.GetTopMargin();
}

int SVMultiPageText::GetBottomMargin() const
{
    if (const auto linked = LinkedAs<SVMultiPageText>(*this))
        return linked->GetBottomMargin();
    return IsSpeedView() ? 0 : mPageData.GetBottomMargin();
}

int SVMultiPageText::GetHeaderMargin() const
{
    if (const auto linked = LinkedAs<SVMultiPageText>(*this))
        return linked->GetHeaderMargin();
    return IsSpeedView() ? 0 : mPageData.GetHeaderMargin();
}

int SVMultiPageText::GetFooterMargin() const
{
    if (const auto linked = LinkedAs<SVMultiPageText>(*this))
        return linked->GetFooterMargin();
    return IsSpeedView() ? 0 : mPageData.GetFooterMargin();
}

void SVMultiPageText::SetTopMargin(int points)
{
    // There is no return after forwarding, unlike in the paper setters: the value is stored here
    // as well, so it still holds once the copy is released and the getters read this text again.
    if (const auto linked = LinkedAs<SVMultiPageText>(*this))
        linked->SetTopMargin(points);
    mPageData.SetTopMargin(points);
}

void SVMultiPageText::SetBottomMargin(int points)
{
    if (const auto linked = LinkedAs<SVMultiPageText>(*this))
        linked->SetBottomMargin(points);
    mPageData.SetBottomMargin(points);
}

void SVMultiPageText::SetHeaderMargin(int points)
{
    if (const auto linked = LinkedAs<SVMultiPageText>(*this))
        linked->SetHeaderMargin(points);
    mPageData.SetHeaderMargin(points);
}

void SVMultiPageText::SetFooterMargin(int points)
{
    if (const auto linked = LinkedAs<SVMultiPageText>(*this))
        linked->SetFooterMargin(points);
    mPageData.SetFooterMargin(points);
}

bool SVMultiPageText::IsHeaderShown() const
{
    return !IsSpeedView() && GetHeaderMgr().IsHeaderVisible();
}

bool SVMultiPageText::IsFooterShown() const
{
    return !IsSpeedView() && GetHeaderMgr().IsFooterVisible();
}

std::pair<int, int> SVMultiPageText::GetHeaderFooterHeights() const
{
    if (IsSpeedView())
        return {0, 0};
    // The manager caches the heights per page area: asking is a read of the page model.
    SVHeaderMgr& manager = const_cast<SVMultiPageText*>(this)->GetHeaderMgr();
    const SVGenericRect<int> area = GetPageRect();
    const int header = manager.IsHeaderVisible() ? manager.GetHeaderHeight(area) : 0;
    const int footer = manager.IsFooterVisible() ? manager.GetFooterHeight(area) : 0;
    return {header, footer};
}

SVGenericRect<int> SVMultiPageText::GetHeaderRect() const
{
    const SVGenericRect<int> area = GetPageRect();
    // The header hangs from the top of the page by its margin: with the page at y 0, a margin of
    // 36 and a height of 12, it covers 36 to 48.
    return {area.x, area.y + GetHeaderMargin(), area.width, GetHeaderFooterHeights().first};
}

SVGenericRect<int> SVMultiPageText::GetFooterRect() const
{
    const SVGenericRect<int> area = GetPageRect();
    const int footer = GetHeaderFooterHeights().second;
    // Measured up from the page's bottom edge: a page of height 792 at y 0, with a footer of 12
    // and a margin of 36, puts the footer at 744, ending at 756.
    return {area.x, area.y + area.height - footer - GetFooterMargin(), area.width, footer};
}

int SVMultiPageText::GetTopMarginExtent() const
{
    // A tall header pushes the text down, a short one leaves the margin in charge. With a top
    // margin of 72 and a header margin of 36, a header of 12 gives max(72, 48) = 72 and one of 50
    // gives max(72, 86) = 86.
    return std::max(GetTopMargin(), GetHeaderMargin() + GetHeaderFooterHeights().first);
}

int SVMultiPageText::GetBottomMarginExtent() const
{
    return std::max(GetBottomMargin(), GetFooterMargin() + GetHeaderFooterHeights().second);
}

// ---- paper and page size ----

void SVMultiPageText::TakePaper(const SVPaper& paper)
{
    // The paper must be stored first, because ComputePageRect reads it. In speed view that method
    // answers the present page area, so the new paper is kept but does not resize the page.
    mPaper = paper;
    ApplyPageSize(ComputePageRect());
}

void SVMultiPageText::SetPaperSize(double widthInches, double heightInches)
{
    SVMultiPageText& owner = PaperOwner();
    if (&owner != this) {
        owner.SetPaperSize(widthInches, heightInches);
        // Kept here too, so that leaving speed view lays the pages out in the paper chosen in it.
        mPaper = owner.mPaper;
        return;
    }
    // The sizes are compared as exact doubles, so a width that went through other units can miss
    // its row and end at the default paper; SetPageSize is the tolerant way in. The loop does not
    // stop at a hit: of several equal rows the last one wins.
    const SVPaper* match = nullptr;
    for (const SVPaper& row : SVPaper::GetTable())
        if (row.width == widthInches && row.height == heightInches)
            match = &row;
    TakePaper(match ? *match : SVPaper::GetDefault());
}

void SVMultiPageText::SetPaperName(const std::string& name)
{
    SVMultiPageText& owner = PaperOwner();
    if (&owner != this) {
        owner.SetPaperName(name);
        mPaper = owner.mPaper;
        return;
    }
    // The name must match exactly, including case, and an unknown name is not an error.
    const SVPaper* match = nullptr;
    for (const SVPaper& row : SVPaper::GetTable())
        if (row.name == name)
            match = &row;
    TakePaper(match ? *match : SVPaper::GetDefault());
}

void SVMultiPageText::SetPageSize(double widthPoints, double heightPoints)
{
    // Runs before the owner is looked up, so a rejected size leaves this text and its copy
    // unchanged. The finite test turns away NaN and infinity.
    const auto usable = [](double points) {
        return std::isfinite(points) && points > 0.0 && points <= kLargestPagePoints;
    };
    if (!usable(widthPoints) || !usable(heightPoints))
        throw std::invalid_argument("A page size must be a positive number of points up to 14400 (200 inches).");
    SVMultiPageText& owner = PaperOwner();
    if (&owner != this) {
        owner.SetPageSize(widthPoints, heightPoints);
        mPaper = owner.mPaper;
        return;
    }
    // Starts as a nameless custom paper and is overwritten whole by a matching row, which brings
    // the row's name and exact inches. For 612 by 792 points, a row of 8.5 by 11 inches matches,
    // as both sides give 61200 and 79200.
    SVPaper paper{std::string(), widthPoints / 72.0, heightPoints / 72.0};
    for (const SVPaper& row : SVPaper::GetTable())
        if (Hundredths(row.width * 72.0) == Hundredths(widthPoints) &&
            Hundredths(row.height * 72.0) == Hundredths(heightPoints))
            paper = row;
    TakePaper(paper);
}

std::string SVMultiPageText::GetPaperName() const
{
    return mPaper.name;
}

float SVMultiPageText::GetPageWidth() const
{
    return static_cast<float>(mPaper.width);
}

float SVMultiPageText::GetPageHeight() const
{
    return static_cast<float>(mPaper.height);
}

SVGenericRect<int> SVMultiPageText::GetRootPageRect() const
{
    // Takes a linked text of whatever kind, without the cast to a multi-page text that the margin
    // getters make.
    if (const auto linked = GetLinkedText())
        return linked->GetPageRect();
    return GetPageRect();
}

int SVMultiPageText::GetUsablePageHeight() const
{
    return GetRootPageRect().height - GetTopMargin() - GetBottomMargin();
}

SVGenericRect<int> SVMultiPageText::ComputePageRect() const
{
    if (IsSpeedView())
        return GetPageRect();
    // The size comes from the paper in whole points, 8.5 by 11 inches becoming 612 by 792, and the
    // position from the remembered origin, so a new paper does not move the page.
    const SVGenericPoint<int> size = SVMeasurement::GetRoundedPointPair(mPaper.width, mPaper.height);
    return {mPageOrigin.x, mPageOrigin.y, size.x, size.y};
}

void SVMultiPageText::ApplyPageSize(const SVGenericRect<int>& rect)
{
    SVPrintAreaInfo().SetPaperRect(rect);
    // Pagination is on before the area is set, and PageSizeChanged comes last so that an override
    // sees the final area and the re-centred page.
    SetPaginated(true);
    SetPageRect(rect);
    RecentrePage();
    PageSizeChanged();
}

void SVMultiPageText::PageSizeChanged() {}

SVGenericRect<int> SVMultiPageText::RememberPageOrigin()
{
    const SVGenericRect<int> area = GetPageRect();
    // ComputePageRect and SwitchToPageLayout place the paper at this origin. It starts as 0, 0, so
    // an engine area that lies elsewhere must be remembered before they rebuild it.
    mPageOrigin = {area.x, area.y};
    return area;
}

// ---- pagination ----

bool SVMultiPageText::IsPaginated() const
{
    if (const auto copy = LinkedAs<SVGalleyTextPaginated>(*this))
        return copy->IsPaginated();
    std::scoped_lock lock(GetMutex());
    // The flag word alone: the page-inset hook asks for every line the engine places.
    const gal_locked<galley_rec> rec(GetGalleyRef());
    // Both bits have to be set: a word with 0x1 alone is not paginated, one with 0x5 is.
    return (rec->doc_info.info_flags & kPaginatedBits) == kPaginatedBits;
}

void SVMultiPageText::SetOwnPaginationBits(bool on)
{
    SetOwnPaginationBits(on, GalleyTextView::DrawMode(*this));
}

void SVMultiPageText::SetOwnPaginationBits(bool on, std::int16_t mode)
{
    {
        // The lock spans reading, changing and writing the information, so no other holder of the
        // mutex can alter it in between. The enclosing block releases it before the notification
        // is posted, so this function does not hold it while observers run.
        std::scoped_lock lock(GetMutex());
        const memory_ref doc = GetGalleyRef();
        gal_doc_info info{};
        gal_get_doc_info(doc, &info);
        if (on)
            info.info_flags |= kPaginatedBits;
        else
            info.info_flags &= ~kPaginatedBits;
        // Happens for on and off alike. Switching on with flags 0x42 gives 0x47 after the bits are
        // added, then 0x07 here; the unrelated 0x2 survives because the whole word was read first.
        info.info_flags &= ~kClearedWithPagination;
        // Must stay alive across the engine call below, which may draw; in the mode that draws
        // nothing the scope gets no document.
        const GalleyPortScope scope(mode != gal_draw_none ? doc : nullptr);
        gal_set_doc_info(doc, &info, true, mode);
    }
    PostNotification(kCheckMaxScroll);
}

void SVMultiPageText::SetPaginated(bool on)
{
    if (const auto copy = LinkedAs<SVGalleyTextPaginated>(*this)) {
        copy->SetPaginated(on);
        copy->SetPageRect(ComputePageRect());
        // Cleared even when pagination was asked for. The request still reads back correctly,
        // since IsPaginated asks the copy while it is linked.
        SetOwnPaginationBits(false);
        return;
    }
    SetOwnPaginationBits(on);
}

// ---- view modes ----

bool SVMultiPageText::IsPageView() const
{
    return mPageData.GetViewMode() == SVMultiPageData::kPageView;
}

bool SVMultiPageText::IsSpeedView() const
{
    return mPageData.GetViewMode() == SVMultiPageData::kSpeedView;
}

bool SVMultiPageText::IsNormalView() const
{
    return mPageData.GetViewMode() == SVMultiPageData::kNormalView;
}

bool SVMultiPageText::StaysInSpeedView() const
{
    // Both start as false, so a preference that the read leaves untouched counts as off. Only
    // running without other views answers true; with both set the answer is false.
    bool running = false;
    bool otherViews = false;
    const SVPreferences preferences;
    preferences.GetBool(kAccessibilityRunning, running);
    preferences.GetBool(kAccessibilityOtherViews, otherViews);
    return running && !otherViews;
}

void SVMultiPageText::SwitchToPageLayout(std::int32_t mode)
{
    if (StaysInSpeedView()) {
        SetSpeedView();
        return;
    }
    // The copy goes first, since SetPaginated would otherwise set the bits on it and clear them
    // here. The mode is changed before the page size is applied, so that code reached from there
    // no longer sees speed view.
    ReleaseLinkedText();
    mPageData.SetViewMode(mode);
    const SVGenericPoint<int> size = SVMeasurement::GetRoundedPointPair(mPaper.width, mPaper.height);
    ApplyPageSize({mPageOrigin.x, mPageOrigin.y, size.x, size.y});
    // ApplyPageSize paginates early and then calls RecentrePage and the overridable
    // PageSizeChanged; setting it again makes the switch end paginated whatever those did.
    SetPaginated(true);
}

void SVMultiPageText::SetPageView()
{
    SwitchToPageLayout(SVMultiPageData::kPageView);
}

void SVMultiPageText::SetNormalView()
{
    SwitchToPageLayout(SVMultiPageData::kNormalView);
}

void SVMultiPageText::SetSpeedView()
{
    // The copy is made and filled while the old view mode still holds: CreateLinkedText asks
    // ComputePageRect, which answers the paper's size only outside speed view. A text that is
    // already linked is kept as it is and is not filled again.
    if (!GetLinkedText()) {
        CreateLinkedText();
        SyncLinkedText();
    }
    mPageData.SetViewMode(SVMultiPageData::kSpeedView);
    // Comes after the linking so that it reaches the copy and also clears this text's own bits.
    SetPaginated(false);
}

void SVMultiPageText::CreateLinkedText()
{
    auto copy = std::make_shared<SVGalleyTextPaginated>(GetOwner(), GetOwnerData(), nullptr);
    // The copy lays the text out in this text's pages: same paper, margins and header and footer.
    copy->mPaper = mPaper;
    copy->mPageData.SetTopMargin(mPageData.GetTopMargin());
    copy->mPageData.SetBottomMargin(mPageData.GetBottomMargin());
    copy->mPageData.SetHeaderMargin(mPageData.GetHeaderMargin());
    copy->mPageData.SetFooterMargin(mPageData.GetFooterMargin());
    // The link is set and cleared at once, so the manager is not left with a raw pointer to a copy
    // that may be released later.
    GetHeaderMgr().SetLinkedManager(&copy->GetHeaderMgr());
    GetHeaderMgr().SetLinkedManager(nullptr);
    SetLinkedText(copy);
    copy->SetPageRect(ComputePageRect());
}

int SVMultiPageText::GetExtraSpaceBefore(int) const
{
    return 0;
}

int SVMultiPageText::GetDualDialogueSpaceBefore(const int&) const
{
    return 0;
}

// ---- page labels ----

int SVMultiPageText::GetStartingPage() const
{
    return GetHeaderMgr().GetStartingPage();
}

void SVMultiPageText::SetPageLabelFunctions(PageLabelFormatter formatter, PageLabelParser parser)
{
    // Both are tested before either is stored, so a refused call keeps the old pair. The two must
    // be inverses of each other, or PageLabelToIndex will not find the page that GetPageLabel
    // named.
    if (!formatter || !parser)
        throw std::invalid_argument("Page labels need both a formatter and a parser.");
    mPageLabelFormatter = std::move(formatter);
    mPageLabelParser = std::move(parser);
}

std::string SVMultiPageText::GetPageLabel(int pageIndex, int) const
{
    // Page indexes count from 0 and labels from 1: with a starting page of 4, index 0 is labelled
    // 5. The sum is made in 64 bits and clamped, so extreme values cannot overflow.
    const int number = GalleyTextView::ClampToInt(std::int64_t{pageIndex} + GetStartingPage() + 1);
    std::string label;
    mPageLabelFormatter(label, number);
    return label;
}

std::string SVMultiPageText::GetPageLabelAt(const SVPositionSpec& where, int flag) const
{
    return GetPageLabel(GetPageIndexAt(where, flag), flag);
}

int SVMultiPageText::PageLabelToIndex(const std::string& label) const
{
    // Undoes GetPageLabel: with a starting page of 4, label 5 gives index 0 and label 3 gives -2,
    // which callers must treat as no page.
    return GalleyTextView::ClampToInt(std::int64_t{mPageLabelParser(label)} - GetStartingPage() - 1);
}

// ---- watermark ----

std::string SVMultiPageText::GetWatermarkText() const
{
    return mWatermark->GetPlainText();
}

void SVMultiPageText::SetWatermarkText(const std::string& text, bool notify)
{
    mWatermark->SetPlainText(text);
    if (notify) {
        // The message lives on the stack and is passed by address, so a receiver must not keep the
        // pointer after the dispatch. The watermark already holds the new text by then.
        const SVWatermarkChangedMessage message(text);
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, nullptr));
    }
}

// ---- colours and themes ----

SVColor SVMultiPageText::GetDeskColor() const
{
    return SVColor(kDeskGrey, kDeskGrey, kDeskGrey);
}

SVColor SVMultiPageText::GetPageBorderColor() const
{
    return SVColor(kBorderGrey, kBorderGrey, kBorderGrey);
}

SVColor SVMultiPageText::GetPageBandColor(int) const
{
    // Names the base class to bypass overrides of GetBackgroundColor, so a derived text that
    // changes its background has to override the band colour too.
    return SVGalleyText::GetBackgroundColor();
}

SVColor SVMultiPageText::GetPageBandFallbackColor(int) const
{
    // Goes through the virtual call, so overriding the desk colour changes this one as well.
    return GetDeskColor();
}

SVColor SVMultiPageText::GetPrintPageColor(int) const
{
    return SVGalleyText::GetBackgroundColor();
}

bool SVMultiPageText::IsOutputColorMode() const
{
    return false;
}

bool SVMultiPageText::IsExportingPDF() const
{
    return false;
}

bool SVMultiPageText::IsPrinting() const
{
    return false;
}

bool SVMultiPageText::HasRevisionPageColors() const
{
    return false;
}

bool SVMultiPageText::ShouldPrintColoredText() const
{
    return false;
}

void SVMultiPageText::SetBackgroundColor(const SVColor& color)
{
    mStoredBackgroundColor = color;
    GetHeaderMgr().SetBackgroundColor(color);
    SVGalleyText::SetBackgroundColor(color);
}

void SVMultiPageText::SetTextColor(const SVColor& color)
{
    mStoredTextColor = color;
    SVGalleyText::SetTextColor(color);
    GetHeaderMgr().SetTextColor(color);
}

void SVMultiPageText::ApplyColors()
{
    // Both colours are read through the virtual getters before either is set, so setting the
    // background cannot affect the text colour that is applied. The setters below are named with
    // their class, which skips derived overrides.
    const SVColor background = GetBackgroundColor();
    const SVColor text = GetTextColor();
    SVMultiPageText::SetBackgroundColor(background);
    SVMultiPageText::SetTextColor(text);
}

std::string SVMultiPageText::SwitchTheme(const std::string& name)
{
    const auto& themes = SVThemes::GetInstance();
    if (!themes)
        throw std::logic_error("The colour themes are not set up.");
    // Copied before the switch. Passing the returned name to SwitchTheme again restores the
    // earlier theme.
    std::string previous = themes->GetCurrentThemeName();
    if (previous == name)
        return previous;
    themes->SetCurrentTheme(name);
    // Has to follow the change of theme, since overridden colour getters may answer from the
    // current theme.
    ApplyColors();
    return previous;
}

// ---- streaming ----

void SVMultiPageText::Write(SVOStream& stream) const
{
    SVGalleyText::Write(stream);
    // Read takes the parts in this same order, so a change here needs the same change there. The
    // paper, page origin, watermark and stored colours are not written by this method.
    stream.WriteObject(mPageData);
}

void SVMultiPageText::Read(SVIStream& stream)
{
    SVGalleyText::Read(stream);
    // No page size is applied afterwards, so the engine's page area does not follow from this step
    // alone.
    stream.ReadObject(mPageData);
}

// ---- scrolling ----

void SVMultiPageText::ScrollTowards(const SVGenericPoint<int>& point)
{
    const SVTextUpdateGuard guard(this, 0);
    const int scale = GetEngineScale();
    // The scale is a divisor below, so zero must not get past this point.
    if (scale <= 0)
        return;
    const int position = GetScrollPosition().y;
    const int direction = point.y < position ? -1000 : (point.y > position ? 1000 : 0);
    // The 1000 cancels a scale of 1000: a view 600 high then scrolls by 300, and at scale 2000 by
    // 150. The amount is negative for a point above the position and 0 for one level with it. The
    // product is made in 64 bits before it is clamped.
    const int amount = GalleyTextView::ClampToInt(std::int64_t{direction} * GetViewRect().height / scale / 2);
    // An amount, not a scroll command: through the scroller, which posts the new position.
    if (SVGalleyTextScroller* scroller = GetScroller()) {
        scroller->ScrollByAmount(0, amount);
        return;
    }
    // Without an attached scroller a temporary one does the same scroll.
    SVGalleyTextScroller(*this).ScrollByAmount(0, amount);
}

// ---- the linked copy's text ----

void SVMultiPageText::SyncLinkedText()
{
    const std::shared_ptr<SVGalleyText> linked = GetLinkedText();
    if (!linked)
        return;
    // The whole text goes through a scrap onto the whole linked text, with its formats.
    std::unique_ptr<SVGalleyScrapText> scrap;
    // A scrap left null means nothing was copied, and the linked text then stays as it was.
    // Otherwise its whole content is replaced, so repeated calls do not pile up text, and edits
    // made only in the linked text are lost.
    CopyRangeToScrap(scrap, sv::textinterface::range::DOCUMENT, 1);
    if (scrap)
        linked->ScrapPaste(*scrap, sv::textinterface::range::DOCUMENT, true, true);
}
