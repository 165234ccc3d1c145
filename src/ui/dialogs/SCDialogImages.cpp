/*
 * Loads a dialog image by file name from the bundle's Images folder; an empty bundle path gives a
 * null image.
 */
#include "ui/dialogs/SCDialogImages.h"

#include "platform/app/SCCBundle.h"

namespace sv::ui {

QImage LoadDialogImage(const QString& fileName)
{
    const QString root = SCCBundle().GetBundlePath();
    return root.isEmpty() ? QImage() : QImage(root + QStringLiteral("/Images/") + fileName);
}

} // namespace sv::ui
