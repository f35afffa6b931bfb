#pragma once

#include <string>
#include <string_view>

namespace lg {

// Where a program keeps one of its files for the person using it, by the XDG base-directory rules: under
// the absolute folder the environment variable names (a relative one is ignored), else under the home
// folder's fallback (".config", ".local/share"); empty when neither is set.
std::string UserPath(const char* variable, std::string_view homeFallback, std::string_view folder,
                     std::string_view file);

}  // namespace lg
