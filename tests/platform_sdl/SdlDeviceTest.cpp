#include "platform/sdl/SdlDevice.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace lg {
namespace {

// With nothing on the machine to open an address with, the store page is not opened and the log says why.
TEST(SdlDeviceTest, AddressWithNothingToOpenItIsLogged) {
    const char* kept = std::getenv("PATH");
    std::optional<std::string> path = kept ? std::optional<std::string>(kept) : std::nullopt;
    setenv("PATH", "/nonexistent", 1);
    Log::SetEcho(false);
    Log::Clear();
    SdlDevice(false, true).OpenURL("https://play.google.com/store");
    SdlDevice(false, false).OpenURL("https://headless.example/");
    if (path)
        setenv("PATH", path->c_str(), 1);
    else
        unsetenv("PATH");
    Log::SetEcho(true);
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0], "Cannot open https://play.google.com/store: xdg-open is not installed");
}

}  // namespace
}  // namespace lg
