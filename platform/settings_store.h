#pragma once
// The per-user settings store: text values by application, section and key. It is an INI
// file per application, <configuration folder>/<app>/<app>.ini, with one [section] per section
// (on Linux the configuration folder is $XDG_CONFIG_HOME, by default ~/.config).
//
// Every write outside a batch that returns has reached the disk: the file is rewritten whole and flushed.
// A batch gathers many writes into one such rewrite.

#include <memory>
#include <string>

class QSettings;

// The stored text, or defaultText when nothing is stored under the key.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultText);
// Stores one value; inside an open batch of the same application it only joins the batch.
// False when the file could not be written (or, in a batch, when the batch has failed).
bool SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);

// While one is open, SaveSetting for its application gathers the values, and GetSetting sees
// them; commit() (or the end of the scope) writes them all in one rewrite of the file. One
// batch at a time, on the user-interface thread.
class SettingsBatch {
public:
    explicit SettingsBatch(const std::string& app);
    ~SettingsBatch();  // commits what is still pending
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

    // Writes the gathered values and waits until they are on disk. False when they are not.
    bool commit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// While one is open, GetSetting for its application reads the file as it was read once, at
// the opening, instead of looking it up anew for every value; writes still reach the disk as
// they always do, and later reads see them.
class SettingsReading {
public:
    explicit SettingsReading(const std::string& app);
    ~SettingsReading();
    SettingsReading(const SettingsReading&) = delete;
    SettingsReading& operator=(const SettingsReading&) = delete;

private:
    std::shared_ptr<QSettings> store_;
};

// Keeps the store's files under folder from now on instead of the user's configuration folder.
// The configuration folder is read once per process, so tests point the store elsewhere
// with this.
void SetSettingsFolder(const std::string& folder);
