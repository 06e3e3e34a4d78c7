#pragma once
// The per-user settings store: text values under an application, a section and a key.

#include <string>

// The stored text, or def when no value is stored under the key.
std::string GetSetting(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& def);
void SaveSetting(const std::string& app, const std::string& section, const std::string& key,
                 const std::string& value);

// Tests keep their settings in a folder of their own.
void SetSettingsFolderForTests(const std::string& folder);
