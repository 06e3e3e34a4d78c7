#pragma once
// What SDL's disk audio driver wrote: 16-bit samples, read back whole.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

// The loudest sample in the file; 0 for a missing or empty one. Synthesised silence has ±1
// samples, so callers compare against a threshold, never against zero.
inline int PeakOfRawAudio(const std::filesystem::path& file) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    if (error) return 0;
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> samples(bytes / 2);
    in.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * 2));
    int peak = 0;
    for (const std::int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}
