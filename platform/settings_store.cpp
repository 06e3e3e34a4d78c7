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

// Opening the store looks up and checks its files each time: the open scopes share one
// opened store, so that inside them every read and write goes through the same one.
std::string sharedApp;
std::weak_ptr<QSettings> sharedStore;

std::shared_ptr<QSettings> SharedStoreFor(const std::string& app) {
    if (sharedApp != app) return nullptr;
    return sharedStore.lock();
}

std::shared_ptr<QSettings> AcquireStore(const std::string& app) {
    if (auto store = SharedStoreFor(app)) return store;
    std::shared_ptr<QSettings> store = OpenStore(app);
    sharedApp = app;
    sharedStore = store;
    return store;
}

struct BatchState {
    std::string app;
    std::shared_ptr<QSettings> store;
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
    impl_->store = AcquireStore(app);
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
    std::shared_ptr<QSettings> store = SharedStoreFor(app);
    if (!store) store = OpenStore(app);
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
    // An open reading scope sees the new value too: Qt shares one file's settings in a process.
    return SyncStore(*store);
}

SettingsReading::SettingsReading(const std::string& app) : store_(AcquireStore(app)) {}

SettingsReading::~SettingsReading() = default;

void SetSettingsFolder(const std::string& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Q(folder));
}
