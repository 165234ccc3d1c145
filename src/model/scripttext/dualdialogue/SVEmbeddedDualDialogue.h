#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVVisitorStatus.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/scripttext/dualdialogue/SVDualDialogueMeasureCache.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class SVElementList;
class SVFontDesc;
class SVGalleyText;
class SVMemObject;
class SVPositionSpec;
class SVSPScrapText;
class SVSPText;
struct draw_points;

// Which column of a dual dialogue an operation addresses.
enum SVEmbeddedDualDialoguePartition : int {
    kDualDialogueLeft = 0,  // the first speaker
    kDualDialogueRight = 1, // the second speaker
};

// Two speakers side by side (embedded kind 3): one object in a paragraph of its own (its two
// characters, the object and the paragraph mark) that keeps each speaker's block (the cue and
// its dialogue and parenthetical paragraphs) as a script scrap, one per column, and lays them
// out, draws them, hit-tests them and stores them. The object is built from the engine record at
// an offset, worked on and written back (WriteToRecord); the record is its only lasting home.
//
// Geometry from the General element of the owner's elements, left indent L and right indent R in
// points: object width R - L - 2, column width (R - L) / 2 - 10, a gap of 18 between the columns;
// both at least 1 (a narrow General element from a file or the elements dialog).
//
// Stream form: kind and first value (the base), left column, right column (each a script scrap
// as a length-prefixed object; streams of version 11 and below hold plain texts, converted on
// reading), width (32-bit), left and right continued (from version 11 on), 44 reserved bytes.
// The height is not stored. Record bytes are untrusted: a column that itself holds a dual
// dialogue raises "Corrupted file", as does a length the bytes cannot hold.
class SVEmbeddedDualDialogue : public SVEmbeddedRef {
public:
    // (column scrap, its text (null when none), partition).
    using ColumnVisitor = std::function<SVVisitorStatus(SVSPScrapText& scrap, SVGalleyText* text,
                                                        SVEmbeddedDualDialoguePartition partition)>;
    // (point in the column's coordinates, the column's origin, a measuring copy of the column
    // text, the offset in the column, the object-relative offset, partition).
    using PositionVisitor =
        std::function<SVVisitorStatus(const SVGenericPoint<int>& point, int columnOrigin, SVGalleyText& measuring,
                                      int columnOffset, int objectOffset, SVEmbeddedDualDialoguePartition partition)>;
    // Turns a column of the older stored form (a plain text) into a script scrap of the owner's
    // elements; the script layer installs it. Without one the column becomes a scrap holding a
    // copy of the text.
    using OldColumnConverter =
        std::function<std::shared_ptr<SVSPScrapText>(const SVGalleyText& column, const SVSPText* owner)>;

    // The gap between the columns, in points: twice 1/8 inch.
    static constexpr int kColumnGap = 18;
    // Half the gap: a column's hit area reaches this far out on both sides.
    static constexpr int kHalfGap = kColumnGap / 2;

    // From the record at a reference: read through Refresh; the column texts take the owner's
    // change tracker.
    SVEmbeddedDualDialogue(SVSPText* owner, memory_ref record);
    // From a record (which may be a locked copy), read through ReadRecord.
    SVEmbeddedDualDialogue(SVSPText* owner, const gal_embed_rec& record);
    // Takes over the two scraps: kind 3, base values 0; a scrap without a text gets an empty one
    // and each takes the owner text's identity; then the size is worked out.
    SVEmbeddedDualDialogue(SVSPText* owner, std::shared_ptr<SVSPScrapText> left, std::shared_ptr<SVSPScrapText> right);
    // Two empty columns: the object a text builds to ask whether (and to) make one.
    explicit SVEmbeddedDualDialogue(SVSPText* owner);
    // An object about to be made from two speaker blocks, or only asked whether one can be: it
    // has no columns until Insert copies the blocks into them, and Insert works out its size.
    struct ToMake {};
    SVEmbeddedDualDialogue(SVSPText* owner, ToMake);
    SVEmbeddedDualDialogue(const SVEmbeddedDualDialogue&) = delete;
    SVEmbeddedDualDialogue& operator=(const SVEmbeddedDualDialogue&) = delete;
    ~SVEmbeddedDualDialogue() override;

    // The dual dialogue at the offset of the text (either of the object's two positions); null
    // when there is none.
    static std::unique_ptr<SVEmbeddedDualDialogue> At(SVSPText& owner, int offset);

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    bool IsValid() const override;
    // The stored width and the height of the taller column.
    SVGenericDimension<int> GetSize(SVGraphics* graphics) const override;
    // Form 2: "[dd]", the left column's text, a blank and the right column's; otherwise "dd".
    std::string GetText(const int& form) const override;

    // ---- columns ----

    // Left then right (right then left when asked) until the visitor stops.
    void VisitColumns(const ColumnVisitor& visitor, bool rightFirst = false) const;
    // Another partition throws std::runtime_error "Unhandled dual dialogue partition.".
    std::shared_ptr<SVSPScrapText> GetColumnScrap(SVEmbeddedDualDialoguePartition partition) const;
    // Replaces a column; a scrap without a text gets an empty one.
    void SetColumnScrap(SVEmbeddedDualDialoguePartition partition, std::shared_ptr<SVSPScrapText> scrap);
    SVGalleyText* GetColumnText(SVEmbeddedDualDialoguePartition partition) const;
    SVGalleyText* GetLeftText() const { return GetColumnText(kDualDialogueLeft); }
    SVGalleyText* GetRightText() const { return GetColumnText(kDualDialogueRight); }

    SVSPText* GetOwner() const { return mOwner; }
    void SetOwner(SVSPText* owner);
    int GetWidth() const { return mWidth; }
    // The height of the taller column: not stored, so an object read from a record measures its
    // columns on first need.
    int GetHeight() const;
    bool IsLeftContinued() const { return mLeftContinued; }
    void SetLeftContinued(bool continued) { mLeftContinued = continued; }
    bool IsRightContinued() const { return mRightContinued; }
    void SetRightContinued(bool continued) { mRightContinued = continued; }
    bool IsContinued(SVEmbeddedDualDialoguePartition partition) const;

    // ---- layout (SVEmbeddedDualDialogueLayout.cpp) ----

    int GetColumnWidth() const;
    static int GetColumnGap() { return kColumnGap; }
    // Width R - L - 2 and the height of the taller column (0 without column texts).
    void CalcDualDialogueSize();
    // What the columns may be used for once WriteSized has written them.
    enum class ColumnsAfterWrite {
        kKept,  // the object goes on: a column is measured in a laid-out copy
        kSpare, // the object is only stored: a column is laid out where it is to be measured
    };
    // The stream form written, after the width; then the height, from the columns laid out
    // before for the same bytes and geometry where they are kept, else from the columns laid
    // out now (their heights kept for those bytes). The object's height is kept for the bytes
    // too. The bytes answered are the ones the measure cache and the cues keep.
    std::shared_ptr<const SVMemObject> WriteSized(ColumnsAfterWrite columns = ColumnsAfterWrite::kKept);
    // Whether measuring the dual dialogue at the offset again would give it the bounds it has: its
    // record holds bytes written sized (above) while the owner's script was read, whose height the
    // owner kept for its present geometry, and the owner holds the object at that height and at
    // the width its General element gives. Reads nothing of the record but the key of its bytes.
    static bool HasKeptBounds(SVSPText& owner, int offset);
    // A column text's formats: its cue centred, parentheticals indented by 18 on both sides, the
    // other paragraphs across the column; the owner's change tracker. No redraw.
    static void ApplyColumnFormat(SVGalleyText& column, const SVSPText* owner);
    // ApplyColumnFormat's formats for a text laid out only to be measured (a copy, or a column
    // that goes once measured): the same indents and alignment in every paragraph, set in a few
    // changes over the whole text without reading each paragraph's format or noting a step. A
    // spare text, which goes once measured, takes them into its paragraph records where they lie
    // when its records allow: it is laid out as with the changes, though its records are not
    // found or added as a change finds or adds them.
    static void ApplyMeasuredColumnFormat(SVGalleyText& column, const SVSPText* owner,
                                          ColumnsAfterWrite use = ColumnsAfterWrite::kKept);
    // Offset of a column when the two are counted as one text: 0, or the left column's length.
    int GetRangeOffset(SVEmbeddedDualDialoguePartition partition) const;
    // The point is relative to the object's top-left corner. The right column's offsets count a
    // separating paragraph mark (as the expanded text has one).
    void VisitPositionAtPoint(const SVGenericPoint<int>& point, const PositionVisitor& visitor) const;
    // The object-relative offset under the point; 0 when no column is hit.
    int GetPositionAtPoint(const SVGenericPoint<int>& point) const;
    // The bounding rectangle of a range of a column text, in object coordinates.
    SVGenericRect<int> GetColumnRangeRect(SVGalleyText& column, const SVGenericRange<int>& range,
                                          SVEmbeddedDualDialoguePartition partition) const;

    // ---- drawing (SVEmbeddedDualDialogueDraw.cpp) ----

    // Both columns side by side in the rectangle (the owner's coordinates): the left one from the
    // left edge to the middle less 9, the right one from the middle plus 9 to the right edge.
    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect, const draw_points& points) const;
    // The object drawing without draw points stays callable on a dual dialogue.
    using SVEmbeddedRef::Draw;

    // ---- the older stored form and the caches (SVEmbeddedDualDialogue.cpp) ----

    static void SetOldColumnConverter(OldColumnConverter converter);
    // Drops the measuring copies kept for hit tests and the cues kept for the CONT'D passes (the
    // engine shuts down, or a test wants a clean slate).
    static void ClearCaches();

    // ---- making and expanding the object from the owner's speaker blocks ----
    // (defined by the dual-dialogue editing, over the owner's speaker blocks)

    bool CanInsert(const SVPositionSpec& position, bool quiet, SVGenericRange<int>* first = nullptr,
                   bool* firstEmpty = nullptr, SVGenericRange<int>* second = nullptr, bool* secondEmpty = nullptr) const;
    static SVGenericRange<int> GetInsertRange(SVSPText& owner, const SVPositionSpec& position);
    int Insert(const SVPositionSpec& position, bool quiet, short author);
    int InsertBlocks(const SVGenericRange<int>& first, bool firstEmpty, const SVGenericRange<int>& second,
                     bool secondEmpty, short author);
    // Given elements, a frozen copy of the owner's list as it stands, the column shares them
    // instead of copying the owner's list (SVElementList::Freeze); given with them a text that is
    // as a new one (SVGalleyText::RenewAsNew), the column's copy fills that text instead of a new
    // one.
    void CopyBlockToColumn(SVEmbeddedDualDialoguePartition partition, const SVGenericRange<int>& block,
                           bool lastEmpty, const SVFontDesc* insertion, const SVElementList* elements = nullptr,
                           std::shared_ptr<SVGalleyText> emptyText = nullptr);
    int Expand(const SVPositionSpec& position, short author, SVGenericRange<int>& range);
    // Stored bytes the object is to be made with instead of copies of the blocks (the bytes a
    // collapse of the same unchanged paragraphs writes), with the width and height stored with
    // them; used by an untracked InsertBlocks. The bytes must outlive the making.
    struct StoredForm {
        const unsigned char* bytes = nullptr;
        int size = 0;
        int width = 0;
        int height = 0;
    };
    void MakeWithStoredForm(const StoredForm& form) { mStoredForm = form; }

    // ---- hit tests on mouse moves ----

    // The object-relative offset under the point of the dual dialogue in the record, from the
    // measuring copies kept for the record's bytes when there are some (a mouse move then reads
    // nothing), else from the object read from the record.
    static int GetPositionAtPoint(SVSPText& owner, memory_ref record, const SVGenericPoint<int>& point);

private:
    using Measured = SVDualDialogueMeasureCache::Measured;
    struct MeasuredSlot {
        std::shared_ptr<const Measured> measured;
        SVDualDialogueMeasureCache::Key key;
        std::int64_t changeCount = -1;
    };
    static int ColumnWidthFor(const SVSPText* owner);
    int TallerColumnHeight() const;
    // The layout of a column of the record's bytes in the owner's geometry.
    static SVDualDialogueMeasureCache::Key MeasureKey(const SVSPText* owner, std::uint64_t recordKey,
                                                      SVEmbeddedDualDialoguePartition partition);
    // The same for the height of the whole object.
    static SVDualDialogueMeasureCache::Key ObjectKey(const SVSPText* owner, std::uint64_t recordKey);
    static int WidthFor(const SVSPText* owner);
    // The record's bytes and the column texts' change counts right after reading them.
    void NoteSource(std::uint64_t recordKey);

    void MakeEmptyColumns();
    void ShareOwnerTracker();
    static std::shared_ptr<SVSPScrapText> ReadColumn(SVIStream& stream);
    std::shared_ptr<SVSPScrapText> ReadOldColumn(SVIStream& stream) const;
    // A measuring copy of the column text laid out at the column width (kept per text version).
    std::shared_ptr<const Measured> Measure(SVEmbeddedDualDialoguePartition partition) const;
    static std::shared_ptr<const Measured> MakeMeasured(const SVGalleyText& column, int columnWidth,
                                                        const SVSPText* owner);
    // Lays the text out as a column of the width and gives its height (0 when empty); a spare
    // text takes its formats as ApplyMeasuredColumnFormat gives a spare text them.
    static int LayOutAsColumn(SVGalleyText& text, int columnWidth, const SVSPText* owner,
                              ColumnsAfterWrite use = ColumnsAfterWrite::kKept);
    std::shared_ptr<SVSPScrapText>& Slot(SVEmbeddedDualDialoguePartition partition);
    const std::shared_ptr<SVSPScrapText>& Slot(SVEmbeddedDualDialoguePartition partition) const;

    std::shared_ptr<SVSPScrapText> mLeft;
    std::shared_ptr<SVSPScrapText> mRight;
    std::int32_t mWidth = 0;
    mutable std::int32_t mHeight = 0;
    mutable bool mHeightKnown = true;
    SVSPText* mOwner = nullptr;
    bool mLeftContinued = false;
    bool mRightContinued = false;
    // The measuring copies of the two columns, made on first need.
    mutable std::array<MeasuredSlot, 2> mMeasured;
    std::uint64_t mRecordKey = 0;
    std::array<std::int64_t, 2> mReadCounts{-1, -1};
    StoredForm mStoredForm;
};
