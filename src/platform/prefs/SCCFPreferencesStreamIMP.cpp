/*
 * Keeps one preference value in a memory block between a single read of the settings file and a
 * single store. The stream calls work on the block alone; only Load and Save open the file, each
 * through a short-lived SCSettingsFile.
 */
#include "platform/prefs/SCCFPreferencesStreamIMP.h"

#include "platform/prefs/SCSettingsFile.h"

#include <QByteArray>
#include <QVariant>

#include <iostream>

SCCFPreferencesStreamIMP::SCCFPreferencesStreamIMP(std::string settingsPath, std::string key, Mode mode)
    : mPath(std::move(settingsPath)), mKey(std::move(key)) {
    if (mode == Mode::Read)
        Load();
}

SCCFPreferencesStreamIMP::~SCCFPreferencesStreamIMP() {
    try {
        // An exception leaving a destructor would end the program, so the failure is reported
        // here; callers that must know of it call Save themselves first.
        Save();
    } catch (const std::exception& e) {
        std::cerr << "The preference \"" << mKey << "\" was not saved: " << e.what() << std::endl;
    }
}

void SCCFPreferencesStreamIMP::Load() {
    const QVariant stored = SCSettingsFile(mPath).Value(mKey);
    if (stored.typeId() == QMetaType::QByteArray) {
        const QByteArray data = stored.toByteArray();
        mBlock.SetPosition(0);
        mBlock.Write(data.constData(), static_cast<int>(data.size()));
        // Rewinds, so that the first Read starts at the beginning of the value.
        mBlock.SetPosition(0);
    }
    mChanged = false;
}

void SCCFPreferencesStreamIMP::Save() {
    if (!mChanged)
        return;
    const QByteArray data(reinterpret_cast<const char*>(mBlock.GetData()), mBlock.GetSize());
    SCSettingsFile(mPath).SetValue(mKey, data);
    // Cleared only after SetValue returns: a store that threw stays pending, and the destructor
    // tries it again.
    mChanged = false;
}

int SCCFPreferencesStreamIMP::GetPosition() const { return mBlock.GetPosition(); }

void SCCFPreferencesStreamIMP::SetPosition(int position) { mBlock.SetPosition(position); }

int SCCFPreferencesStreamIMP::GetSize() const { return mBlock.GetSize(); }

void SCCFPreferencesStreamIMP::SetSize(int size) { mBlock.SetSize(size); }

int SCCFPreferencesStreamIMP::Read(void* buffer, int count) { return mBlock.Read(buffer, count); }

void SCCFPreferencesStreamIMP::Write(const void* buffer, int count) {
    mBlock.Write(buffer, count);
    mChanged = true;
}
