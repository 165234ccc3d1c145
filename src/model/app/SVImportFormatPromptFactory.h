#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>

// The notice shown when a document of the legacy binary format (".svr") is opened: saving
// writes the XML format and the old file stays. This base is the silent form: it shows nothing
// and counts as "do not show again", so it suppresses itself on first use.
class SVImportSvrFormatPrompt {
public:
    SVImportSvrFormatPrompt() = default;
    SVImportSvrFormatPrompt(const SVImportSvrFormatPrompt&) = delete;
    SVImportSvrFormatPrompt& operator=(const SVImportSvrFormatPrompt&) = delete;
    virtual ~SVImportSvrFormatPrompt() = default;

    // Shows the notice modally until the writer dismisses it.
    virtual void Show() {}
    // Whether the writer asked not to see the notice again.
    virtual bool IsSuppressChecked() const { return true; }

    const std::string& GetDocumentName() const { return mDocumentName; }
    void SetDocumentName(const std::string& name) { mDocumentName = name; }

    // The notice's text for the document name.
    static std::string MakeMessage(const std::string& documentName);

private:
    std::string mDocumentName;
};

// Makes the import notices. The platform installs its factory, which makes the notice with its
// window for the import prompt kind; this base makes the silent prompt for every kind.
class SVImportFormatPromptFactory : public SVAbstractSingleton<SVImportFormatPromptFactory> {
public:
    // The numbered string whose text is the import prompt kind.
    static constexpr int kImportPromptKindString = 233;
    // The boolean preference (true when missing) that the notice is wanted: this prefix and the
    // import prompt kind.
    static constexpr char kShowImportToPrefix[] = "Show Import To ";

    // A new prompt for the kind, owned by the caller.
    virtual std::unique_ptr<SVImportSvrFormatPrompt> CreatePrompt(const std::string& kind);

    // The text of string 233, read at the first call that finds it and reused after.
    static std::string GetImportPromptKind();
    // While the preference wants the notice: names the prompt after the display name without its
    // extension (the text before the last "."), shows it and stores the opposite of its check box.
    static void ShowImportPromptIfWanted(SVImportSvrFormatPrompt& prompt, const std::string& displayName);
    // The notice is not wanted any more.
    static void SuppressImportPrompt();
};
