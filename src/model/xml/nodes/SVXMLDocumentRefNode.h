#pragma once

#include "core/services/documents/SVDocument.h"

#include <vector>

class SVXML;

// "DocumentRef": the document's own identity ("id" and "DateTime" of the last reference) with
// one "XRef" per earlier identity, oldest first. Written and read before every other node.
class SVXMLDocumentRefNode {
public:
    class Writer {
    public:
        Writer(SVXML& xml, const SVDocument& document) : mXML(xml), mDocument(document) {}
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        virtual ~Writer() = default;

        // Adds "DocumentRef" under the current node; nothing for a document without references.
        virtual void Write();

    private:
        SVXML& mXML;
        const SVDocument& mDocument;
    };

    class Reader {
    public:
        Reader(SVXML& xml, SVDocument& document) : mXML(xml), mDocument(document) {}
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;
        virtual ~Reader() = default;

        // Replaces the document's references by those of "DocumentRef" when there is one. An
        // own reference with an empty "id" gets a new random identity; an "XRef" with an empty
        // "id" is dropped; an "id" that does not parse gives a new random identity; a "DateTime"
        // that does not parse is the time of reading.
        virtual void Read();

    private:
        SVXML& mXML;
        SVDocument& mDocument;
        std::vector<SVDocumentReference> mEntries;
    };
};
