#pragma once
// Random-access files of 2-byte records: record k lies at byte 2k and holds a signed 16-bit
// little-endian integer. The game keeps its save slots in such files.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

// The file could not be opened, created, read, written or its time stamp read.
struct RecordFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class RecordFile {
  public:
    // Opens the file for reading and writing; a missing file is created empty, an existing
    // one is never truncated.
    explicit RecordFile(const std::string& path);
    ~RecordFile();  // closes
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // A record at or beyond the end of the file reads as 0; of a last, incomplete record the
    // byte that is there is its low byte.
    std::int16_t read(std::int32_t record);
    // Writes one record; bytes past it stay as they were.
    void write(std::int32_t record, std::int16_t value);
    void close();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

// The file's last-modification time, local, in the game's date-and-time text form
// (the user's short date, one blank, the time with seconds: "2026/12/21 17:51:29" in Japanese).
std::string FileTimeText(const std::string& path);
