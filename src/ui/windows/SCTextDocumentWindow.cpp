/*
 * Passes the parent widget on to the base window.
 */
#include "ui/windows/SCTextDocumentWindow.h"

SCTextDocumentWindow::SCTextDocumentWindow(QWidget* parent) : SCScrivoraDocumentWindow(parent) {}
