#pragma once

#include "ui/windows/SCScrivoraDocumentWindow.h"

// The window of a rich-text document.
class SCTextDocumentWindow : public SCScrivoraDocumentWindow {
    Q_OBJECT
public:
    explicit SCTextDocumentWindow(QWidget* parent = nullptr);
};
