/*
 * Loads the three icon pictures from the bundle's Images folder at construction and hands them out
 * by number.
 */
#include "ui/tables/SCDynamicTableImages.h"

#include "platform/app/SCCBundle.h"

SCDynamicTableImages::SCDynamicTableImages()
{
    const QString root = SCCBundle().GetBundlePath();
    // Without a bundle path the pixmaps stay null, and Get still returns a valid reference.
    if (root.isEmpty())
        return;
    const QString folder = root + QStringLiteral("/Images/");
    mImages[kCheckmark] = QPixmap(folder + QStringLiteral("Checkmark.png"));
    mImages[kSpeaking] = QPixmap(folder + QStringLiteral("SpeakingCharIcon.png"));
    mImages[kNonSpeaking] = QPixmap(folder + QStringLiteral("NonSpeakingCharIcon.png"));
}

const QPixmap& SCDynamicTableImages::Get(int number) const
{
    return IsImageNumber(number) ? mImages[static_cast<std::size_t>(number)] : mNone;
}
