/*
 * Passes the parent to the base class and adds nothing else.
 */
#include "ui/windows/titlepage/SCTitlePageWindow.h"

SCTitlePageWindow::SCTitlePageWindow(QWidget* parent) : SCScrivoraDocumentWindow(parent) {}

SCTitlePageWindow::~SCTitlePageWindow() = default;
