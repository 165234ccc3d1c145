#pragma once

#include "core/services/dialogs/SVGenericSaveAsDialog.h"

#include <string>
#include <vector>

// The bare save panel over Qt's own QFileDialog: titled "Save As", proposing the name, with the
// list of types it is given (none by default) and no accessory. Made with an extension, it
// proposes the name with it and, when the writer's choice lacks it, asks before the name with
// the extension added replaces an existing file (the panel itself asked only about the name as
// typed).
class SCGenericSaveAsDialog : public SVGenericSaveAsDialog {
public:
    static constexpr char kTitle[] = "Save As";
    // The question before the name with the extension replaces a file: prefix, file name, suffix.
    static constexpr char kReplacePrefix[] = "\"";
    static constexpr char kReplaceSuffix[] = "\" already exists. Do you want to replace it?";

    // An empty extension: the name as given and no question of its own.
    explicit SCGenericSaveAsDialog(std::string proposedName, std::string extension = std::string());

    // Shows the panel modally (through the modal presenter). False for Cancel, and when the
    // writer declines to replace the file the extension names.
    bool Run() override;
    SVFileSpec GetFileSpec() const override;
    SVFileSpec GetFileSpec(const std::string& extension) const override;
    // The descriptions become the panel's name filters, the first one chosen.
    void SetFileTypes(const std::string& types) override;

    const std::string& GetProposedName() const { return mProposedName; }

private:
    std::string mProposedName;
    std::string mExtension;
    std::string mChosen;
    std::vector<std::string> mTypeNames;
};
