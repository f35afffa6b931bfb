/*
 * Copies two flags between DataFeed and the integer settings store; reading overwrites both, so a
 * change not yet stored is lost.
 */
#include "shell/SharedPrefSettings.h"

#include "data/DataFeed.h"
#include "platform/Settings.h"

namespace lg {

void SharedPrefSettings::GetSharedPrefs() {
    DataFeed::isUpperCase = Settings::GetInt(letterCase, 0) == 1;
    DataFeed::spokenHelp = Settings::GetInt(spokenHelp, 1) != 0;
}

void SharedPrefSettings::SetSharedPrefs() {
    Settings::SetInt(letterCase, DataFeed::isUpperCase ? 1 : 0);
    Settings::SetInt(spokenHelp, DataFeed::spokenHelp ? 1 : 0);
}

}  // namespace lg
