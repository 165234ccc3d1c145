/*
 * Reflects a validated command on a toolbar action, as a check mark or by swapping its icon. The
 * action's image name property remembers which image is showing, so a later validation, through a
 * new object, can tell whether a swap is due.
 */
#include "platform/commands/SCToolbarCommandUIObject.h"

#include "platform/app/SCCBundle.h"

#include <QAction>
#include <QUrl>

namespace {
constexpr char kSelected[] = "Selected";
}

SCToolbarCommandUIObject::SCToolbarCommandUIObject(QAction* action, ImageLookup lookup)
    : mAction(action), mLookup(std::move(lookup)) {}

QIcon SCToolbarCommandUIObject::ResourceImage(const QString& name) {
    const QUrl file = SCCBundle().CopyResourceURL(name, QStringLiteral("png"), QStringLiteral("Images"));
    return file.isLocalFile() ? QIcon(file.toLocalFile()) : QIcon();
}

void SCToolbarCommandUIObject::SetState(int state) {
    if (!mAction)
        return;
    if (mAction->isCheckable()) {
        mAction->setChecked(state != 0);
        return;
    }
    if (!GetValidationAnswer() || !mLookup)
        return;
    const QString name = mAction->property(kImageNameProperty).toString();
    const int selected = name.indexOf(QLatin1String(kSelected));
    QString next;
    // From "Bold", on gives "BoldSelected"; off cuts that at index 4, back to "Bold". A name that
    // already fits the state leaves next empty.
    if (selected < 0 && state != 0)
        next = name + QLatin1String(kSelected);
    else if (selected >= 0 && state == 0)
        next = name.left(selected);
    if (next.isEmpty())
        return;
    const QIcon icon = mLookup(next);
    if (icon.isNull())
        return;
    // Icon and name change together, and only once the image is found.
    mAction->setIcon(icon);
    mAction->setProperty(kImageNameProperty, next);
}

int SCToolbarCommandUIObject::GetCommandID() const {
    if (!mAction)
        return 0;
    const int id = mAction->data().toInt();
    if (id == -1 && mAction->objectName() == QLatin1String("Print"))
        return kPrintCommand;
    return id;
}
