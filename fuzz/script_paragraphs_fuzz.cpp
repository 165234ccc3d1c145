// Arbitrary bytes parsed as an XML tree and read as the "Content" of a script document (and its
// "AltCollection") into a fresh script with the default elements: paragraphs, runs with their
// tracked-change markups, scene properties, links, alternates and user data. A script that
// reads is written again, and that text must read into a second script with the same characters.
#include "core/kernel/SVException.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scriptxml/paragraphs/SVXMLAltCollectionNode.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFactory.h"

#include "fuzz_model_target.h"
#include "fuzz_new_script.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// false when the reader refused the tree.
bool ReadInto(SVXML& xml, SVScript& script)
{
    SVSPText& text = *script.GetText();
    try {
        SVSPXMLText(xml, text, script).ReadChild("Content");
        SVXMLAltCollectionNode(xml, text.GetAltManager()).Read(text.GetChangeTracker());
    } catch (const SVException&) {
        return false;
    }
    return true;
}

std::string AllText(SVScript& script)
{
    SVSPText& text = *script.GetText();
    return text.ImpGetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

} // namespace

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    auto xml = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    if (!xml->Parse(fuzz_bytes(data, size)))
        return;
    auto script = fuzz_new_script();
    if (!ReadInto(*xml, *script))
        return;
    auto saved = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    saved->NewDocument("Scrivora");
    saved->SetAttribute("Version", std::int32_t{6});
    script->GetTrackChangeMarkups().Clear();
    SVSPXMLText(*saved, *script->GetText(), *script).Write("Content", {});
    SVXMLAltCollectionNode(*saved, script->GetText()->GetAltManager()).Write();
    auto again = SVAbstractSingleton<SVXMLFactory>::GetInstance()->CreateXML();
    const std::string text = saved->WriteToString();
    SVMemObject block;
    block.Write(text.data(), static_cast<int>(text.size()));
    if (!again->Parse(block))
        std::abort();
    auto second = fuzz_new_script();
    if (!ReadInto(*again, *second) || AllText(*second) != AllText(*script))
        std::abort();
}
