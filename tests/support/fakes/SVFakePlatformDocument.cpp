/*
 * Logs the calls a test makes on a platform document and does its saving to real files. Save,
 * SaveTo and WriteCopyTo all go through WriteDocument, and differ in which state they update once
 * it succeeds.
 */
#include "support/fakes/SVFakePlatformDocument.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/files/SVFile.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"

#include <exception>
#include <string_view>

void SVTestDocument::Read(SVIStream& stream) { stream.ReadString(content); }

void SVTestDocument::Write(SVOStream& stream) const { stream.WriteString(content); }

void SVFakePlatformDocument::SetModified(bool value) {
    calls.push_back(value ? "SetModified 1" : "SetModified 0");
    modified = value;
}

std::string SVFakePlatformDocument::GetName(int form) const {
    (void)form;
    return name;
}

void SVFakePlatformDocument::SetName(const std::string& newName) {
    calls.push_back("SetName " + newName);
    name = newName;
}

bool SVFakePlatformDocument::WriteDocument(const std::string& path) {
    SVDocument* document = GetDocument();
    if (!document || path.empty())
        return false;
    try {
        SVMemObject block;
        {
            // The inner scope destroys the stream before the block's bytes are read below.
            SVOStream out(block);
            document->Write(out);
        }
        sv::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(block.GetData()),
                                                       static_cast<std::size_t>(block.GetSize())));
    } catch (const std::exception&) {
        return false;
    }
    // Reached only after a successful write; the failing paths return earlier.
    document->AddReference();
    return true;
}

bool SVFakePlatformDocument::Save() {
    calls.push_back("Save");
    // An untitled document fails here without writing, and modified keeps its value.
    if (fileSpec.IsEmpty() || !WriteDocument(fileSpec.GetPath()))
        return false;
    modified = false;
    return true;
}

bool SVFakePlatformDocument::SaveTo(const SVFileSpec& spec) {
    calls.push_back("SaveTo " + spec.GetName());
    if (!WriteDocument(spec.GetPath()))
        return false;
    // The new spec and name are taken over only after the write, so a failed save leaves the
    // document tied to its former file.
    fileSpec = spec;
    name = spec.GetName();
    modified = false;
    return true;
}

bool SVFakePlatformDocument::WriteCopyTo(const SVFile& file) {
    calls.push_back("WriteCopyTo " + file.GetName());
    // A copy leaves fileSpec, name and modified as they were.
    return WriteDocument(file.GetPath());
}

void SVFakePlatformDocument::Close() {
    // Logged before the action runs, because calls may be gone afterwards. Moving onClose into a
    // local keeps the running function alive if this object is destroyed, and no member may be
    // touched after it.
    calls.push_back("Close");
    // The action may destroy this platform document, as the platform's close does.
    if (std::function<void()> action = std::move(onClose))
        action();
}
