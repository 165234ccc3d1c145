/*
 * Holds the running header and footer of a paginated text, measures them, copies them for drawing
 * and passes changes on to a linked manager. The texts do not exist until FillPendingDefaults
 * makes them, so code that reads or changes them calls it first, while display attributes set
 * earlier wait in optionals. Linked changes run under a VisitScope: the far manager changes first,
 * then this one. Heights are cached with their page area, and -1 asks for a new measurement.
 * Drawing takes a copy from DrawingCopy and then gives it to FillDrawingFields; inside an
 * SVBandCopyScope both work on a kept copy.
 */
#include "model/pagination/headers/SVHeaderMgr.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVMeasurement.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "galley/records/gal_engine.h"

#include <utility>

// The pending flag starts true for both modes, since FillPendingDefaults returns without making
// the texts when it is clear.
SVHeaderMgr::SVHeaderMgr(Defaults defaults) : mDefaultsPending(true) {
    if (defaults == Defaults::kAtOnce)
        FillPendingDefaults();
}

SVHeaderMgr::~SVHeaderMgr() = default;

namespace {
// The display text of the default header's page-number field.
constexpr char kPageNumberLabel[] = "Page #";
} // namespace

// ---- defaults ----

void SVHeaderMgr::FillDefault(SVGalleyText& text, const std::string& string, bool pageNumber) {
    text.SetPageRect(SVPrintAreaInfo().GetPaperRect());
    std::string fontName = SVFontSpec::GetDefaultFontName();
    if (fontName.empty())
        fontName = SVFontSpec::kScriptFontName;
    const SVFontSpec font(fontName, kDefaultFontSize, 0, SVColor::Black(), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, "");
    text.SetFontDesc(SVFontDesc(font), SVSelectionRangeSpec(), false);
    if (pageNumber) {
        text.InsertEmbeddedRefAtSelection(SVEmbeddedHeaderObject(kPageNumberLabel, SVEmbeddedHeaderObject::kPageNumber));
        // The string follows the field.
        text.SetSelection(SVRangeSpec(text.GetTextSize()), false);
    }
    text.InsertText(string, SVSelectionRangeSpec(), false, false);
    // The paragraph settings below apply to the selection, so it goes back to the start of the
    // text first.
    text.SetSelection(SVRangeSpec(0), false);
    text.SetParagraphDesc(SVParagraphDesc::OnlyIndents(0, SVMeasurement::GetRoundedPoints(kDefaultLeftIndentInches),
                                                       SVMeasurement::GetRoundedPoints(kDefaultRightIndentInches)),
                          SVSelectionRangeSpec());
    text.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(kDefaultAlignment), SVSelectionRangeSpec());
}

void SVHeaderMgr::FillPendingDefaults() const {
    if (!mDefaultsPending)
        return;
    auto& self = const_cast<SVHeaderMgr&>(*this);
    self.mTexts = std::make_unique<Texts>();
    // Cleared before the attributes are replayed: with the flag still set, SetScale and the colour
    // setters would only store the values as pending again and the texts would never get them.
    self.mDefaultsPending = false;
    // This class's own defaults, as its constructor would have filled them, then the display
    // attributes given since, as they would have been set on the filled texts.
    FillDefault(self.mTexts->header, ".", true);
    FillDefault(self.mTexts->footer, " ", false);
    if (const std::optional<std::int32_t> scale = std::exchange(self.mPendingScale, std::nullopt))
        self.SetScale(*scale);
    if (const std::optional<SVColor> color = std::exchange(self.mPendingTextColor, std::nullopt))
        self.SetTextColor(*color);
    if (const std::optional<SVColor> color = std::exchange(self.mPendingBackgroundColor, std::nullopt))
        self.SetBackgroundColor(*color);
}

void SVHeaderMgr::SetDefaultHeader() {
    FillPendingDefaults();
    FillDefault(mTexts->header, ".", true);
}

void SVHeaderMgr::SetDefaultFooter() {
    FillPendingDefaults();
    FillDefault(mTexts->footer, " ", false);
}

// ---- texts ----

std::unique_ptr<SVGalleyText> SVHeaderMgr::NewTextCopy(const SVGalleyText& source,
                                                       const SVGenericRect<int>& pageArea) {
    auto copy = std::make_unique<SVGalleyText>();
    copy->CopyFrom(source);
    copy->SetPageRect(pageArea);
    return copy;
}

std::unique_ptr<SVGalleyText> SVHeaderMgr::NewHeaderText(const SVGenericRect<int>& pageArea) const {
    FillPendingDefaults();
    return NewTextCopy(mTexts->header, pageArea);
}

std::unique_ptr<SVGalleyText> SVHeaderMgr::NewFooterText(const SVGenericRect<int>& pageArea) const {
    FillPendingDefaults();
    return NewTextCopy(mTexts->footer, pageArea);
}

SVBandCopyScope::SVBandCopyScope(SVHeaderMgr& manager) : mManager(manager) { ++mManager.mBandCopyScopes; }

SVBandCopyScope::~SVBandCopyScope() {
    // Only the end of the outermost scope drops the kept copies. They are shared pointers, so a
    // caller that still holds one keeps its text alive.
    if (--mManager.mBandCopyScopes == 0) {
        mManager.mKeptHeader = {};
        mManager.mKeptFooter = {};
    }
}

std::shared_ptr<SVGalleyText> SVHeaderMgr::DrawingCopy(bool header, const SVGenericRect<int>& pageArea) {
    FillPendingDefaults();
    const SVGalleyText& source = header ? mTexts->header : mTexts->footer;
    // Outside a scope nothing is remembered, so two calls give two separate copies.
    if (mBandCopyScopes == 0)
        return NewTextCopy(source, pageArea);
    KeptCopy& kept = header ? mKeptHeader : mKeptFooter;
    const memory_ref doc = source.GetGalleyRef();
    const std::uint64_t revision = doc ? gal_get_revision(doc) : 0;
    // A kept copy is reused only while the source record, its revision and the page area all
    // match. A text without a record counts as revision 0.
    if (!kept.text || kept.source != doc || kept.revision != revision || kept.area != pageArea) {
        kept.text = NewTextCopy(source, pageArea);
        kept.source = doc;
        kept.revision = revision;
        kept.area = pageArea;
        // The remembered fields hold offsets and texts of the replaced copy. The new copy has
        // field objects again, so its fields must be found afresh.
        kept.fields.reset();
    }
    return kept.text;
}

void SVHeaderMgr::FillDrawingFields(bool header, SVGalleyText& copy, const SVBandFields::FieldText& textOf) {
    KeptCopy& kept = header ? mKeptHeader : mKeptFooter;
    // The copy is recognised by address. One made outside a scope, or passed with the wrong header
    // flag, does not match and takes the path below.
    if (mBandCopyScopes > 0 && kept.text.get() == &copy) {
        if (!kept.fields)
            kept.fields = std::make_unique<SVBandFields>(copy);
        kept.fields->Fill(copy, textOf);
        return;
    }
    // This SVBandFields is thrown away after the fill. It finds fields only while they are still
    // objects, so such a copy can be filled just once.
    SVBandFields(copy).Fill(copy, textOf);
}

// The caller must hold a VisitScope on its own flag first, as that is what ends a cycle. With A
// linked to B and B to A, a change on A marks A and goes to B; B finds A marked and changes only
// itself, and then A changes. A manager linked to itself stops the same way.
template <class Operation>
void SVHeaderMgr::OnLinked(Operation&& operation) {
    if (mLinkedManager && !mLinkedManager->mVisiting)
        operation(*mLinkedManager);
}

namespace {
// Marks the manager as being changed while it lives.
class VisitScope {
public:
    // The previous value is kept and put back, so a scope opened inside another on the same flag
    // does not clear it early.
    explicit VisitScope(bool& flag) : mFlag(flag), mPrevious(std::exchange(flag, true)) {}
    ~VisitScope() { mFlag = mPrevious; }
    VisitScope(const VisitScope&) = delete;
    VisitScope& operator=(const VisitScope&) = delete;

private:
    bool& mFlag;
    bool mPrevious;
};
} // namespace

void SVHeaderMgr::SetHeaderText(const SVGalleyText& edited) {
    FillPendingDefaults();
    const VisitScope visiting(mVisiting);
    OnLinked([&](SVHeaderMgr& linked) { linked.SetHeaderText(edited); });
    // The edited text may be this manager's own header, changed in place through GetHeaderTextRef.
    // Then there is nothing to copy here, but the linked manager still gets the text and the
    // cached height is still dropped.
    if (&edited != &mTexts->header)
        mTexts->header.CopyFrom(edited);
    mHeaderHeight = -1;
}

void SVHeaderMgr::SetFooterText(const SVGalleyText& edited) {
    FillPendingDefaults();
    const VisitScope visiting(mVisiting);
    OnLinked([&](SVHeaderMgr& linked) { linked.SetFooterText(edited); });
    if (&edited != &mTexts->footer)
        mTexts->footer.CopyFrom(edited);
    mFooterHeight = -1;
}

SVGalleyText& SVHeaderMgr::GetHeaderTextCopy() {
    FillPendingDefaults();
    mTexts->scratch.CopyFrom(mTexts->header);
    return mTexts->scratch;
}

// Uses the same scratch text as GetHeaderTextCopy, so a reference still held from there shows the
// footer after this call.
SVGalleyText& SVHeaderMgr::GetFooterTextCopy() {
    FillPendingDefaults();
    mTexts->scratch.CopyFrom(mTexts->footer);
    return mTexts->scratch;
}

// ---- settings ----

void SVHeaderMgr::SetHeaderVisible(bool visible) {
    const VisitScope visiting(mVisiting);
    OnLinked([&](SVHeaderMgr& linked) { linked.SetHeaderVisible(visible); });
    mHeaderVisible = visible;
}

void SVHeaderMgr::SetFooterVisible(bool visible) {
    const VisitScope visiting(mVisiting);
    OnLinked([&](SVHeaderMgr& linked) { linked.SetFooterVisible(visible); });
    mFooterVisible = visible;
}

void SVHeaderMgr::SetHeaderFirstPage(bool shown) {
    const VisitScope visiting(mVisiting);
    OnLinked([&](SVHeaderMgr& linked) { linked.SetHeaderFirstPage(shown); });
    mHeaderFirstPage = shown;
}

void SVHeaderMgr::SetFooterFirstPage(bool shown) {
    const VisitScope visiting(mVisiting);
    OnLinked([&](SVHeaderMgr& linked) { linked.SetFooterFirstPage(shown); });
    mFooterFirstPage = shown;
}

void SVHeaderMgr::SetStartingPage(std::int32_t startingPage) {
    const VisitScope visiting(mVisiting);
    OnLinked([&](SVHeaderMgr& linked) { linked.SetStartingPage(startingPage); });
    mStartingPage = startingPage;
}

// With a starting page of 4, index 2 shows 2 + 4 + 1 = 7. The sum is made in 64 bits so that large
// values do not overflow on the way.
std::int32_t SVHeaderMgr::PageNumberForIndex(std::int32_t pageIndex) const {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(pageIndex) + mStartingPage + 1);
}

// The inverse of PageNumberForIndex: with a starting page of 4, number 7 gives 7 - 4 - 1 = 2. A
// number before the first page gives a negative index, here -1 for 4.
std::int32_t SVHeaderMgr::PageIndexForNumber(std::int32_t pageNumber) const {
    return static_cast<std::int32_t>(static_cast<std::int64_t>(pageNumber) - mStartingPage - 1);
}

// ---- heights ----

std::int32_t SVHeaderMgr::ComputeTextHeight(const SVGalleyText& source, const SVGenericRect<int>& pageArea) {
    // The fields are replaced in a copy, so the source keeps its field objects.
    const std::unique_ptr<SVGalleyText> copy = NewTextCopy(source, pageArea);
    // A field is printed as its value, which its placeholder text ("Page #") stands for: the two
    // characters of each field give way to its label.
    int offset = 0;
    while (copy->FindEmbeddedRef(offset, kEmbeddedHeaderField).GetKind() == kEmbeddedHeaderField) {
        const memory_ref record = copy->GetEmbedRecordAt(offset);
        // The search would find the same field again from this offset, so a field without a record
        // ends the loop.
        if (!record)
            break;
        const std::string label = SVEmbeddedHeaderObject(record).GetLabel();
        copy->SetText(label, SVRangeSpec(offset, offset + 2), false, false);
        // Counted in the text's own units, not in the bytes of the label. For a field at 0
        // labelled "Page #", units 0 and 1 become six units and the search goes on at 6.
        offset += static_cast<int>(StringToGalleyText(label).size());
    }
    // A page area that only grows downward keeps the lines the copy was read with, whose last
    // block still reaches the old area's bottom: lay the whole copy out for the area first.
    copy->Relayout(SVDocumentRangeSpec());
    return copy->GetTextHeight();
}

std::int32_t SVHeaderMgr::GetHeaderHeight(const SVGenericRect<int>& pageArea) {
    FillPendingDefaults();
    // One area is remembered, so calls that alternate between two areas measure each time.
    if (mHeaderHeight == -1 || pageArea != mHeaderRect) {
        mHeaderHeight = ComputeTextHeight(mTexts->header, pageArea);
        mHeaderRect = pageArea;
    }
    return mHeaderHeight;
}

std::int32_t SVHeaderMgr::GetFooterHeight(const SVGenericRect<int>& pageArea) {
    FillPendingDefaults();
    if (mFooterHeight == -1 || pageArea != mFooterRect) {
        mFooterHeight = ComputeTextHeight(mTexts->footer, pageArea);
        mFooterRect = pageArea;
    }
    return mFooterHeight;
}

// ---- field records ----

void SVHeaderMgr::RefreshFieldRecords() {
    FillPendingDefaults();
    const VisitScope visiting(mVisiting);
    OnLinked([](SVHeaderMgr& linked) { linked.RefreshFieldRecords(); });
    for (SVGalleyText* text : {&mTexts->header, &mTexts->footer}) {
        text->VisitEmbeddedRefs(0, {0, text->GetTextSize(), false}, [&](SVEmbeddedRef& object, int offset) {
            if (object.GetKind() != kEmbeddedHeaderField)
                return;
            // The field object is rebuilt from its record and written back into it. Other embedded
            // kinds and fields without a record are left alone.
            if (const memory_ref record = text->GetEmbedRecordAt(offset))
                SVEmbeddedHeaderObject(record).WriteToRecord();
        });
    }
}

// ---- linking ----

void SVHeaderMgr::SetLinkedManager(SVHeaderMgr* other) {
    FillPendingDefaults();
    // The link goes one way: the other manager's own link is not touched. Null and this manager
    // itself are stored too, but there is nothing to bring level.
    mLinkedManager = other;
    if (!other || other == this)
        return;
    // If the other manager already links back here, its setters would send the copies back; the
    // mark stops that.
    const VisitScope visiting(mVisiting);
    {
        const std::unique_ptr<SVGalleyText> footer = NewFooterText(mFooterRect);
        const std::unique_ptr<SVGalleyText> header = NewHeaderText(mHeaderRect);
        other->SetFooterText(*footer);
        other->SetHeaderText(*header);
    }
    other->SetHeaderVisible(mHeaderVisible);
    other->SetFooterVisible(mFooterVisible);
    other->SetHeaderFirstPage(mHeaderFirstPage);
    other->SetFooterFirstPage(mFooterFirstPage);
    other->SetStartingPage(mStartingPage);
    // Called for the caches alone. Setting the texts above reset both heights, so these calls
    // measure again for this manager's areas.
    other->GetHeaderHeight(mHeaderRect);
    other->GetFooterHeight(mFooterRect);
}

// ---- display attributes ----

void SVHeaderMgr::SetScale(std::int32_t thousandths) {
    // While the defaults are pending, the last value set wins. Display attributes are not passed
    // on to the linked manager.
    if (mDefaultsPending) {
        mPendingScale = thousandths;
        return;
    }
    mTexts->header.SetScale(thousandths);
    mTexts->footer.SetScale(thousandths);
}

void SVHeaderMgr::SetTextColor(const SVColor& color) {
    if (mDefaultsPending) {
        mPendingTextColor = color;
        return;
    }
    mTexts->header.SetTextColor(color);
    mTexts->footer.SetTextColor(color);
}

void SVHeaderMgr::SetBackgroundColor(const SVColor& color) {
    if (mDefaultsPending) {
        mPendingBackgroundColor = color;
        return;
    }
    mTexts->header.SetBackgroundColor(color);
    mTexts->footer.SetBackgroundColor(color);
}

// ---- stream form ----

namespace {

// Reads every page-number and date field of a band text read from a stream, so that a field whose
// data does not decode fails the read ("Corrupted file") instead of a later layout that measures
// the band.
void CheckBandFields(const SVGalleyText& band) {
    int offset = 0;
    while (band.FindEmbeddedRef(offset, kEmbeddedHeaderField).GetKind() == kEmbeddedHeaderField) {
        const memory_ref record = band.GetEmbedRecordAt(offset);
        if (!record)
            break;
        (void)SVEmbeddedHeaderObject(record).GetLabel();
        // Moves past the start of the field just checked, so that the search does not return it
        // again.
        ++offset;
    }
}

} // namespace

void SVHeaderMgr::Read(SVIStream& stream) {
    FillPendingDefaults();
    const VisitScope visiting(mVisiting);
    if (mLinkedManager && !mLinkedManager->mVisiting) {
        // The linked manager reads the same bytes, so the position is put back before this manager
        // reads them. In a chain each manager does this for the next, and the stream ends after
        // one record.
        const int start = stream.GetPosition();
        mLinkedManager->Read(stream);
        stream.SetPosition(start);
    }
    stream.ReadObject(mTexts->header);
    stream.ReadObject(mTexts->footer);
    CheckBandFields(mTexts->header);
    CheckBandFields(mTexts->footer);
    // The local starts from the current setting. Any nonzero value read counts as true.
    short flag = mHeaderVisible ? 1 : 0;
    stream.ReadShort(flag);
    mHeaderVisible = flag != 0;
    flag = mFooterVisible ? 1 : 0;
    stream.ReadShort(flag);
    mFooterVisible = flag != 0;
    flag = mHeaderFirstPage ? 1 : 0;
    stream.ReadShort(flag);
    mHeaderFirstPage = flag != 0;
    flag = mFooterFirstPage ? 1 : 0;
    stream.ReadShort(flag);
    mFooterFirstPage = flag != 0;
    int startingPage = mStartingPage;
    stream.ReadInt(startingPage);
    mStartingPage = startingPage;
    // The cached heights were measured on the replaced texts, and an unchanged page area would not
    // reveal that.
    mHeaderHeight = -1;
    mFooterHeight = -1;
}

// The order must match Read: header, footer, four shorts, then the starting page. A manager still
// pending fills its defaults here, so that there are texts to write.
void SVHeaderMgr::Write(SVOStream& stream) const {
    FillPendingDefaults();
    stream.WriteObject(mTexts->header);
    stream.WriteObject(mTexts->footer);
    stream.WriteShort(mHeaderVisible ? 1 : 0);
    stream.WriteShort(mFooterVisible ? 1 : 0);
    stream.WriteShort(mHeaderFirstPage ? 1 : 0);
    stream.WriteShort(mFooterFirstPage ? 1 : 0);
    stream.WriteInt(mStartingPage);
}
