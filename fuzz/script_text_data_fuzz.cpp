// Arbitrary bytes read as the script-level data a script text carries in the binary document
// stream, in both stream forms (plain and data file), into the text of a script that holds
// data of its own; and as the records it nests that have readers of their own: a voice, an
// actor, the table-read settings, the index-card settings and the scene-summary object. A read
// either completes or raises "Corrupted file"; a failed data read must leave the text and its
// script as they were, and what was read is written again.
#include "core/kernel/SVException.h"
#include "core/streams/SVByteOrder.h"
#include "core/streams/data/SVIDataStream.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/cards/SVIndexCardPrefs.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/scripttext/summaries/SVSceneSummaryEmbedRef.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/SVVoiceSpec.h"

#include "fuzz_model_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace {

// The text's data block without the body of its eleventh entry and without the block's length,
// which counts that body: the header manager that holds a place there is a galley document, into
// which the engine writes machine values of the moment (their size changes as fonts are met).
std::string DataBytes(const SVSPText& text)
{
    SVMemObject block;
    SVOStream out(block);
    out.WriteObject(text.GetTextData());
    const std::string bytes(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
    const auto length = [&](std::size_t at) {
        return static_cast<std::size_t>(sv::bytes::LoadBE32(reinterpret_cast<const unsigned char*>(bytes.data() + at)));
    };
    std::size_t at = 4;
    for (int entry = 1; entry < 11; ++entry)
        at += 4 + length(at);
    return bytes.substr(4, at - 4) + bytes.substr(at + 4 + length(at));
}

// Reads the object from a fresh stream over the bytes; false when the stream refused them.
template <class Stream>
bool ReadWith(const SVMemObject& bytes, SVStreamObject& object)
{
    SVMemObject block(bytes);
    block.SetPosition(0);
    Stream in(block);
    try {
        if constexpr (std::is_same_v<Stream, SVIDataStream>) {
            if (!in.Open())
                return false;
        }
        in.ReadObject(object);
        return true;
    } catch (const SVException&) {
        return false;
    }
}

void WriteAgain(const SVStreamObject& object)
{
    SVMemObject out;
    SVOStream stream(out);
    stream.WriteObject(object);
}

template <class Record>
void ReadRecord(const SVMemObject& bytes)
{
    Record record;
    if (ReadWith<SVIStream>(bytes, record))
        WriteAgain(record);
}

template <class Stream>
void ReadScriptData(const SVMemObject& bytes)
{
    SVScript script;
    SVSPText& text = *script.GetText();
    text.GetTextData().SetCastListElementName("Mine");
    text.GetTextData().GetActors().push_back(SVActor("Woman 1"));
    const std::string before = DataBytes(text);
    if (!ReadWith<Stream>(bytes, text.GetTextData())) {
        const std::string after = DataBytes(text);
        if (after != before) {
            std::size_t at = 0;
            while (at < before.size() && at < after.size() && before[at] == after[at])
                ++at;
            std::fprintf(stderr, "a failed read changed the data: sizes %zu and %zu, first difference at %zu\n",
                         before.size(), after.size(), at);
            std::abort();
        }
        return;
    }
    WriteAgain(text.GetTextData());
}

} // namespace

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    const SVMemObject bytes = fuzz_bytes(data, size);

    ReadScriptData<SVIStream>(bytes);
    ReadScriptData<SVIDataStream>(bytes);
    ReadRecord<SVVoiceSpec>(bytes);
    ReadRecord<SVActor>(bytes);
    ReadRecord<SVVoicePrefs>(bytes);
    ReadRecord<SVIndexCardPrefs>(bytes);

    SVSceneSummaryEmbedRef summary{std::string()};
    if (ReadWith<SVIStream>(bytes, summary))
        WriteAgain(summary);
}
