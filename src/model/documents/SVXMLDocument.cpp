/*
 * Holds one XML tree, or a stream standing in for it, and carries a core document into and out of
 * it through the virtual SaveDocument and LoadDocument. A save goes through Serialise, which
 * writes the root, lets the subclass write its nodes and turns the result into text before any
 * file is touched. The tree and the stream share the mXML pointer, so subclasses write through
 * GetXML without knowing which one is in place.
 */
#include "model/documents/SVXMLDocument.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVFile.h"
#include "core/kernel/SVException.h"
#include "core/services/documents/SVDocument.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLPageColors.h"
#include "model/xml/writing/SVXMLStreamWriter.h"

#include <stdexcept>
#include <utility>

SVXMLDocument::SVXMLDocument(std::shared_ptr<SVXML> xml) : mXML(std::move(xml)) {}

SVXMLDocument::SVXMLDocument(SVDocument& document)
    : mDocument(&document), mXML(SVXMLFactory::GetInstance()->CreateXML()) {}

SVXMLDocument::~SVXMLDocument() = default;

std::string SVXMLDocument::ToString() {
    try {
        return mXML->WriteToString();
    } catch (...) {
        return {};
    }
}

int SVXMLDocument::GetVersion() const {
    return mXML->GetAttributeInt("Version");
}

void SVXMLDocument::Load(SVDocument& document, const std::string& /*name*/) {
    mDocument = &document;
    // Read before LoadDocument, while the cursor is still on the root.
    const bool opened = SVXMLStringToBool(mXML->GetAttribute("Template"), false);
    if (auto* galley = dynamic_cast<SVGalleyDocument*>(&document))
        galley->SetOpenedAsTemplate(opened);
    LoadDocument();
}

void SVXMLDocument::WriteRoot() {
    // The settings writers leave out colours equal to the page colours the page layout records
    // during this save; they start from black for every save.
    SVXMLPageColors::Reset();
    mXML->NewDocument(kRootName);
    mXML->SetAttribute("Version", static_cast<std::int32_t>(GetCurrentVersion()));
    mXML->SetAttribute("DocumentType", GetDocumentType());
    const auto* galley = dynamic_cast<const SVGalleyDocument*>(mDocument);
    // Gives false when there is no core document or it is not a Galley document.
    mXML->SetAttribute("Template", SVXMLBoolToString(galley && galley->IsSavingAsTemplate()));
}

std::string SVXMLDocument::Serialise() {
    // Kept so that a failed stream attempt can put the tree back; after a successful one mXML
    // stays on the closed stream, from which ToString takes the text.
    const std::shared_ptr<SVXML> tree = mXML;
    try {
        const auto stream = std::make_shared<SVXMLStreamWriter>(GetSizeHint());
        mXML = stream;
        WriteRoot();
        SaveDocument();
        stream->Close();
    } catch (const SVXMLStreamWriter::NotStreamable&) {
        // The root and the nodes are written again from the start, so one save can call
        // SaveDocument twice, with its notifications.
        mXML = tree;
        WriteRoot();
        SaveDocument();
    } catch (...) {
        mXML = tree;
        throw;
    }
    std::string text = ToString();
    if (text.empty())
        throw SVFileException("The document could not be written as XML.");
    return text;
}

void SVXMLDocument::SaveToFile(const SVFile& file) {
    SaveToFile(file.GetPath());
}

void SVXMLDocument::WriteFile(const std::string& path) {
    // Comes before the writer exists, so a failed serialisation never reaches the file.
    const std::string text = Serialise();
    SVAtomicFileWriter writer(path, 0644);
    writer.Write(text);
    writer.Commit();
}

void SVXMLDocument::SaveToFile(const std::string& path) {
    WriteFile(path);
    if (mDocument)
        mDocument->SetModified(false);
}

void SVXMLDocument::WriteCopyToFile(const std::string& path) {
    WriteFile(path);
}

std::string SVXMLDocument::SaveToString() {
    return Serialise();
}
