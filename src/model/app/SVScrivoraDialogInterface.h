#pragma once

// A dialog of the application as a whole (not of a document), as core code sees it: the platform
// side fills the three operations with its window.
class SVScrivoraDialogInterface {
public:
    SVScrivoraDialogInterface() = default;
    SVScrivoraDialogInterface(const SVScrivoraDialogInterface&) = delete;
    SVScrivoraDialogInterface& operator=(const SVScrivoraDialogInterface&) = delete;
    virtual ~SVScrivoraDialogInterface() = default;

    virtual void Show() = 0;
    // Closes the dialog's window.
    virtual void Close() = 0;
    // Whether the dialog's window is showing.
    virtual bool IsVisible() const = 0;
};
