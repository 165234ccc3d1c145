/*
 * Converts typed preference values to QVariants and back. Most getters go through Value and most
 * setters through Store; these hold the lock for one call on the settings file, and the conversion
 * runs outside it on the caller's own copy. The mutex is not recursive, so code that holds it must
 * not call Value, Store or anything built on them. A getter that finds no usable value leaves its
 * output argument as it was, so a caller can put the default there first.
 */
#include "platform/prefs/SCPreference.h"

#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/streams/SVByteOrder.h"
#include "core/text/colors/SVColor.h"
#include "platform/graphics/SCScreenGeometry.h"
#include "platform/prefs/SCSettingsFile.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cerrno>
#include <charconv>
#include <vector>

namespace {

// The pointer is good only while the array lives unchanged, so callers keep the QByteArray in a
// local variable.
const unsigned char* BytesOf(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

bool IsOfType(const QVariant& value, QMetaType::Type type) { return value.typeId() == type; }

// Text as the INI file gives it back: strings, and the numbers and booleans a handle may still
// hold as it set them.
bool ToText(const QVariant& value, std::string& text) {
    // An int 12 gives "12" and a stored true gives "true". Data, maps and the QStringList that
    // QSettings makes of an unquoted INI value with commas are refused, with text left alone.
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        text = value.toString().toStdString();
        return true;
    default:
        return false;
    }
}

} // namespace

SCPreference::SCPreference(std::string settingsPath)
    : mFile(std::make_unique<SCSettingsFile>(std::move(settingsPath))) {}

// Defined here because the unique_ptr must see the complete SCSettingsFile to delete it.
SCPreference::~SCPreference() = default;

QVariant SCPreference::Value(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFile->Value(key);
}

bool SCPreference::GetText(const std::string& key, std::string& value) const { return ToText(Value(key), value); }

void SCPreference::Store(const std::string& key, const QVariant& value) {
    // SetValue synchronises before it returns, so the lock is held through the write to disk, and
    // an SVException from a failed write reaches the setter's caller.
    std::lock_guard<std::mutex> lock(mMutex);
    mFile->SetValue(key, value);
}

void SCPreference::GetDirectory(const std::string& key, SVDirectorySpec& value) const {
    std::string path;
    if (GetText(key, path))
        value = SVDirectoryFactory::Instance().MakeDirectorySpec(path);
}

void SCPreference::GetFileSpec(const std::string& key, SVFileSpec& value) const {
    std::string path;
    if (GetText(key, path))
        value = SVFileSpec(path);
}

// A boolean read from the file arrives as text, while one just set may still be a real bool, so
// both are accepted. " TRUE " and "1" give true and "0" gives false; "yes" returns false and
// leaves value alone. Only the return value tells a stored false from an absent one.
bool SCPreference::GetBool(const std::string& key, bool& value) const {
    const QVariant stored = Value(key);
    if (IsOfType(stored, QMetaType::Bool)) {
        value = stored.toBool();
        return true;
    }
    if (!IsOfType(stored, QMetaType::QString))
        return false;
    const QString text = stored.toString().trimmed();
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text == QStringLiteral("1")) {
        value = true;
        return true;
    }
    if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0 || text == QStringLiteral("0")) {
        value = false;
        return true;
    }
    return false;
}

void SCPreference::GetColor(const std::string& key, SVColor& value) const {
    std::string text;
    if (GetText(key, text))
        ApplyStoredColor(text, value);
}

void SCPreference::GetRect(const std::string& key, Rect& value) const {
    const QVariant stored = Value(key);
    if (!IsOfType(stored, QMetaType::QRect))
        return;
    const QRect rect = stored.toRect();
    value = Rect(rect.x(), rect.y(), rect.width(), rect.height());
}

void SCPreference::GetInt(const std::string& key, std::int32_t& value) const {
    const QVariant stored = Value(key);
    if (!IsOfType(stored, QMetaType::QByteArray))
        return;
    const QByteArray data = stored.toByteArray();
    // Longer data is accepted and its first four bytes are read, whereas GetIntFromData wants
    // exactly four. An eight-byte value therefore gives its upper half here and counts as absent
    // there.
    if (data.size() >= 4)
        value = static_cast<std::int32_t>(sv::bytes::LoadBE32(BytesOf(data)));
}

void SCPreference::GetString(const std::string& key, std::string& value) const { GetText(key, value); }

void SCPreference::GetDictionary(const std::string& key, Dictionary& value) const {
    const QVariant stored = Value(key);
    if (!IsOfType(stored, QMetaType::QVariantMap))
        return;
    const QVariantMap map = stored.toMap();
    // Entries are added to those value already holds; nothing is cleared first. An entry that has
    // no text form comes out as an empty string.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        value.emplace(it.key().toStdString(), it.value().toString().toStdString());
}

void SCPreference::GetLongAsData(const std::string& key, std::int64_t& value) const {
    const QVariant stored = Value(key);
    if (!IsOfType(stored, QMetaType::QByteArray))
        return;
    const QByteArray data = stored.toByteArray();
    // Four-byte data is too short and counts as absent; it is not widened.
    if (data.size() >= 8)
        value = static_cast<std::int64_t>(sv::bytes::LoadBE64(BytesOf(data)));
}

void SCPreference::GetIntFromData(const std::string& key, std::int32_t& value) const {
    const QVariant stored = Value(key);
    if (!IsOfType(stored, QMetaType::QByteArray))
        return;
    const QByteArray data = stored.toByteArray();
    if (data.size() == 4)
        value = static_cast<std::int32_t>(sv::bytes::LoadBE32(BytesOf(data)));
}

bool SCPreference::HasKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFile->Contains(key);
}

void SCPreference::SetString(const std::string& key, const std::string& value) {
    Store(key, QString::fromStdString(value));
}

void SCPreference::SetDirectory(const std::string& key, const SVDirectorySpec& value) {
    Store(key, QString::fromStdString(value.GetPath()));
}

void SCPreference::SetFileSpec(const std::string& key, const SVFileSpec& value) {
    // A file that does not exist is passed over without an error, and the key keeps the path it
    // had before.
    if (value.Exists())
        Store(key, QString::fromStdString(value.GetPath()));
}

void SCPreference::SetBool(const std::string& key, bool value) { Store(key, value); }

void SCPreference::SetColor(const std::string& key, const SVColor& value) {
    Store(key, QString::fromStdString(value.ToHexString()));
}

void SCPreference::SetRect(const std::string& key, const Rect& value) {
    Store(key, QRect(value.x, value.y, value.width, value.height));
}

void SCPreference::SetIntAsData(const std::string& key, std::int32_t value) {
    unsigned char bytes[4];
    // The cast keeps the bit pattern: -2 is stored as FF FF FF FE, and the cast back in the
    // getters gives -2 again.
    sv::bytes::StoreBE32(bytes, static_cast<std::uint32_t>(value));
    Store(key, QByteArray(reinterpret_cast<const char*>(bytes), 4));
}

void SCPreference::SetDictionary(const std::string& key, const Dictionary& value) {
    QVariantMap map;
    for (const auto& [entry, text] : value)
        map.insert(QString::fromStdString(entry), QString::fromStdString(text));
    Store(key, map);
}

void SCPreference::SetLongAsData(const std::string& key, std::int64_t value) {
    unsigned char bytes[8];
    sv::bytes::StoreBE64(bytes, static_cast<std::uint64_t>(value));
    Store(key, QByteArray(reinterpret_cast<const char*>(bytes), 8));
}

void SCPreference::GetWindowFrame(const std::string& key, Rect& value) const {
    std::string text;
    if (!GetText(key, text))
        return;
    const SVGenericRect<int> frame = sv::platform::WindowFrameFromText(text, sv::platform::CurrentCoreScreenFrames());

    // A frame saved on a screen that is gone would open out of sight: it comes back at the top
    // left of the first screen's usable area. Screens are tested in Qt's co-ordinates, through
    // the one flip.
    const double primary = sv::platform::PrimaryScreenHeight();
    QRectF onScreen = sv::platform::FlipScreenRect(QRectF(frame.x, frame.y, frame.width, frame.height), primary);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // QRectF::intersects is false for a rectangle without width or height, so the probe is at
    // least 1 by 1. A 0 by 0 frame whose corner lies within a screen thus still counts as visible.
    const QRectF probe(onScreen.topLeft(), QSizeF(std::max(onScreen.width(), 1.0), std::max(onScreen.height(), 1.0)));
    // With no screens at all the frame is returned as read, which also keeps screens.front() below
    // from being called on an empty list.
    bool visible = screens.isEmpty();
    for (const QScreen* screen : screens)
        visible = visible || QRectF(screen->geometry()).intersects(probe);
    if (!visible) {
        // Only the corner moves; the size stays, even if it exceeds the screen. The flip back must
        // use the same primary height as the first flip, or the frame would land at another
        // height.
        onScreen.moveTopLeft(QPointF(screens.front()->availableGeometry().topLeft()));
        const SVGenericRect<int> moved = sv::platform::TruncatedRect(sv::platform::FlipScreenRect(onScreen, primary));
        value = moved;
        return;
    }
    value = frame;
}

void SCPreference::SetWindowFrame(const std::string& key, const Rect& value) {
    // The screens are described as they are at this moment. No lock is taken here, since SetString
    // takes it on the way through Store.
    SetString(key, sv::platform::WindowFrameText(value, sv::platform::CurrentCoreScreenFrames()));
}

void SCPreference::Remove(const std::string& key) {
    std::lock_guard<std::mutex> lock(mMutex);
    mFile->Remove(key);
}

std::vector<std::string> SCPreference::GetKeys() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFile->Keys();
}

QVariant SCPreference::CopyValue(const std::string& key) const { return Value(key); }

void SCPreference::SetValue(const std::string& key, const QVariant& value) { Store(key, value); }

// Only builds the data, without touching the store: the caller keeps it with SetValue, and
// ResolveAliasData reads it back.
QByteArray SCPreference::MakeAliasData(const SVFileSpec& file) {
    if (!file.Exists())
        throw SVException("File to save to preferences does not exist", ENOENT);
    return QByteArray::fromStdString(file.GetPath());
}

int SCPreference::ResolveAliasData(const std::string& key, SVFileSpec& file) const {
    const QVariant stored = Value(key);
    if (!IsOfType(stored, QMetaType::QByteArray))
        return ENOENT;
    // The bytes are taken as the path itself. The result goes through a local, so that file
    // changes only once the path is known to exist.
    const SVFileSpec resolved(stored.toByteArray().toStdString());
    if (!resolved.Exists())
        return ENOENT;
    file = resolved;
    return 0;
}
