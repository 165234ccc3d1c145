#pragma once

#include <cstddef>
#include <memory>
#include <string>

class SVDocument;
class SVFile;
class SVXML;

// The XML document of one core document: owns the tree, writes and reads its root ("Scrivora"
// with "Version", "DocumentType" and "Template"), serialises the tree and writes it into files.
// Made for one load or one save and dropped after it. The document classes (the rich text's and
// the script's) fix which nodes exist and in which order they are read and written.
class SVXMLDocument {
public:
    static constexpr char kRootName[] = "Scrivora";

    // Over a tree the factory parsed and accepted: no core document yet, template flag false.
    explicit SVXMLDocument(std::shared_ptr<SVXML> xml);
    // For saving: a new empty tree and the core document (not owned).
    explicit SVXMLDocument(SVDocument& document);
    SVXMLDocument(const SVXMLDocument&) = delete;
    SVXMLDocument& operator=(const SVXMLDocument&) = delete;
    virtual ~SVXMLDocument();

    // The tree as UTF-8 text (pretty printed, with the XML declaration); "" when serialising
    // failed.
    virtual std::string ToString();
    // About the bytes the document's file takes, for the buffer a save reserves; 0 when unknown.
    virtual std::size_t GetSizeHint() const { return 0; }
    // "Script" or "Text".
    virtual std::string GetDocumentType() const = 0;
    // Writes every node of the document under the root.
    virtual void SaveDocument() = 0;
    // Reads every node of the tree into the core document.
    virtual void LoadDocument() = 0;

    SVXML& GetXML() const { return *mXML; }
    const std::shared_ptr<SVXML>& GetSharedXML() const { return mXML; }
    SVDocument* GetDocument() const { return mDocument; }
    void SetDocument(SVDocument* document) { mDocument = document; }
    // "Version" of the current node (the root until a document class moves the cursor); -1 when
    // missing or not a number.
    int GetVersion() const;
    static int GetCurrentVersion() { return 6; }
    bool IsTemplate() const { return mTemplate; }
    void SetTemplate(bool value) { mTemplate = value; }

    // Sets the core document, gives a Galley document its opened-as-template flag from the
    // root's "Template", then reads every node. The name is not used.
    void Load(SVDocument& document, const std::string& name);
    // Starts the tree anew with the root and its attributes; the page colours the settings
    // writers compare against start from black.
    void WriteRoot();
    // Serialises the whole document to memory, then replaces the file with the bytes at once
    // (SVAtomicFileWriter). An empty or failed serialisation throws and writes nothing; so does a
    // failed write, which leaves the old file as it was. The core document's modified mark
    // clears only once the file has been replaced.
    void SaveToFile(const SVFile& file);
    void SaveToFile(const std::string& path);
    // The same write for a copy: the file is replaced as above, and the core document's modified
    // mark stays as it was, since its own file was not written.
    void WriteCopyToFile(const std::string& path);
    // The whole document as text; the modified mark stays as it was. Throws when serialising
    // fails.
    std::string SaveToString();

private:
    // The serialised document, never empty: throws when it cannot be made. The writers' calls
    // are streamed into the text as they come; a writer that reads back what was written (which
    // a stream cannot do) makes the save run again over a tree.
    std::string Serialise();
    // Serialises, then replaces the file with the bytes; throws on any failure.
    void WriteFile(const std::string& path);

    SVDocument* mDocument = nullptr;
    bool mTemplate = false;
    std::shared_ptr<SVXML> mXML;
};
