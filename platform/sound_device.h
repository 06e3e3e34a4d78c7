#pragma once
// The real program's music device and wave player, behind the same two calls the game sends.

#include <memory>
#include <string>

class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // 0 for success, an error code otherwise; see Platform::mciSendString.
    virtual int mciSendString(const std::string& command, std::string* answer, int capacity) = 0;
    virtual void sndPlaySound(const std::string& path, int flags) = 0;
};
