#include "model/galleytext/graphics/GalleyPortScope.h"

#include "core/services/notify/SVNotificationCenter.h"

#include <exception>
#include <iostream>

namespace {

// The centre has one hold for the whole process, so the scopes count how deep they are nested.
int gOpenScopes = 0;

} // namespace

GalleyPortScope::GalleyPortScope(memory_ref document) : mDocument(document) {
    if (mDocument && !gal_is_port_set(mDocument)) {
        gal_mark_port_set(mDocument);
        mRaisedBit = true;
    }
    if (gOpenScopes == 0)
        SVNotificationCenter::GetInstance().HoldNotifications({});
    ++gOpenScopes;
}

GalleyPortScope::~GalleyPortScope() {
    if (mRaisedBit)
        gal_clear_port_set(mDocument);
    if (--gOpenScopes > 0)
        return;
    // An observer of a held notification must not take the program down from a destructor.
    try {
        SVNotificationCenter::GetInstance().ReleaseHeldNotifications();
    } catch (const std::exception& error) {
        std::cerr << "Held notifications failed after drawing: " << error.what() << '\n';
    }
}

int GalleyPortScope::GetOpenCount() { return gOpenScopes; }
