/*
 * Runs FcInit on a member thread, joined once by wait or the destructor.
 */
#include "platform/qt/font_config_preload.h"

#include <fontconfig/fontconfig.h>

FontConfigPreload::FontConfigPreload() : thread_([] { FcInit(); }) {}

FontConfigPreload::~FontConfigPreload() {
    wait();
}

void FontConfigPreload::wait() {
    if (thread_.joinable()) thread_.join();
}
