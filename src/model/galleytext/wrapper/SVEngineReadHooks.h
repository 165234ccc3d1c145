#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>

// The two read procedures the program puts on the engine's file-handler table, run while any
// engine file is read, before the text object sees the result:
//
// - key 2 (the text of one text block): the engine's own reader, then, when the file's platform
//   code (the document's character-set word) names another platform, every character from 128 to
//   255 of the text just read is taken from that platform's code page to this one's through
//   `kForeignCharTable` (an entry of 0 gives the globals' substitute character). 8-bit text (no
//   byte-order mark) is left to the engine, whose styles widen it by the file's code page.
// - key 24 (the engine's read notification): for each font record of a document a text object
//   owns, a family this machine does not have is replaced by the font-mapping manager's
//   substitute; the record becomes this platform's and the text is laid out anew.
//
// Main thread only, like every engine read.
class SVEngineReadHooks {
public:
    // Font-record marks in `font_flags`. The mapped mark is a bit the engine's font set-up clears,
    // so it lasts for the read that set it and is never carried into a file: a text written here
    // is mapped again wherever it is read. A record with the no-mapping mark keeps its family.
    static constexpr int16_t kFontMapped = 0x0008;
    static constexpr int16_t kFontNoMapping = 0x0200;
    // The platform code of this machine's files.
    static constexpr int64_t kPlatformCode = gal_charset_default;
    // The bits of a platform code that name another platform.
    static constexpr int64_t kForeignPlatformMask = 0xfffff00;
    // Characters 128 to 255 of the other platform's code page (Windows 1252) as this platform's
    // codes (Mac OS Roman), index = character - 128; 0 where there is none.
    static const char16_t kForeignCharTable[128];

    // Registers ReadBlockText for key 2 and ReadFontRecord for key 24 on the globals, with no
    // write procedure. A second call changes nothing.
    static void Install(engine_globals& globals);

    // The engine's read-procedure form. ReadBlockText answers what the engine's reader of key 2
    // answered; ReadFontRecord always succeeds.
    static int64_t ReadBlockText(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra, void* extraRecord,
        int64_t* length);
    static int64_t ReadFontRecord(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra, void* extraRecord,
        int64_t* length);

    // Set by every key-2 read, cleared by one that converted its block from another platform; read
    // right after a read. The text objects hand it to their streams as the legacy string encoding
    // (LegacyEncoding: Mac OS Roman while set, Windows 1252 once cleared) and embedded objects
    // record it as their user value.
    static bool TextReadAsIs();
    static void SetTextReadAsIs(bool asIs);
    static int16_t LegacyEncoding();
};
