#pragma once
// Random-access files of 2-byte records: record k lies at byte 2k and holds a signed 16-bit
// little-endian integer. The game keeps its save slots in such files.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// The file could not be opened, created, read, written or its time stamp read.
struct RecordFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The first `count` records of the file, in one read. A record at or beyond the end of the
// file reads as 0; of a last, incomplete record the byte that is there is its low byte. A
// missing file is created empty; a file that can only be read is read all the same.
std::vector<std::int16_t> ReadLeadingRecords(const std::string& path, std::int32_t count);

// Makes `values` the first records of the file (creating it when missing) and keeps whatever
// bytes the file held beyond them. All or nothing: the new content goes to a temporary file in
// the same folder, reaches the disk, and only then takes the old file's place, so on any
// failure the old file stays byte for byte as it was and no temporary file is left. A file
// that can only be read is not replaced.
void ReplaceLeadingRecords(const std::string& path, std::span<const std::int16_t> values);

// The file's last-modification time, local, in the game's date-and-time text form
// (the user's short date, one blank, the time with seconds: "2026/12/21 17:51:29" in Japanese).
std::string FileTimeText(const std::string& path);
