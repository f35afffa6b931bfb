#pragma once
#include <exception>
#include <string>

#include "platform/Log.h"

namespace lg {

// Runs one step of game code; a fault in it is logged for the developer and the game goes on. The child never
// sees an error, and one broken component cannot stop a whole screen.
template <class Step>
void Guarded(const char* what, const std::string& where, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Log::Write(std::string(what) + " failed on " + where + ": " + e.what());
    } catch (...) {
        Log::Write(std::string(what) + " failed on " + where);
    }
}

}  // namespace lg
