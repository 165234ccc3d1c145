/*
 * Keeps the Qt window through a guarded pointer without owning it, so a destroyed window reads as
 * null.
 */
#include "ui/windows/SCDocumentWindowOwner.h"

#include "ui/windows/SCScrivoraDocumentWindow.h"

SCDocumentWindowOwner::SCDocumentWindowOwner(QObject* parent) : QObject(parent) {}

SCDocumentWindowOwner::~SCDocumentWindowOwner() = default;

void SCDocumentWindowOwner::SetMainWindow(SCScrivoraDocumentWindow* window) { mWindow = window; }
