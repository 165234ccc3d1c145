#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <string>

class SVIStream;
class SVSPDocument;
class SVSPText;

// The reader of the older binary document format (".svr", templates ".svt"): a 20-byte header
// (its first value, the header length, is 20) followed by a whole text-engine file whose text
// becomes the script text and whose custom keys (1797 to 1813 and 10000) carry the older
// settings as packed objects, each kept as the engine meets it and handed to its conversion. Nothing
// writes the format. The keys are converted in file order once the engine has finished reading the
// text, so that no conversion meets a text in the middle of its read.
//
// A body the engine cannot read to its end keeps what was read: the writer hears the alert beep
// and is told "The document is damaged; only part of it could be read". A key whose data does not
// hold its objects is left out the same way. The key handlers and the document being read exist
// only while a body is read, also when a conversion throws. Main thread only; one read at a time.
class SVFourFileReader {
public:
    // The size of the header and the value its first field holds.
    static constexpr int kHeaderLength = 20;
    static constexpr char kDamagedMessage[] = "The document is damaged; only part of it could be read";

    SVFourFileReader() = default;
    SVFourFileReader(const SVFourFileReader&) = delete;
    SVFourFileReader& operator=(const SVFourFileReader&) = delete;
    virtual ~SVFourFileReader() = default;

    // Whether the stream holds a file of the format: the header's length is 20 and the engine's
    // signature follows it. Read on a second stream over the same storage; the stream given is
    // rewound.
    static bool IsLegacyFile(SVIStream& stream);
    // Reads the whole file into the document (the caller has made sure it is one), then builds
    // the scene list and posts "document has finished opening", as the document's own read does.
    void Read(SVIStream& stream, SVSPDocument& document);
    // The seven header fields; false as soon as the first is not 20; with the check, true only
    // when the engine's signature block stands right after the header.
    static bool ReadHeader(SVIStream& stream, bool checkSignature);
    // The engine read of the body with the key handlers installed; false when the engine refused
    // or stopped, or a key was damaged.
    bool ReadBody(SVIStream& stream, SVSPDocument& document);
    // Notes and dual dialogues made again, the layout refreshed and the elements applied.
    void FinishRead(SVSPDocument& document);

    static void InstallKeyHandlers();
    static void RemoveKeyHandlers();
    // The read procedure of every custom key: it keeps the key's data for its conversion, which
    // runs once the engine has finished the text. It always answers 1 (handled).
    static int64_t ReadKey(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra, void* extraRecord,
                           int64_t* length);
    // The engine's file procedure over an input stream: verb 2 stores the stream's length, verbs 0
    // and 1 read `size` bytes at the position (a memory record is sized first). A size beyond the
    // bytes left is refused before anything is sized or read: the engine's end-of-file error.
    static int64_t FileProc(void* data, int64_t verb, int64_t* position, int64_t* size, void* stream);

    // The document being read (null outside a read).
    static SVSPDocument* GetCurrentDocument();
    // Whether the last read had to leave something out.
    bool WasDamaged() const { return mDamaged; }

    // Makes this the script document's reader of the format (SVSPDocument::SetLegacyReader).
    static void Register();
    static void Unregister();

private:
    // Unpacks and converts one key's data into the script text.
    static void ConvertKey(SVSPText& text, int64_t key, const std::string& bytes);

    bool mDamaged = false;
};
