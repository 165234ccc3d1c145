#include "model/script/SVScriptUtils.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int kMoveTextActionID = 15;

// Locks an engine block for the scope.
class HolderBlockLock {
public:
    explicit HolderBlockLock(memory_ref block) : mBlock(block), mData(gal_lock_memory(block)) {}
    ~HolderBlockLock() { gal_unlock_memory(mBlock); }
    HolderBlockLock(const HolderBlockLock&) = delete;
    HolderBlockLock& operator=(const HolderBlockLock&) = delete;
    void* Get() const { return mData; }

private:
    memory_ref mBlock;
    void* mData;
};

// Copies what the record holds into the holder: version, size and the stream form's bytes.
void CopyRecord(memory_ref record, SVEmbedRefHolder& holder)
{
    HolderBlockLock lock(record);
    const auto* embed = static_cast<const gal_embed_rec*>(lock.Get());
    holder.recordVersion = embed->record_version;
    holder.width = static_cast<int>(embed->width);
    holder.height = static_cast<int>(embed->height);
    holder.descent = static_cast<int>(embed->descent);
    if (!embed->data)
        return;
    const std::int64_t size = gal_get_byte_size(embed->data);
    if (size <= 0)
        return;
    HolderBlockLock bytes(embed->data);
    const auto* begin = static_cast<const std::uint8_t*>(bytes.Get());
    holder.streamForm.assign(begin, begin + size);
}

// Gives a new record the holder's stream form, version and size back.
void RestoreRecord(memory_ref record, const SVEmbedRefHolder& holder)
{
    memory_ref data = nullptr;
    if (!holder.streamForm.empty()) {
        data = gal_alloc_memory_id(gal_get_memory_manager(record), 1, std::int64_t(holder.streamForm.size()), 0,
                                   gal_get_memory_id(record));
        HolderBlockLock bytes(data);
        std::memcpy(bytes.Get(), holder.streamForm.data(), holder.streamForm.size());
    }
    HolderBlockLock lock(record);
    auto* embed = static_cast<gal_embed_rec*>(lock.Get());
    if (data) {
        if (embed->data)
            gal_dispose_memory(embed->data);
        embed->data = data;
    }
    embed->record_version = holder.recordVersion;
    embed->width = holder.width;
    embed->height = holder.height;
    embed->descent = holder.descent;
}

} // namespace

SVEmbedRefHolder::SVEmbedRefHolder() = default;
SVEmbedRefHolder::SVEmbedRefHolder(SVEmbedRefHolder&&) noexcept = default;
SVEmbedRefHolder& SVEmbedRefHolder::operator=(SVEmbedRefHolder&&) noexcept = default;
SVEmbedRefHolder::~SVEmbedRefHolder() = default;

namespace SVScriptUtils {

void MoveScene(SVScript& script, int sceneIndex, int destination)
{
    SVSPText* text = script.GetText();
    if (!text)
        return;
    const SVGenericRange<int> sceneRange = script.GetSceneRange(sceneIndex);
    if (sceneRange.start == 0x7fffffff)
        return;
    const SVTextUpdateGuard batch(text, 0);
    const SVElement* heading = script.GetElementList().GetSceneHeadingElement();
    if (!heading)
        return;
    SVGenericRange<int> moved(0x7fffffff, 0, false);
    // The walk runs on past the scene, so that the next heading closes the stretch.
    text->VisitElementRanges(SV::kForward, *heading, SVGenericRange<int>(sceneRange.start, text->GetTextSize()),
                             [&](const SVGenericRange<int>& range, SVElement::ClassType, const SVElement&) {
                                 moved = range;
                                 return kVisitorStop;
                             });
    if (moved.start == 0x7fffffff || moved.start >= moved.end)
        return;
    // A destination inside the scene (its own start and end included) is where the scene is.
    if (destination != -1 && destination >= moved.start && destination <= moved.end)
        return;
    std::unique_ptr<SVGalleyScrapText> scrap;
    text->CopyRangeToScrap(scrap, SVRangeSpec(moved.start, moved.end), 1);
    if (!scrap)
        return;
    const int removed = text->DeleteText(SVRangeSpec(moved.start, moved.end), 0);
    script.ForceBuildSceneList();
    if (destination != -1 && moved.start < destination)
        destination -= removed;
    const int at = destination == -1 ? text->GetTextSize() : std::clamp(destination, 0, text->GetTextSize());
    text->ScrapPaste(*scrap, SVRangeSpec(at), false, true);
}

SVGenericRange<int> MoveTextRange(SVSPText& text, const SVRangeSpec& sourceSpec, const SVRangeSpec& destinationSpec)
{
    const SVGenericRange<int> source = text.GetRange(sourceSpec);
    std::unique_ptr<SVGalleyScrapText> scrap;
    text.CopyRangeToScrap(scrap, SVRangeSpec(source.start, source.end), 1);
    const SVUndoRecordingScope step(&text, kMoveTextActionID);
    const SVGenericRange<int> destination = text.GetRange(destinationSpec);
    if (destination.start < destination.end)
        throw std::domain_error("NOT IMPLEMENTED");
    SVGenericRange<int> result(0x7fffffff, 0, false);
    SVSPParagraphDataMgr* runs = text.GetScriptParagraphDataMgr();
    if (scrap && source.end < destination.start) {
        if (runs)
            runs->ClearParagraphDataInRange(text, SVRangeSpec(source.start, source.end));
        const SVGenericRange<int> pasted = text.ScrapPaste(*scrap, SVRangeSpec(destination.start), false, true);
        text.DeleteText(SVRangeSpec(source.start, source.end), 0);
        const int length = source.end - source.start;
        result = SVGenericRange<int>(pasted.start - length, pasted.end - length, pasted.flag);
    } else if (scrap && destination.start < source.start) {
        if (runs)
            runs->ClearParagraphDataInRange(text, SVRangeSpec(source.start, source.end));
        text.DeleteText(SVRangeSpec(source.start, source.end), 0);
        result = text.ScrapPaste(*scrap, SVRangeSpec(destination.start), false, true);
    }
    if (SVSPTextOwner* owner = text.GetScript())
        owner->ForceBuildSceneList();
    return result;
}

std::pair<SVSPParagraphRun*, bool> GetOrCreateParagraphRun(SVSPParagraphDataMgr& manager, const SVPositionSpec& position)
{
    if (SVSPParagraphRun* run = manager.FindRun(position))
        return {run, false};
    SVGalleyText* text = manager.GetText();
    if (!text)
        return {nullptr, false};
    const int at = text->GetPosition(position);
    if (at == 0x7fffffff)
        return {nullptr, false};
    SVSPParagraphRun& run = manager.InsertRunAt(SVPositionSpec(at));
    run.SetRange(SVParagraphRangeSpec::ParagraphAt(text, at, 0));
    return {&run, true};
}

SVEmbedRefHolderVector CollectEmbedRefs(const SVSPText& text, const SVGenericRange<int>& range)
{
    SVEmbedRefHolderVector holders;
    if (range.start == 0x7fffffff)
        return holders;
    text.VisitEmbeddedRefs(SV::kForward, range, [&](SVEmbeddedRef& object, int offset) {
        SVEmbedRefHolder holder;
        holder.offset = offset - range.start;
        holder.kind = object.GetKind();
        if (memory_ref record = object.GetRecord()) {
            holder.object = SVEmbeddedRef::FromRecord(record);
            CopyRecord(record, holder);
        } else {
            holder.object = std::make_unique<SVEmbeddedRef>(object);
        }
        holders.push_back(std::move(holder));
    });
    return holders;
}

void ReinsertEmbedRefs(SVSPText& text, const SVEmbedRefHolderVector& holders, int start)
{
    for (const SVEmbedRefHolder& holder : holders) {
        if (!holder.object)
            continue;
        const int at = std::clamp(start + holder.offset, 0, text.GetTextSize());
        memory_ref record = text.InsertEmbeddedRef(*holder.object, SVPositionSpec(at), false);
        if (record && !holder.streamForm.empty())
            RestoreRecord(record, holder);
    }
}

} // namespace SVScriptUtils
