// The binary encoding on memory, case mapping, UTF-16 views of UTF-8 text and the string lists
// read at start-up. Targets (Release build):
//   1,000,000 WriteInt, and 1,000,000 ReadInt back             < 20 ms each way
//   100,000 strings of 32 bytes written and read back           < 20 ms for the round trip
//   100,000 WriteObject (count back-patched) and ReadObject     < 30 ms for the round trip
//   EqualsIgnoreCase of two 30-byte names                       < 1 us per call
//   StripAccents, ToTitleCase, FindCollated on a short text     < 10 us per call: the ICU objects
//                                                               are made once per thread, not
//                                                               per call (0.1 to 1 ms each)
//   UTF16UnitAt at every index of a 10 KB script text           < 10 ms for the walk
//   UTF16Length of a 10 KB script text                          < 10 us (one linear decode)
// (the dense variants, non-ASCII every dozen bytes, are measured against the same targets)
//   Loading 3 string lists of about 1,100 entries in all        < 10 ms
#include "BenchTempFolder.h"
#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/resources/SVStringResList.h"
#include "core/resources/SVStringResourceMgr.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// --- Binary encoding on memory ---

constexpr int kInts = 1'000'000;
constexpr int kStrings = 100'000;
constexpr int kObjects = 100'000;

void BM_WriteInts(benchmark::State& state) {
    for (auto _ : state) {
        SVMemObject block(0, 256);
        SVOStream out(block);
        for (int i = 0; i < kInts; ++i)
            out.WriteInt(i * 7);
        benchmark::DoNotOptimize(block.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kInts);
}
BENCHMARK(BM_WriteInts)->Unit(benchmark::kMillisecond);

void BM_ReadInts(benchmark::State& state) {
    SVMemObject block(0, 256);
    {
        SVOStream out(block);
        for (int i = 0; i < kInts; ++i)
            out.WriteInt(i * 7);
    }
    for (auto _ : state) {
        SVIStream in(block);
        std::int64_t sum = 0;
        for (int i = 0; i < kInts; ++i) {
            int value = 0;
            in.ReadInt(value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kInts);
}
BENCHMARK(BM_ReadInts)->Unit(benchmark::kMillisecond);

void BM_StringRoundTrip(benchmark::State& state) {
    std::vector<std::string> texts;
    for (int i = 0; i < 64; ++i) {
        std::string text = "INT. KITCHEN - NIGHT, take " + std::to_string(1000 + i);
        text.resize(32, '.');
        texts.push_back(text);
    }
    for (auto _ : state) {
        SVMemObject block(0, 256);
        {
            SVOStream out(block);
            for (int i = 0; i < kStrings; ++i)
                out.WriteString(texts[static_cast<std::size_t>(i) % texts.size()]);
        }
        SVIStream in(block);
        std::string text;
        std::size_t total = 0;
        for (int i = 0; i < kStrings; ++i) {
            in.ReadString(text);
            total += text.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kStrings);
}
BENCHMARK(BM_StringRoundTrip)->Unit(benchmark::kMillisecond);

// A small stored item: a number and a short name inside its own block.
class StoredItem : public SVStreamObject {
public:
    void Read(SVIStream& stream) override { stream.ReadInt(mNumber).ReadString(mName); }
    void Write(SVOStream& stream) const override { stream.WriteInt(mNumber).WriteString(mName); }

    int mNumber = 0;
    std::string mName;
};

void BM_ObjectRoundTrip(benchmark::State& state) {
    StoredItem item;
    item.mName = "Scene 12";
    for (auto _ : state) {
        SVMemObject block(0, 256);
        {
            SVOStream out(block);
            for (int i = 0; i < kObjects; ++i) {
                item.mNumber = i;
                out.WriteObject(item);
            }
        }
        SVIStream in(block);
        StoredItem read;
        std::int64_t sum = 0;
        for (int i = 0; i < kObjects; ++i) {
            in.ReadObject(read);
            sum += read.mNumber;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_ObjectRoundTrip)->Unit(benchmark::kMillisecond);

// --- Case mapping ---

// 30 bytes each, with an accented letter, equal but for case.
const std::string kName = "Mary Ann Jos\xC3\xA9 de la Croix V.O";
const std::string kUpperName = "MARY ANN JOS\xC3\x89 DE LA CROIX V.O";

void BM_EqualsIgnoreCase(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sv::EqualsIgnoreCase(kName, kUpperName));
}
BENCHMARK(BM_EqualsIgnoreCase);

void BM_StripAccents(benchmark::State& state) {
    const std::string text = "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e at the caf\xC3\xA9 with Jos\xC3\xA9";
    for (auto _ : state)
        benchmark::DoNotOptimize(sv::StripAccents(text));
}
BENCHMARK(BM_StripAccents);

void BM_ToTitleCaseWords(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = kUpperName;
        sv::ToTitleCase(text, 1);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ToTitleCaseWords);

void BM_FindCollated(benchmark::State& state) {
    const std::string text = "At the caf\xC3\xA9 with Johnny, like I told you. Mary Ann Jos\xC3\xA9 waits outside.";
    for (auto _ : state)
        benchmark::DoNotOptimize(sv::FindCollated("jose", text));
}
BENCHMARK(BM_FindCollated);

// --- UTF-16 views of UTF-8 text ---

// 10 KB of text made of one scene repeated.
std::string TenKilobytesOf(const std::string& scene) {
    std::string result;
    while (result.size() + scene.size() <= 10 * 1024)
        result += scene;
    return result;
}

// Script text as it is typed: ASCII but for typographic quotes and apostrophes in the dialogue
// and an accented name now and then.
const std::string& CodecScriptText() {
    static const std::string text = TenKilobytesOf(
        "INT. KITCHEN - NIGHT\n"
        "John pours coffee. JOS\xC3\x89 watches from the door, arms folded.\n"
        "JOHN\n"
        "Where were you last night? I waited until the rain stopped.\n"
        "JOS\xC3\x89 (V.O.)\n"
        "\xE2\x80\x9C" "At the cafe with Johnny, like I told you.\xE2\x80\x9D\n"
        "John\xE2\x80\x99s phone buzzes on the table. He ignores it.\n");
    return text;
}

// A worst case: an accented letter, a typographic quote or an emoji every dozen bytes.
const std::string& DenseText() {
    static const std::string text = TenKilobytesOf(
        "INT. CAF\xC3\x89 - NIGHT\n"
        "Jos\xC3\xA9 wipes the counter. \xE2\x80\x9CWe\xE2\x80\x99re closed,\xE2\x80\x9D he says.\n"
        "MARY ANN\n"
        "Just one cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e. \xF0\x9F\x99\x8F\n");
    return text;
}

const std::string& TenKilobyteText(const benchmark::State& state) {
    return state.range(0) == 0 ? CodecScriptText() : DenseText();
}

void BM_UTF16UnitAtEveryIndex(benchmark::State& state) {
    const std::string& text = TenKilobyteText(state);
    const int length = sv::UTF16Length(text);
    for (auto _ : state) {
        unsigned sum = 0;
        for (int i = 0; i < length; ++i)
            sum += sv::UTF16UnitAt(text, i);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["units"] = length;
}
BENCHMARK(BM_UTF16UnitAtEveryIndex)->ArgName("dense")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UTF16Length(benchmark::State& state) {
    const std::string& text = TenKilobyteText(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(sv::UTF16Length(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_UTF16Length)->ArgName("dense")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// --- String lists at start-up ---

// Three string lists as the application ships them: 568, 447 and 116 entries behind a set name,
// with comments, blank lines and escapes. The folder is removed at exit.
class StringListsFolder : public BenchTempFolder {
public:
    StringListsFolder() : BenchTempFolder("bench-strings") {
        Write("Scrivora.txt", "Scrivora", 568);
        Write("Additional Strings.txt", "Additional Strings", 447);
        Write("Core.txt", "Core", 116);
    }

private:
    void Write(const std::string& file, const std::string& set, int entries) const {
        std::ofstream out(Path() / file, std::ios::binary);
        out << "// Strings of the " << set << " set, one per line.\n##" << set << "\n";
        for (int i = 0; i < entries; ++i) {
            if (i % 50 == 0)
                out << "\n// Group " << i / 50 << "\n";
            out << "Entry " << i << ": Unable to save the document \\\"%s\\\" to the folder.\\n"
                << "Caf\xC3\xA9 \xE2\x80\x9C" << set << "\xE2\x80\x9D\n";
        }
    }
};

void BM_LoadStringLists(benchmark::State& state) {
    static const StringListsFolder folder;
    const SVDirectory directory = SVDirectoryFactory::Instance().MakeDirectory(folder.Path().string());
    std::size_t entries = 0;
    for (auto _ : state) {
        SVStringResourceMgr manager(directory);
        entries = 0;
        for (const auto& list : manager.GetLists())
            entries += list->GetEntries().size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_LoadStringLists)->Unit(benchmark::kMillisecond);

} // namespace
