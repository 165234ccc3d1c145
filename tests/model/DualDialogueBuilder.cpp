/*
 * Builds the two columns of a dual dialogue from script rows, embeds them in a script, and
 * describes a column's text or formats as a string that tests can compare. A second group makes
 * stored records by hand: WriteRecordBytes serialises a RecordForm in the layout of its version,
 * and MakeRecord puts such bytes into an embed record. A record from MakeRecord belongs to the
 * caller, who gives it back through DisposeRecord.
 */
#include "model/DualDialogueBuilder.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/base/GalleyEngine.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

namespace dualtest {

std::shared_ptr<SVSPScrapText> MakeColumn(const std::vector<ScriptRow>& rows)
{
    ScriptBuilder block(rows);
    SVSPText& text = block.Text();
    std::unique_ptr<SVGalleyScrapText> copied;
    text.CopyRangeToScrap(copied, SVRangeSpec(0, text.GetTextSize()), 0);
    auto* scrap = dynamic_cast<SVSPScrapText*>(copied.get());
    if (!scrap)
        throw std::logic_error("a script text copies into a script scrap");
    // The state is taken from the source text, so this has to happen while the local builder still
    // exists.
    scrap->SetState(SVRangeSpec(0, text.GetTextSize()), text);
    scrap->SetOrigin(SVGalleyScrapText::kOriginDualDialogueColumn);
    // Released only after the cast has succeeded, so a failed cast leaves the scrap to the
    // unique_ptr. If the shared_ptr can't allocate its control block, it deletes the scrap itself.
    copied.release();
    return std::shared_ptr<SVSPScrapText>(scrap);
}

// Walks the paragraphs and reads each format at an empty range at the paragraph's start. An entry
// holds the alignment, the first, left and right indents, the three spacing values and the
// paragraph style ID, and ends in "; ".
std::string ColumnFormats(const SVGalleyText& column)
{
    std::string out;
    column.VisitParagraphRanges(0, SVGenericRange<int>(0, column.GetTextSize()), [&](const SVGenericRange<int>& range) {
        const SVRangeSpec at(range.start, range.start);
        const SVParagraphDesc desc = column.GetParagraphDesc(at);
        out += std::to_string(desc.GetAlignment()) + " " + std::to_string(desc.GetFirstIndent()) + "/" +
               std::to_string(desc.GetLeftIndent()) + "/" + std::to_string(desc.GetRightIndent()) + " " +
               std::to_string(desc.GetSpaceBefore()) + "," + std::to_string(desc.GetSpacing()) + "," +
               std::to_string(desc.GetLeading()) + " s" +
               std::to_string(column.GetStyleSheetID(at).GetParagraphStyleID()) + "; ";
        return kVisitorContinue;
    });
    return out;
}

// Formats a column through single public calls inside one update. Parentheticals are recognised by
// the owner's paragraph style ID and indented by 18 on both sides; other paragraphs take the full
// page width.
void ApplyColumnFormatStepByStep(SVGalleyText& column, const SVSPText& owner)
{
    column.BeginUpdate();
    if (column.GetParagraphDesc(SVRangeSpec(0, 0)).GetAlignment() != 1)
        column.SetParagraphDesc(SVParagraphDesc::OnlyAlignment(1), SVRangeSpec(0, 0));
    // Attached after the alignment is set, so the owner's tracker is in place for the indent
    // changes but not for that one.
    column.SetChangeTracker(owner.GetChangeTracker());
    const SVGenericRect<int> page = column.GetPageRect();
    // The right indent is a position counted from the left, not a distance from the right edge.
    // With a page at x 0 and 200 wide, a parenthetical gets 0, 18, 182 and other paragraphs get 0,
    // 0, 200.
    const int right = page.x + page.width;
    const SVStyleSheetID parenthetical =
        owner.GetElementList().GetParentheticalElement()->GetParagraphSpec()->GetStyleSheetID();
    column.VisitParagraphRanges(0, SVGenericRange<int>(0, column.GetTextSize()), [&](const SVGenericRange<int>& range) {
        const SVRangeSpec at(range.start, range.start);
        const bool indented = column.GetStyleSheetID(at).GetParagraphStyleID() == parenthetical.GetParagraphStyleID();
        const SVParagraphDesc wanted = indented ? SVParagraphDesc::OnlyIndents(0, 18, right - 18)
                                                : SVParagraphDesc::OnlyIndents(0, 0, right);
        const SVParagraphDesc current = column.GetParagraphDesc(at);
        // A paragraph that already has the wanted indents is not written again.
        if (current.GetFirstIndent() != wanted.GetFirstIndent() || current.GetLeftIndent() != wanted.GetLeftIndent() ||
            current.GetRightIndent() != wanted.GetRightIndent())
            column.SetParagraphDesc(wanted, at);
        return kVisitorContinue;
    });
    column.EndUpdate(0);
}

// The scrap goes away on return; the caller keeps only the SVGalleyText constructed from its text.
std::shared_ptr<SVGalleyText> MakePlainColumn(const std::vector<ScriptRow>& rows)
{
    const std::shared_ptr<SVSPScrapText> column = MakeColumn(rows);
    return std::make_shared<SVGalleyText>(*column->GetText());
}

// Inserts the object at the start of the given paragraph and returns that position, which is
// worked out before the insertion changes the text.
int Embed(ScriptBuilder& script, int paragraph, const std::vector<ScriptRow>& left,
          const std::vector<ScriptRow>& right)
{
    SVSPText& text = script.Text();
    const int at = script.ParagraphStart(paragraph);
    const SVEmbeddedDualDialogue object(&text, MakeColumn(left), MakeColumn(right));
    if (!text.InsertEmbeddedRef(object, SVPositionSpec(at), false))
        throw std::logic_error("the dual dialogue was not inserted");
    return at;
}

// Gives one "element|text" entry per paragraph, joined by " / ", with "?" where the script has no
// element for the style. The loop tests its condition last, so an empty column still yields one
// entry.
std::string DumpColumn(const ScriptBuilder& script, const SVGalleyText& column)
{
    std::string out;
    const int size = column.GetTextSize();
    int at = 0;
    do {
        const SVGenericRange<int> range = column.GetParagraphRange(at);
        int end = range.end;
        std::u16string units = column.GetText16(SVRangeSpec(range.start, end), 0, 0, 0, 0);
        // Leaves the paragraph end out of the entry; the last paragraph may have none.
        if (!units.empty() && (units.back() == u'\r' || units.back() == u'\n'))
            --end;
        const SVElement* element =
            script.Script().GetElementList().FindElement(column.GetStyleSheetID(SVRangeSpec(range.start, range.start)));
        if (!out.empty())
            out += " / ";
        out += (element ? ScriptBuilder::Abbreviation(element->GetName()) : std::string("?")) + "|" +
               column.GetText(SVRangeSpec(range.start, end), 0, 0, 0, 0);
        // A range that doesn't move past the current position, as in an empty text, would
        // otherwise repeat forever.
        if (range.end <= at)
            break;
        at = range.end;
    } while (at < size);
    return out;
}

namespace {

// The object's own fields; a record's data block holds them length-prefixed, as any object.
class FormBody : public SVStreamObject {
public:
    // Keeps a reference, so the form must outlive this object.
    explicit FormBody(const RecordForm& form) : mForm(form) {}
    void Read(SVIStream&) override {}
    // The version picks the layout: from 10 on the first value takes eight bytes, from 11 on the
    // two continued flags follow the width, and from 12 on scraps replace the texts. Version 11
    // therefore has texts as well as flags. The pair of pointers that the version uses must be
    // set, since both are dereferenced.
    void Write(SVOStream& stream) const override
    {
        stream.WriteInt(3);
        if (mForm.version <= 9) {
            stream.WriteInt(static_cast<int>(mForm.firstValue));
        } else {
            std::array<unsigned char, 8> bytes{};
            // Unsigned, so that shifting a negative value is well defined. Bytes are filled from
            // the last to the first, high byte first in the result: 258 ends in 1, 2.
            auto bits = static_cast<std::uint64_t>(mForm.firstValue);
            for (int i = 7; i >= 0; --i, bits >>= 8)
                bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits & 0xFF);
            stream.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
        }
        if (mForm.version <= 11) {
            stream.WriteObject(*mForm.leftText);
            stream.WriteObject(*mForm.rightText);
        } else {
            stream.WriteObject(*mForm.leftScrap);
            stream.WriteObject(*mForm.rightScrap);
        }
        stream.WriteInt(mForm.width);
        if (mForm.version >= 11) {
            stream.WriteBool(mForm.leftContinued);
            stream.WriteBool(mForm.rightContinued);
        }
        const std::array<unsigned char, 44> reserved{};
        stream.WriteBytes(reserved.data(), static_cast<int>(reserved.size()));
    }

private:
    const RecordForm& mForm;
};

} // namespace

std::vector<std::uint8_t> WriteRecordBytes(const RecordForm& form)
{
    SVMemObject block;
    {
        // The inner scope ends the stream before the block's data and size are read.
        SVOStream stream(block);
        stream.WriteObject(FormBody(form));
    }
    const auto* data = static_cast<const std::uint8_t*>(block.GetData());
    // Copied out because the block is local to this function.
    return std::vector<std::uint8_t>(data, data + block.GetSize());
}

memory_ref MakeRecord(const std::vector<std::uint8_t>& bytes, int version)
{
    memory_ref record = gal_new_embed_ref(GalleyEngine::GetMemoryManager(), gal_embed_data_block, nullptr, 0, 0,
                                          gal_embed_app_descent, 0, false);
    // The pointer is used only between this lock and the unlock at the end.
    auto* object = static_cast<gal_embed_rec*>(gal_lock_memory(record));
    memory_ref data = gal_alloc_memory_id(gal_get_memory_manager(record), 1, static_cast<int64_t>(bytes.size()), 0,
                                          gal_get_memory_id(record));
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) {
        std::memcpy(gal_lock_memory(data), bytes.data(), bytes.size());
        gal_unlock_memory(data);
    }
    // A data block the new record already has is freed before its reference is overwritten, or it
    // would leak.
    if (object->data)
        gal_dispose_memory(object->data);
    object->data = data;
    // Must suit the layout of the bytes, since FormBody::Write doesn't store the version among its
    // fields.
    object->record_version = static_cast<int16_t>(version);
    gal_unlock_memory(record);
    return record;
}

void DisposeRecord(memory_ref record)
{
    // The data block can be reached only through the record, so it is freed first, while the
    // record is locked.
    auto* object = static_cast<gal_embed_rec*>(gal_lock_memory(record));
    if (object->data)
        gal_dispose_memory(object->data);
    gal_unlock_memory(record);
    gal_dispose_memory(record);
}

} // namespace dualtest
