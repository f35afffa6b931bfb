#pragma once
#include <string>

namespace lg {

// The game's stored preferences. Capitals or small letters live in the settings store under "LETTERCASE",
// 1 for capitals and 0 for small letters; anything else, or nothing, means small letters. Spoken help lives
// under "SPOKENHELP", 0 for off; anything else, or nothing, means on.
class SharedPrefSettings {
  public:
    SharedPrefSettings() = delete;

    static inline const std::string letterCase = "LETTERCASE";
    static inline const std::string spokenHelp = "SPOKENHELP";

    // Sets DataFeed::isUpperCase and DataFeed::spokenHelp from the stored preferences (start-up).
    static void GetSharedPrefs();
    // Stores both at once (the settings panel).
    static void SetSharedPrefs();
};

}  // namespace lg
