#pragma once
// GameTest with the program folder and the settings store in a temporary folder of their own,
// removed after the test.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "records/save_slots.h"
#include "tests/game_fixture.h"

class RecordsTest : public GameTest {
  protected:
    RecordsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vulmek-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        session.appPath = folder + "/";
        SetSettingsFolder(folder + "/settings");
    }
    ~RecordsTest() override { std::filesystem::remove_all(folder); }

    std::string SlotPath(int slotNumber) const {
        return folder + "/Recfile" + std::to_string(slotNumber) + ".dat";
    }
    std::vector<std::uint8_t> SlotBytes(int slotNumber) const {
        std::ifstream in(SlotPath(slotNumber), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteSlotBytes(int slotNumber, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(SlotPath(slotNumber), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Writes a slot file holding these values, little-endian.
    void WriteSlotValues(int slotNumber, const SlotValues& values) const {
        std::vector<std::uint8_t> bytes;
        for (std::int16_t v : values) {
            bytes.push_back(std::uint8_t(std::uint16_t(v) & 0xFF));
            bytes.push_back(std::uint8_t(std::uint16_t(v) >> 8));
        }
        WriteSlotBytes(slotNumber, bytes);
    }
    // The 16-bit value of record k of a slot file's bytes.
    static std::int16_t RecordAt(const std::vector<std::uint8_t>& bytes, int k) {
        return std::int16_t(bytes.at(2 * k) | (bytes.at(2 * k + 1) << 8));
    }
    // A slot record that passes the check: a normal game with type 0 enabled.
    static SlotRecord ValidRecord() {
        SlotRecord r;
        r.blockEnabled[0] = 1;
        return r;
    }
    std::string SlotCaption(int slotNumber) const { return f.save_file[slotNumber - 1]->caption(); }
    std::string LoadCaption(int slotNumber) const { return f.load_file[slotNumber - 1]->caption(); }

    std::string folder;
};
