/*
 * Collects the data that accompanies a copied scrap and puts it on the clipboard. Images are
 * gathered by walking a range's embedded objects and descending into the texts some of them hold,
 * through the functions installed with SetInnerTexts. Tag data is gathered by walking style runs,
 * looking up their definitions in the script's tag manager and following the links between
 * definitions. Both paths write into a new memory block and rewind it before handing it over.
 */
#include "model/commands/SVCopyPasteUtils.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVClipboard.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scrap/SVEmbeddedImageToText.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagDefinition.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagsDataStream.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace {

constexpr int kUtilsBlockGrowth = 256;

// A function-local static exists from its first use, so a subsystem can install its function
// however early it starts.
std::map<int, SVCopyPasteUtils::InnerTexts>& InnerTextReaches()
{
    static std::map<int, SVCopyPasteUtils::InnerTexts> reaches;
    return reaches;
}

void WriteImagesOf(SVGalleyText& text, const SVGenericRange<int>& range, SVOStream& out)
{
    std::scoped_lock lock(text.GetMutex());
    text.VisitEmbeddedRefs(0, range, [&](SVEmbeddedRef& object, int) {
        if (object.GetKind() == kEmbeddedImage) {
            out.WriteObject(SVEmbeddedImageToText(object.GetRecord()));
            return;
        }
        // An object of a kind with no installed function is passed over, so images inside it are
        // not collected.
        const auto reach = InnerTextReaches().find(object.GetKind());
        if (reach == InnerTextReaches().end() || !reach->second)
            return;
        // Inner texts are taken whole, whatever part of the outer text was asked for, and may
        // themselves hold further objects, hence the recursion.
        reach->second(object, [&](SVGalleyText& inner) {
            WriteImagesOf(inner, {0, inner.GetTextSize(), false}, out);
        });
    });
}

} // namespace

void SVCopyPasteUtils::SetInnerTexts(int kind, InnerTexts reach)
{
    if (reach)
        InnerTextReaches()[kind] = std::move(reach);
    else
        InnerTextReaches().erase(kind);
}

std::unique_ptr<SVMemObject> SVCopyPasteUtils::EmbeddedImages(const SVRangeSpec& range, SVGalleyText& text)
{
    auto block = std::make_unique<SVMemObject>(0, kUtilsBlockGrowth);
    {
        SVOStream out(*block);
        WriteImagesOf(text, text.GetRange(range), out);
    }
    // Writing leaves the position behind the last record; a reader of the block has to start at
    // the first.
    block->SetPosition(0);
    return block;
}

void SVCopyPasteUtils::CopyEmbedded(const SVRangeSpec& range, SVGalleyText* text)
{
    if (!text)
        return;
    const std::unique_ptr<SVMemObject> block = EmbeddedImages(range, *text);
    SVClipboard::PutData(sv::pasteboard::kScrapEmbedded, *block);
}

std::unique_ptr<SVMemObject> SVCopyPasteUtils::GetTagsData(const SVRangeSpec& range, SVGalleyText* text)
{
    // A null text makes the cast null as well, so the function returns below before text is
    // dereferenced.
    auto* scriptText = dynamic_cast<SVSPText*>(text);
    auto* script = scriptText ? dynamic_cast<SVScript*>(scriptText->GetScript()) : nullptr;
    SVTagManager* tags = script ? script->GetTagManager() : nullptr;
    if (!tags)
        return nullptr;

    std::scoped_lock lock(text->GetMutex());
    SVTagsDataStream stream(tags);
    std::vector<SVUUID> instances;
    // Definitions reached only by links are gathered here and written after the runs, in the order
    // of their ids.
    std::set<SVUUID> linked;
    bool tagged = false;
    // Follows the links of a definition the manager knows, once each.
    const std::function<void(const SVUUID&)> follow = [&](const SVUUID& id) {
        const SVTagDefinition* definition = tags->FindTagDefinition(id);
        if (!definition)
            return;
        for (const SVUUID& next : definition->GetLinks()) {
            if (std::find(instances.begin(), instances.end(), next) != instances.end())
                continue;
            // Inserting before following ends cycles: if a tagged A links to B, B to C and C back
            // to B, the second insert of B fails and the descent stops.
            if (tags->FindTagDefinition(next) && linked.insert(next).second)
                follow(next);
        }
    };
    SVStyleWalker walker(*text, range);
    while (SVStyleRun* run = walker.Next()) {
        const std::uint16_t reference = run->GetTagValue();
        if (reference == 0)
            continue;
        // Set by the reference alone, so a run whose definitions the manager does not know still
        // yields a block rather than null.
        tagged = true;
        const std::vector<SVUUID> definitions = tags->GetTagInstanceDefinitions(reference);
        for (const SVUUID& id : definitions) {
            instances.push_back(id);
            follow(id);
        }
        for (const SVUUID& id : definitions) {
            // An id without a known definition is left out of the stream, as there is no category
            // to add for it.
            if (const SVTagDefinition* definition = tags->FindTagDefinition(id)) {
                stream.AddTagInstance(reference, id);
                stream.AddCategory(definition->GetCategory());
            }
        }
    }
    if (!tagged)
        return nullptr;
    for (const SVUUID& id : linked) {
        if (const SVTagDefinition* definition = tags->FindTagDefinition(id)) {
            // Reference 0 marks a definition carried along by a link; it cannot clash with a run,
            // since runs with value 0 were skipped above.
            stream.AddTagInstance(0, id);
            stream.AddCategory(definition->GetCategory());
        }
    }
    auto block = std::make_unique<SVMemObject>(0, kUtilsBlockGrowth);
    {
        SVOStream out(*block);
        out.WriteObject(stream);
    }
    block->SetPosition(0);
    return block;
}

void SVCopyPasteUtils::PutTagsData(SVGalleyText* text)
{
    // With no tag data the clipboard call is skipped, so no empty tags entry is put.
    if (const std::unique_ptr<SVMemObject> block = GetTagsData(sv::textinterface::range::SELECTION, text))
        SVClipboard::PutData(sv::pasteboard::kScrapTags, *block);
}
