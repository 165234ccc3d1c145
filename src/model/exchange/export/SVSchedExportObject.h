#pragma once

#include "core/kernel/SVUUID.h"
#include "model/exchange/export/SVExportObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

// The production breakdown of a script for scheduling programs: the signature "SSI*", then
// packets of a marker (0x00 0x23), a 32-bit length (the body's plus 2), a 16-bit kind and the
// body, all numbers big-endian. One category packet (kind 0: each tag category's name and a 0
// byte, by sort order); then per scene its header (kind 1: ordinal, page label, tab, scene
// number, tab, heading summary, 0 byte), its length (kind 3: ordinal, whole pages, eighths) and
// one packet per tag definition used in it (kind 2: ordinal, category index, name). Each step
// writes one packet group and names the step after it. Dual dialogues stay embedded.
class SVSchedExportObject : public SVExportObject {
public:
    static constexpr char kSignature[] = "SSI*";
    enum PacketKind : std::uint16_t { kCategories = 0, kSceneHeader = 1, kElementName = 2, kPageCount = 3 };

    SVSchedExportObject(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream,
                        std::string name, const SVMemObject* block = nullptr);

    bool DoStep(int& position) override;
    int GetTotal() override;

    // The whole pages and eighths of a height in pages: rounded to a millionth, eighths rounded
    // up, eight eighths carried into a page.
    static std::pair<std::uint16_t, std::uint16_t> PagesAndEighths(double pages);
    // The heading as intro without blanks, a blank, location without hyphens, "-", time of day
    // without blanks.
    static std::string HeadingSummary(const std::string& heading);

private:
    void WriteFileHeader();
    void WriteCategoryPacket();
    void WriteSceneHeaderPacket();
    void WritePageCountPacket();
    void WriteElementNamePackets();
    void WritePacket(std::uint16_t kind, const std::string& body);
    std::string SceneOrdinal() const;

    std::function<void()> mNextStep;
    SVSPText* mScriptText;
    std::uint16_t mSceneIndex = 0;
    std::map<SVUUID, std::int16_t> mCategoryIndexes;
};
