/*
 * Carries whole scenes between scripts as script scraps, held in a map by their scene index in the
 * source. The map is filled from a script's text or from a stream, which is also how the clipboard
 * delivers it. The identity of the source script travels along, so that CanPasteAt can refuse
 * places where a move would change nothing. PasteInto joins the scenes to the target in index
 * order, and it may add or strip a trailing break in the held scraps, so pasting can change this
 * object.
 */
#include "model/scrap/SVSceneCopyScrap.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVClipboard.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSceneScrapHost.h"
#include "model/scrap/SVScrapSourceIdentity.h"
#include "model/scrap/SVScriptScrapHost.h"
#include "model/scrap/SVSPScrapText.h"

#include <array>
#include <mutex>

namespace {

// The fewest bytes of one scene: its index and its block's length.
constexpr int kSceneMinBytes = 8;

// An empty text does not end with a break; the size test also keeps the index from becoming -1.
bool EndsWithBreak(const SVGalleyText& text)
{
    const int size = text.GetTextSize();
    return size > 0 && text.GetCharacterAt(size - 1) == kGalleyParagraphBreak;
}

void InsertBreak(SVGalleyText& text, int at)
{
    text.SetText("\r", SVRangeSpec(at), false, false);
}

} // namespace

SVSceneCopyScrap::SVSceneCopyScrap() : mSource(SVScrapSourceIdentity::kNone) {}

// Copies each listed scene under the text's lock and puts the selection back at the end. Indices
// or ranges that do not fit the text are skipped without an error, and an index listed twice still
// gives one entry.
SVSceneCopyScrap::SVSceneCopyScrap(SVSceneScrapHost& script, const std::vector<int>& sceneIndices)
    : mSource(script.GetScrapIdentity())
{
    SVGalleyText* text = script.GetSceneHostText();
    if (!text)
        return;
    std::scoped_lock lock(text->GetMutex());
    const SVGenericRange<int> selection = text->GetSelectionRange();
    for (int index : sceneIndices) {
        if (index < 0 || index >= script.GetSceneHostSceneCount() || text->GetTextSize() == 0)
            continue;
        const SVGenericRange<int> range = script.GetSceneHostSceneRange(index);
        if (range.start < 0 || range.end < range.start || range.end > text->GetTextSize())
            continue;
        std::unique_ptr<SVGalleyScrapText> copied;
        if (!range.IsEmpty()) {
            text->CopyRangeToScrap(copied, SVRangeSpec(range.start, range.end), 1);
        } else {
            // An empty scene is copied with the break before it, when it has one, and holds no
            // script data of its own.
            text->CopyRangeToScrap(copied, SVRangeSpec(range.start > 0 ? range.start - 1 : 0, range.end), 1);
            auto* scriptScrap = dynamic_cast<SVSPScrapText*>(copied.get());
            auto* host = dynamic_cast<SVScriptScrapHost*>(text);
            if (scriptScrap && host)
                scriptScrap->SetState(SVRangeSpec(range.start, range.end), *host);
        }
        auto* scrap = dynamic_cast<SVSPScrapText*>(copied.get());
        if (!scrap)
            continue;
        // Ownership passes from the base pointer to the map only after the cast has succeeded;
        // otherwise the unique_ptr still frees the copy.
        copied.release();
        mScenes[index] = std::shared_ptr<SVSPScrapText>(scrap);
    }
    text->SetSelection(SVRangeSpec(selection), false);
}

SVSceneCopyScrap::~SVSceneCopyScrap() = default;

// Expects what Write produces: a count, then an index and a scrap for each scene, then eight bytes
// of source identity. The two must change together.
void SVSceneCopyScrap::Read(SVIStream& stream)
{
    if (!stream.CanRead())
        sv::ThrowCorruptedFile();
    int count = 0;
    stream.ReadInt(count);
    // Bounds the count by the bytes that are left before anything is read. With 40 bytes left, at
    // most 5 scenes are accepted. Dividing avoids the overflow that multiplying a huge count could
    // cause.
    if (count < 0 || count > stream.GetBytesLeft() / kSceneMinBytes)
        sv::ThrowCorruptedFile();
    // The scenes are taken only once all of them were read.
    Scenes scenes;
    for (int i = 0; i < count; ++i) {
        if (!stream.CanRead())
            sv::ThrowCorruptedFile();
        std::int32_t index = 0;
        stream.ReadInt(index);
        if (!stream.CanRead())
            sv::ThrowCorruptedFile();
        auto scrap = std::make_shared<SVSPScrapText>();
        stream.ReadObject(*scrap);
        if (!scrap->GetText())
            sv::ThrowCorruptedFile();
        scenes[index] = std::move(scrap);
    }
    // Data that ends after the scenes has no identity, and the present one is then kept.
    std::uint64_t source = mSource;
    if (stream.CanRead()) {
        std::array<unsigned char, 8> bytes{};
        stream.ReadBytes(bytes.data(), static_cast<int>(bytes.size()));
        source = 0;
        // The first byte is the highest. Six zero bytes followed by 1 and 2 give 258, matching the
        // shifts from 56 down to 0 in Write.
        for (unsigned char byte : bytes)
            source = (source << 8) | byte;
    }
    mScenes = std::move(scenes);
    mSource = source;
}

void SVSceneCopyScrap::Write(SVOStream& stream) const
{
    stream.WriteInt(static_cast<int>(mScenes.size()));
    for (const auto& [index, scrap] : mScenes) {
        stream.WriteInt(index);
        stream.WriteObject(*scrap);
    }
    std::array<unsigned char, 8> bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<unsigned char>(mSource >> (56 - 8 * i));
    stream.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
}

// The old scenes go first, so a clipboard without scene data leaves the scrap empty.
void SVSceneCopyScrap::GetFromClipboard(int board)
{
    mScenes.clear();
    std::unique_ptr<SVMemObject> data = SVClipboard::GetData(sv::pasteboard::kSceneScrap, board);
    if (!data)
        return;
    data->SetPosition(0);
    SVIStream stream(*data);
    if (!stream.CanRead())
        return;
    // The length is only looked at here, to reject a block that claims more bytes than there are.
    // The stream is then rewound, because ReadObject reads from the length on.
    int length = -1;
    stream.ReadInt(length);
    if (length < 0 || length > stream.GetBytesLeft())
        sv::ThrowCorruptedFile();
    stream.SetPosition(0);
    stream.ReadObject(*this);
}

void SVSceneCopyScrap::PutOnClipboard(int board) const
{
    SVClipboard::PutStreamObject(sv::pasteboard::kSceneScrap, *this, board);
}

std::set<int> SVSceneCopyScrap::GetSceneIndices() const
{
    std::set<int> indices;
    for (const auto& entry : mScenes)
        indices.insert(entry.first);
    return indices;
}

// The texts follow one another in index order with nothing put between them; the only breaks are
// those the scenes hold.
std::string SVSceneCopyScrap::GetText() const
{
    std::string text;
    for (const auto& entry : mScenes) {
        if (SVGalleyText* scene = entry.second->GetText()) {
            std::scoped_lock lock(scene->GetMutex());
            text += scene->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
        }
    }
    return text;
}

bool SVSceneCopyScrap::IsFromScript(const SVSceneScrapHost& script) const
{
    // An unknown source matches no script, not even one whose own identity is kNone.
    return mSource != SVScrapSourceIdentity::kNone && mSource == script.GetScrapIdentity();
}

// An index equal to the scene count means behind the last scene.
bool SVSceneCopyScrap::CanPasteAt(const SVSceneScrapHost& target, int index) const
{
    if (mScenes.empty() || index < 0)
        return false;
    const int count = target.GetSceneHostSceneCount();
    if (!IsFromScript(target))
        return index <= count;
    if (index > count)
        return false;
    // Within the source script, a place directly before or after a copied scene is refused. With
    // scene 3 copied, 3 and 4 are refused, while 2 and 5 are allowed if the script has that many
    // scenes.
    return !mScenes.contains(index) && !mScenes.contains(index - 1);
}

// Pastes before the scene at index, or behind the last one when index reaches the count. A
// negative index does nothing. The work runs in two steps: first the breaks around the place are
// settled, then the scenes go in one behind the other from at.
void SVSceneCopyScrap::PasteInto(SVSceneScrapHost& script, int index)
{
    SVGalleyText* text = script.GetSceneHostText();
    if (!text || index < 0)
        return;
    std::scoped_lock lock(text->GetMutex());
    const int count = script.GetSceneHostSceneCount();
    if (index > count)
        index = count;
    int at = 0;
    if (count > 0) {
        int target = index;
        if (index < count) {
            at = script.GetSceneHostSceneRange(index).start;
        } else {
            // Behind the last scene a new break opens the paragraph for the paste. If that scene
            // ends at 200, the break goes there and at becomes 201. The last scrap then gives up
            // its own break, which would leave an empty paragraph at the end.
            target = index - 1;
            const SVGenericRange<int> last = script.GetSceneHostSceneRange(target);
            InsertBreak(*text, text->GetTextSize());
            if (!mScenes.empty()) {
                SVSPScrapText& final = *mScenes.rbegin()->second;
                if (final.GetText() && EndsWithBreak(*final.GetText()))
                    final.StripTrailingBreak();
            }
            at = last.end + 1;
        }
        // Scenes that go before another one end with a break, also when the last of them was
        // the source's last scene (copied without one), so the next heading keeps its paragraph.
        if (index < count && !mScenes.empty()) {
            SVGalleyText* final = mScenes.rbegin()->second->GetText();
            if (final && !EndsWithBreak(*final)) {
                std::scoped_lock finalLock(final->GetMutex());
                InsertBreak(*final, final->GetTextSize());
            }
        }
        // The range is read again, because the break added above may have changed it.
        const SVGenericRange<int> scene = script.GetSceneHostSceneRange(target);
        if (!scene.IsEmpty()) {
            // A neighbour that has content but an empty heading gets a break in front of it.
            if (script.GetSceneHostHeadingText(target).empty() && index < count)
                InsertBreak(*text, at);
        } else {
            // Beside an empty scene the last scrap needs its break in any case, also when pasting
            // at the end, where it may just have been stripped.
            if (!mScenes.empty()) {
                SVGalleyText* final = mScenes.rbegin()->second->GetText();
                if (final && !EndsWithBreak(*final)) {
                    std::scoped_lock finalLock(final->GetMutex());
                    InsertBreak(*final, final->GetTextSize());
                }
            }
            // The empty scene's properties move behind the pasted text. The sum is taken after the
            // break was added so that it counts too: scraps of 30 and 20 move a run at 80 to 81 on
            // to 130 to 131.
            if (SVSPParagraphRun* properties = script.GetSceneHostProperties(target)) {
                int total = 0;
                for (const auto& entry : mScenes)
                    if (SVGalleyText* held = entry.second->GetText())
                        total += held->GetTextSize();
                const SVGenericRange<int>& range = properties->GetRange();
                properties->SetRange({range.start + total, range.end + total, range.flag});
            }
        }
    }
    for (const auto& entry : mScenes) {
        SVSPScrapText& scrap = *entry.second;
        SVGalleyText* held = scrap.GetText();
        if (!held)
            continue;
        const int size = held->GetTextSize();
        const SVGenericRange<int> pasted = text->ScrapPaste(scrap, SVRangeSpec(at), true, true);
        // A scrap of at most one character stands for an empty scene. It brings no heading
        // paragraph, so the heading is applied at its place and at moves on by one break.
        if (size <= 1) {
            script.ApplySceneHostHeading(at);
            // The next scene starts where this one ended. When the paste reports no range, at
            // stays where it is.
            at += 1;
        } else if (pasted.start != 0x7fffffff) {
            at = pasted.end;
        }
    }
}
