#pragma once
#include <string>

namespace lg {

// The game's one stored preference: capitals or small letters. It lives in the settings store under
// "LETTERCASE", 1 for capitals and 0 for small letters; anything else, or nothing, means small letters.
class SharedPrefSettings {
  public:
    SharedPrefSettings() = delete;

    static inline const std::string letterCase = "LETTERCASE";

    // Sets DataFeed::isUpperCase from the stored preference (start-up).
    static void GetSharedPrefs();
    // Stores DataFeed::isUpperCase at once (the settings panel).
    static void SetSharedPrefs();
    // Stores a letter case as the choice for the next start, leaving DataFeed::isUpperCase as it is.
    static void StoreLetterCase(bool upperCase);
};

}  // namespace lg
