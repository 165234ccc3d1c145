/*
 * Writes the breakdown as a chain of steps: DoStep runs the function held in mNextStep, and that
 * function names its successor or leaves none, which ends the export. After the signature and the
 * category packet, the scene header, page count and element name steps repeat for the scene at
 * mSceneIndex. The category step has to come first because it fills mCategoryIndexes, where the
 * element names look up their category number.
 */
#include "model/exchange/export/SVSchedExportObject.h"

#include "core/streams/text/SVOTextStream.h"
#include "core/strings/SVCase.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/SVElementTextHelpers.h"
#include "model/script/SVScript.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagCategory.h"
#include "model/tags/SVTagDefinition.h"
#include "model/tags/SVTagManager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

// High byte first: 0x0123 becomes the bytes 01 23.
void AppendShort(std::string& bytes, std::uint16_t value) {
    bytes += static_cast<char>(value >> 8);
    bytes += static_cast<char>(value & 0xFF);
}

void AppendInt(std::string& bytes, std::uint32_t value) {
    AppendShort(bytes, static_cast<std::uint16_t>(value >> 16));
    AppendShort(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
}

std::string WithoutAll(std::string text, char removed) {
    text.erase(std::remove(text.begin(), text.end(), removed), text.end());
    return text;
}

// Null without a text, without a script, or when the script is of another type. DoStep tests this
// before it runs a step, which is why the step methods dereference the result unchecked.
SVScript* ScriptOf(const SVSPText* text) { return text ? dynamic_cast<SVScript*>(text->GetScript()) : nullptr; }

} // namespace

SVSchedExportObject::SVSchedExportObject(SVDocument* document, SVTextInterface* text,
                                         std::unique_ptr<SVOTextStream> stream, std::string name,
                                         const SVMemObject* block)
    : SVExportObject(document, text, std::move(stream), std::move(name), kSchedulingKind, block),
      mScriptText(GetScriptText()) {
    mNextStep = [this] { WriteFileHeader(); };
}

// Counted in scenes, to match the scene index that DoStep reports as position.
int SVSchedExportObject::GetTotal() {
    const SVScript* script = ScriptOf(mScriptText);
    return script ? script->GetSceneCount() : 0;
}

bool SVSchedExportObject::DoStep(int& position) {
    if (!mNextStep || !ScriptOf(mScriptText))
        return false;
    // The step may name the next one: the running one is moved out first.
    const std::function<void()> step = std::exchange(mNextStep, nullptr);
    step();
    // Stays on the same scene through its header and page count, and moves on once its element
    // names are written.
    position = mSceneIndex;
    return static_cast<bool>(mNextStep);
}

// 2.3 pages give 2 and 3 eighths (2.4 rounded up); 1.95 gives 7.6, hence 8 eighths, which carry to
// 2 and 0. Negative heights count as 0.
std::pair<std::uint16_t, std::uint16_t> SVSchedExportObject::PagesAndEighths(double pages) {
    const double rounded = std::round(std::max(pages, 0.0) * 1e6) / 1e6;
    double whole = std::floor(rounded);
    // Rounding to a millionth before ceil keeps floating-point noise from adding an eighth:
    // 1.0000000002 eighths stay 1 instead of becoming 2.
    double eighths = std::ceil(std::round((rounded - whole) * 8.0 * 1e6) / 1e6);
    if (eighths >= 8) {
        whole += 1;
        eighths -= 8;
    }
    // The cap keeps the page count within its 16-bit field.
    return {static_cast<std::uint16_t>(std::min(whole, 65535.0)), static_cast<std::uint16_t>(eighths)};
}

std::string SVSchedExportObject::HeadingSummary(const std::string& heading) {
    const std::string intro = WithoutAll(sv::HeadingIntroOf(heading, " ", true), ' ');
    // The location keeps its blanks but loses its hyphens, so the hyphen appended after it marks
    // where the time of day starts.
    const std::string location = WithoutAll(sv::HeadingLocationOf(heading, " ", "-", true), '-');
    const std::string time = WithoutAll(sv::HeadingTimeOfDayOf(heading, "-"), ' ');
    return intro + ' ' + location + '-' + time;
}

void SVSchedExportObject::WritePacket(std::uint16_t kind, const std::string& body) {
    std::string packet;
    packet.reserve(body.size() + 8);
    // The marker goes in as single characters, since a string literal beginning with a zero byte
    // would append nothing.
    packet += '\0';
    packet += '\x23';
    // The length covers the kind and the body, not the marker or itself: a page count body of 6
    // bytes has length 8 in a packet of 14 bytes.
    AppendInt(packet, static_cast<std::uint32_t>(body.size() + 2));
    AppendShort(packet, kind);
    packet += body;
    GetOutputStream().WriteString(packet);
}

std::string SVSchedExportObject::SceneOrdinal() const {
    std::string bytes;
    // Counted from 1: scene index 0 is written as 00 01.
    AppendShort(bytes, static_cast<std::uint16_t>(mSceneIndex + 1));
    return bytes;
}

void SVSchedExportObject::WriteFileHeader() {
    GetOutputStream().WriteString(kSignature);
    mNextStep = [this] { WriteCategoryPacket(); };
}

void SVSchedExportObject::WriteCategoryPacket() {
    const SVTagManager* tags = ScriptOf(mScriptText)->GetTagManager();
    std::vector<const SVTagCategory*> categories;
    // Without a tag manager the packet is still written, with an empty body.
    if (tags) {
        for (const auto& [id, category] : tags->GetTagCategories())
            categories.push_back(&category);
    }
    // Stable, so categories with equal sort numbers keep the order in which the manager lists
    // them.
    std::stable_sort(categories.begin(), categories.end(), [](const SVTagCategory* a, const SVTagCategory* b) {
        return a->GetSortNumber() < b->GetSortNumber();
    });
    std::string body;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        std::string name = categories[i]->GetName();
        sv::StraightenQuotes(name);
        body += name;
        body += '\0';
        // The category's place in this packet is the number by which element name packets refer to
        // it.
        mCategoryIndexes[categories[i]->GetIdentifier()] = static_cast<std::int16_t>(i);
    }
    WritePacket(kCategories, body);
    // A script without scenes has nothing more.
    if (ScriptOf(mScriptText)->GetSceneCount() > 0)
        mNextStep = [this] { WriteSceneHeaderPacket(); };
}

void SVSchedExportObject::WriteSceneHeaderPacket() {
    const SVScene scene = ScriptOf(mScriptText)->GetScene(mSceneIndex);
    // Has the shape HeadingSummary gives: empty intro, blank, location, hyphen, empty time.
    std::string summary = " OMITTED-";
    if (!scene.IsOmitted()) {
        std::string heading = scene.GetHeadingText();
        sv::StraightenQuotes(heading);
        summary = HeadingSummary(heading);
    }
    std::string body = SceneOrdinal() + scene.GetPageNumberString() + '\t' + scene.GetSceneNumber() + '\t' + summary;
    body += '\0';
    WritePacket(kSceneHeader, body);
    mNextStep = [this] { WritePageCountPacket(); };
}

void SVSchedExportObject::WritePageCountPacket() {
    const SVScript& script = *ScriptOf(mScriptText);
    const float pages = SVScriptUtils::CalcLineHeightPages(script.GetSceneRange(mSceneIndex), *mScriptText);
    const auto [whole, eighths] = PagesAndEighths(pages);
    std::string body = SceneOrdinal();
    AppendShort(body, whole);
    AppendShort(body, eighths);
    WritePacket(kPageCount, body);
    mNextStep = [this] { WriteElementNamePackets(); };
}

void SVSchedExportObject::WriteElementNamePackets() {
    SVScript& script = *ScriptOf(mScriptText);
    if (const SVTagManager* tags = script.GetTagManager()) {
        // A definition tagged several times in a scene is written once; the set starts anew with
        // the next scene.
        std::set<SVUUID> written;
        for (const std::uint16_t number : script.GetTagNumsInRange(SVRangeSpec(script.GetSceneRange(mSceneIndex)))) {
            const auto instance = tags->GetTagInstances().find(number);
            if (instance == tags->GetTagInstances().end())
                continue;
            for (const SVUUID& id : instance->second) {
                const SVTagDefinition* definition = tags->FindTagDefinition(id);
                // What the manager does not know has no row to go in.
                if (!definition || written.count(id) != 0)
                    continue;
                const auto category = mCategoryIndexes.find(definition->GetCategory());
                // A definition whose category was not in the category packet has no index to write
                // and is left out.
                if (category == mCategoryIndexes.end())
                    continue;
                written.insert(id);
                std::string name = definition->GetText();
                sv::StraightenQuotes(name);
                std::string body = SceneOrdinal();
                AppendShort(body, static_cast<std::uint16_t>(category->second));
                // The name has no closing zero byte; the packet length tells where it ends.
                WritePacket(kElementName, body + name);
            }
        }
    }
    // Advanced only now, because the scene's earlier packets take their ordinal from this index.
    // After the last scene no step is named and DoStep returns false.
    ++mSceneIndex;
    if (mSceneIndex < script.GetSceneCount())
        mNextStep = [this] { WriteSceneHeaderPacket(); };
}
