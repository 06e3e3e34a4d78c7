#pragma once
// A game test with a private settings store and program folder, removed afterwards, so no
// test reads or writes the settings of the person running it.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/settings_store.h"
#include "tests/game_fixture.h"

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
