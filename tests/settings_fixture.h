#pragma once
// A game test with a private settings store and program folder, removed afterwards, so no
// test reads or writes the settings of the person running it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/settings_store.h"
#include "tests/game_fixture.h"

// The plain values of an INI file as its bytes on disk hold them, by "section/key": read
// without QSettings, which would answer from what it keeps in memory.
inline std::map<std::string, std::string> IniFileValues(const std::string& path) {
    std::ifstream file(path);
    std::map<std::string, std::string> values;
    std::string line, section;
    while (std::getline(file, line)) {
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
        } else if (const auto eq = line.find('='); eq != std::string::npos) {
            values[section + "/" + line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return values;
}

inline std::string FileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class SettingsTest : public GameTest {
  protected:
    SettingsTest() : folder(MakeFolder()) { SetSettingsFolder(folder); }
    ~SettingsTest() override { std::filesystem::remove_all(folder); }

    // An option as the store holds it under "Setting", or "(none)".
    static void Store(const std::string& key, const std::string& text) {
        SaveSetting("VULMEK", "Setting", key, text);
    }
    static std::string Stored(const std::string& key) {
        return GetSetting("VULMEK", "Setting", key, "(none)");
    }

    std::string storeFile() const { return folder + "/VULMEK/VULMEK.ini"; }

    // A blank in the name, as in many real folders.
    const std::string folder;

  private:
    static std::string MakeFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vulmek test XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        return pattern;
    }
};
