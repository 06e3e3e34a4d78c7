#pragma once
// The per-user settings store: text values by application, section and key. It is an INI
// file per application, <configuration folder>/<app>/<app>.ini, with one [section] per section
// (on Linux the configuration folder is $XDG_CONFIG_HOME, by default ~/.config).

#include <string>

// The stored text, or defaultText when nothing is stored under the key.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& defaultText);
void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);

// Keeps the store's files under folder from now on instead of the user's configuration folder.
// The configuration folder is read once per process, so tests point the store elsewhere
// with this.
void SetSettingsFolder(const std::string& folder);
