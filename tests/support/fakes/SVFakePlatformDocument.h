#pragma once

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVPlatformDocument.h"
#include "support/fakes/SVFakeWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A document whose binary form is its content string.
class SVTestDocument : public SVDocument {
public:
    explicit SVTestDocument(SVPlatformDocument* platformDocument = nullptr, std::string text = std::string())
        : SVDocument(platformDocument), content(std::move(text)) {}

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    int CountPages() override { return 1; }
    SVTextInterface* GetTextInterface() override { return nullptr; }
    std::shared_ptr<SVTextInterface> GetSharedTextInterface() override { return nullptr; }

    std::string content;
};

// A platform document over real files: saving writes the document's binary form through the
// atomic writer to its file spec, which starts empty (an untitled document). Records the calls
// it is asked ("Redraw", "SetModified 1", "Close", ...).
class SVFakePlatformDocument : public SVPlatformDocument {
public:
    SVFakePlatformDocument() = default;
    explicit SVFakePlatformDocument(std::unique_ptr<SVDocument> document) : SVPlatformDocument(std::move(document)) {}

    void Redraw() override { calls.push_back("Redraw"); }
    void SetModified(bool value) override;
    bool IsModified() const override { return modified; }
    std::string GetName(int form) const override;
    void SetName(const std::string& newName) override;
    void AutosaveWillSave(const std::string& message) override { calls.push_back("AutosaveWillSave " + message); }
    void AutosaveDidSave() override { calls.push_back("AutosaveDidSave"); }
    bool Save() override;
    SVWindow* GetWindow() const override { return &window; }
    SVWindowState GetWindowState() const override { return window.GetWindowState(); }
    void ApplyWindowState(const SVWindowState& state) override { window.ApplyWindowState(state); }
    bool SaveTo(const SVFileSpec& spec) override;
    bool WriteCopyTo(const SVFile& file) override;
    bool HasFile() const override { return !fileSpec.IsEmpty(); }
    std::shared_ptr<SVPrintSpecImp> GetPrintSpec() const override { return printSpec; }
    SVFileSpec GetFileSpec() const override { return fileSpec; }
    void SetFileSpec(const SVFileSpec& spec) override {
        calls.push_back("SetFileSpec " + spec.GetName());
        fileSpec = spec;
    }
    void Close() override;
    void SaveAs() override { calls.push_back("SaveAs"); }

    // Writes the document's binary form to the path; false when the write failed.
    bool WriteDocument(const std::string& path);

    std::string name = "Untitled";
    bool modified = false;
    SVFileSpec fileSpec;
    std::shared_ptr<SVPrintSpecImp> printSpec;
    mutable SVFakeWindow window;
    std::vector<std::string> calls;
    // Run by Close, for tests that let the platform document go as the platform would.
    std::function<void()> onClose;
};
