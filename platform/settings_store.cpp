/*
 * Keeps text values in an INI file through QSettings. Every call opens its own store object, so
 * nothing is cached here between calls.
 */
#include "platform/settings_store.h"

#include <QSettings>
#include <QString>

namespace {

// One INI file per user, under the game's name; the section is the INI group.
QSettings Store(const std::string& app) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "VULMEK",
                     QString::fromStdString(app));
}

// The slash separates group from key: section "Hi_level" and key "0" give "Hi_level/0".
QString Key(const std::string& section, const std::string& key) {
    return QString::fromStdString(section + "/" + key);
}

}  // namespace

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& def) {
    const QSettings store = Store(app);
    const QString k = Key(section, key);
    // Asking first lets a stored empty text come back as it is, not as def.
    if (!store.contains(k)) return def;
    return store.value(k).toString().toStdString();
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
    QSettings store = Store(app);
    // The change is written out when the local store is destroyed on return.
    store.setValue(Key(section, key), QString::fromStdString(value));
}

void SetSettingsFolderForTests(const std::string& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(folder));
}
