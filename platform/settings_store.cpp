#include "platform/settings_store.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A section is an INI group.
QString StoreKey(const std::string& section, const std::string& key) {
    return Q(section) + '/' + Q(key);
}

// Organisation and application share the name, so the file is <app>/<app>.ini.
std::unique_ptr<QSettings> OpenStore(const std::string& app) {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, Q(app), Q(app));
}

// QSettings rewrites the whole file on each sync, through a temporary file that it flushes
// to disk before it takes the old one's place: one sync per batch is the whole cost.
bool SyncStore(QSettings& store) {
    store.sync();
    return store.status() == QSettings::NoError;
}

struct BatchState {
    std::string app;
    std::unique_ptr<QSettings> store;
    bool pending = false;  // values set since the last sync
    bool failed = false;   // once failed, the batch writes nothing more
};

BatchState* openBatch = nullptr;

QSettings* BatchStoreFor(const std::string& app) {
    return openBatch && openBatch->app == app ? openBatch->store.get() : nullptr;
}

}  // namespace

struct SettingsBatch::Impl : BatchState {};

SettingsBatch::SettingsBatch(const std::string& app) : impl_(std::make_unique<Impl>()) {
    if (openBatch) throw std::logic_error("a settings batch is already open");
    impl_->app = app;
    impl_->store = OpenStore(app);
    // A file that cannot be read would be replaced by the batch's values alone.
    impl_->failed = impl_->store->status() == QSettings::AccessError;
    openBatch = impl_.get();
}

SettingsBatch::~SettingsBatch() {
    commit();
    openBatch = nullptr;
}

bool SettingsBatch::commit() {
    if (impl_->pending && !impl_->failed) impl_->failed = !SyncStore(*impl_->store);
    impl_->pending = false;
    return !impl_->failed;
}

std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultText) {
    std::unique_ptr<QSettings> own;
    QSettings* store = BatchStoreFor(app);
    if (!store) {
        own = OpenStore(app);
        store = own.get();
    }
    const QVariant value = store->value(StoreKey(section, key));
    if (!value.isValid()) return defaultText;
    // An unquoted text with commas, written by hand, comes back from the INI form as a list.
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(',').toStdString();
    }
    return value.toString().toStdString();
}

bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value) {
    if (QSettings* batch = BatchStoreFor(app)) {
        if (openBatch->failed) return false;
        batch->setValue(StoreKey(section, key), Q(value));
        openBatch->pending = true;
        return true;
    }
    const auto store = OpenStore(app);
    if (store->status() == QSettings::AccessError) return false;
    store->setValue(StoreKey(section, key), Q(value));
    return SyncStore(*store);
}

void SetSettingsFolder(const std::string& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Q(folder));
}
