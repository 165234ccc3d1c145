#include "platform/graphics/SCImageFactoryImp.h"

#include "platform/app/SCCBundle.h"

SCImageFactoryImp::SCImageFactoryImp() : SCImageFactoryImp(SCCBundle().GetBundlePath()) {}

SCImageFactoryImp::SCImageFactoryImp(const QString& resourceRoot) {
    if (resourceRoot.isEmpty())
        return;
    for (unsigned i = 0; i < kImageCount; ++i) {
        const QString path = resourceRoot + "/Images/" + GetImageNames()[i];
        QImage image(path);
        // "@2x" files hold twice the pixels of their size in points.
        if (path.contains("@2x."))
            image.setDevicePixelRatio(2.0);
        mImages[i] = image;
    }
}

QImage SCImageFactoryImp::GetImage(unsigned number) {
    return number < kImageCount ? mImages[number] : QImage();
}

const std::array<const char*, SCImageFactory::kImageCount>& SCImageFactoryImp::GetImageNames() {
    static const std::array<const char*, kImageCount> names{
        "ScriptNote_flags_None.png", "ScriptNote_flags_None_Rollover.png", "AddAlt.png",
        "Rollover_AddAlt.png",       "Alt_DialogueIndicator.png",          "Alt_SceneIndicator.png",
        "Alt_Delete.png",            "Alt_Next.png",                       "Alt_Previous.png",
        "Locked_Pages.png",          "beat.png",                           "ConnectionArrow@2x.png"};
    return names;
}
