#include "platform/settings_store.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A section is an INI group.
QString StoreKey(const std::string& section, const std::string& key) {
    return Q(section) + '/' + Q(key);
}

}  // namespace

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultText) {
    // Organisation and application share the name, so the file is <app>/<app>.ini.
    QSettings store(QSettings::IniFormat, QSettings::UserScope, Q(app), Q(app));
    const QVariant value = store.value(StoreKey(section, key));
    if (!value.isValid()) return defaultText;
    // An unquoted text with commas, written by hand, comes back from the INI form as a list.
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(',').toStdString();
    }
    return value.toString().toStdString();
}

void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, Q(app), Q(app));
    store.setValue(StoreKey(section, key), Q(value));
}

void SetSettingsFolder(const std::string& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Q(folder));
}
