// Writes the seeds of the embedded-object and script-clipboard targets from a script document's
// paragraphs (an XML file with a "Content" node): each dual dialogue and omitted scene the
// paragraphs make, in its stored form after the byte that picks the current stream version, into
// the first folder; each dual-dialogue column's script scrap, with the element list it carries,
// into the second.
#include "core/kernel/SVException.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/elements/SVBuiltInElements.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptUtils.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"

#include "fuzz_new_script.h"
#include "fuzz_seed_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The embedded-object target picks its stream version from the first byte, from 9.
constexpr char kCurrentVersionByte = static_cast<char>(SVStreamObject::kCurrentStreamVersion - 9);

bool Save(const SVStreamObject& object, const std::string& path, bool versionByte)
{
    return fuzz_save_seed(object, path, versionByte ? static_cast<unsigned char>(kCurrentVersionByte) : -1);
}

// The objects of one script's paragraphs; the number of files that could not be written.
int WriteSeeds(SVScript& script, const std::string& objects, const std::string& scraps)
{
    SVSPText& text = *script.GetText();
    int failures = 0;
    int number = 0;
    for (int at = 0; text.FindNextEmbeddedRef(at, kEmbeddedDualDialogue).GetKind() == kEmbeddedDualDialogue; ++at) {
        const auto dual = SVEmbeddedDualDialogue::At(text, at);
        if (!dual)
            continue;
        const std::string name = "dual-dialogue-" + std::to_string(++number);
        failures += !Save(*dual, objects + "/" + name, true);
        failures += !Save(*dual->GetColumnScrap(kDualDialogueLeft), scraps + "/" + name + "-left", false);
        failures += !Save(*dual->GetColumnScrap(kDualDialogueRight), scraps + "/" + name + "-right", false);
    }
    number = 0;
    for (int at = 0; text.FindNextEmbeddedRef(at, kEmbeddedOmittedScene).GetKind() == kEmbeddedOmittedScene; ++at) {
        if (const auto omitted = SVEmbeddedOmittedScene::At(text, at))
            failures += !Save(*omitted, objects + "/omitted-scene-" + std::to_string(++number), true);
    }
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <paragraphs.xml> <embedded objects folder> <scrap folder>\n", argv[0]);
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    GalleyEngineStartUp();
    int failures = 0;
    {
        SVMemObject block;
        block.Write(bytes.data(), static_cast<int>(bytes.size()));
        auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
        const auto made = fuzz_new_script();
        SVScript& script = *made;
        try {
            failures = xml->Parse(block) ? 0 : 1;
            if (!failures) {
                SVNotificationCenter::GetInstance().PostNotification("document is being opened", &script);
                SVSPXMLText(*xml, *script.GetText(), script).ReadChild("Content");
                SVNotificationCenter::GetInstance().PostNotification("document has finished opening", &script);
                failures = WriteSeeds(script, argv[2], argv[3]);
            }
        } catch (const SVException&) {
            failures = 1;
        }
        if (failures)
            std::fprintf(stderr, "%s: the paragraphs do not read or their objects were not written\n", argv[1]);
    }
    GalleyEngineShutDown();
    return failures ? 1 : 0;
}
