#pragma once

class SVDirectory;

// The platform's dialog in which the writer chooses a folder, made by the dialog factory
// (SVDialogFactory::NewChooseFolderDialog) with the folder it opens on and a caption.
class SVChooseDirectoryDialogImp {
public:
    virtual ~SVChooseDirectoryDialogImp() = default;

    // The folder chosen; read only after Run answered false.
    virtual SVDirectory GetDirectory() const = 0;
    // Runs the dialog modally; true when the writer cancelled.
    virtual bool Run() = 0;
};
