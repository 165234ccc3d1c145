/*
 * Keeps the icons of two toolbar menu items in step with the active document's tracking state.
 * Validate reads the state once and gives both items the same image. The images are drawn and
 * tinted anew each time, so a changed palette shows at the next validation.
 */
#include "ui/revisions/SCTrackChangesToolbarItem.h"

#include "core/services/app/SVApp.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVDocument.h"
#include "ui/revisions/SCTrackChangesImages.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPalette>

namespace {

QIcon StateImage(const char* name)
{
    return QIcon(SCTrackChangesImages::WithTint(QApplication::palette().color(QPalette::ButtonText),
                                                SCTrackChangesImages::Named(name)));
}

} // namespace

bool SCTrackChangesToolbarItem::IsTracking()
{
    SVApp* app = SVApp::GetInstance();
    const SVDocument* document = app ? app->GetActiveDocument() : nullptr;
    // No application or no active document counts as not tracking.
    return document && static_cast<const SVChangeTracker*>(document)->GetState() == SVChangeTracker::kTrackingOn;
}

QIcon SCTrackChangesToolbarItem::OnStateImage()
{
    return StateImage("icns_TrackChanges_On");
}

QIcon SCTrackChangesToolbarItem::OffStateImage()
{
    return StateImage("icns_TrackChanges_Off");
}

void SCTrackChangesToolbarItem::Validate()
{
    const bool tracking = IsTracking();
    for (QAction* item : GetPopUpMenu()->actions()) {
        // An item without a number in its data yields 0, which matches neither tag, so its icon is
        // left alone.
        const int tag = item->data().toInt();
        if (tag == kTrackingStateTag || tag == kTrackChangesTag)
            item->setIcon(tracking ? OnStateImage() : OffStateImage());
    }
}
