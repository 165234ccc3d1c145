/*
 * Copies the family names of Qt's font database, in its order, into UTF-8 strings, and installs
 * the manager both as a creator and as a ready instance.
 */
#include "platform/fonts/SCFontManager.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <memory>

std::vector<std::string> SCFontManager::GetAvailableFontFamilies() const {
    std::vector<std::string> families;
    // A plain QCoreApplication also fails this cast, so the database is not touched without a GUI
    // application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return families;
    const QStringList names = QFontDatabase::families();
    families.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names)
        families.push_back(name.toStdString());
    return families;
}

void sv::platform::InstallFontManager() {
    SVFontManagerImp::SetCreator([] { return std::make_unique<SCFontManager>(); });
    SVFontManagerImp::GetInstance(std::make_unique<SCFontManager>());
}
