#pragma once
#include <string>
#include <string_view>

namespace lg {

// The game's page in the app store. The store's host is a setting of the program: the environment variable
// LETTERGARDEN_STORE_HOST names it, and "play.google.com" stands when it is unset or not a host name.
class StoreLink {
  public:
    StoreLink() = delete;

    static inline const std::string packageId = "com.bramblokids.lettergarden";
    static inline const std::string defaultHost = "play.google.com";
    static inline const char* hostVariable = "LETTERGARDEN_STORE_HOST";

    // The host to use: the setting when it is a plain host name (with an optional port), else the default.
    static std::string Host();
    // True for a host name of letters, digits, dots and dashes, optionally followed by ":" and a port.
    static bool IsHostName(std::string_view host);
    // Percent-encodes a query value: letters, digits and - . _ ~ stay; every other byte becomes %XX.
    static std::string PercentEncode(std::string_view text);
    // The app-details page of a package on a host: https://HOST/store/apps/details?id=PACKAGE.
    static std::string Address(std::string_view host, std::string_view package);
};

}  // namespace lg
