/*
 * Holds one plain pointer to the source constructed last; a source that unregisters clears it only
 * while still the registered one.
 */
#include "ui/menus/SCRecentDocumentsSource.h"

namespace {

SCRecentDocumentsSource* gShared = nullptr;

} // namespace

SCRecentDocumentsSource::SCRecentDocumentsSource() { gShared = this; }

SCRecentDocumentsSource* SCRecentDocumentsSource::GetShared() { return gShared; }

void SCRecentDocumentsSource::Unregister() {
    if (gShared == this)
        gShared = nullptr;
}
