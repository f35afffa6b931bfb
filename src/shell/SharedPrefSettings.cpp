#include "shell/SharedPrefSettings.h"

#include "data/DataFeed.h"
#include "platform/Settings.h"

namespace lg {

void SharedPrefSettings::GetSharedPrefs() {
    DataFeed::isUpperCase = Settings::GetInt(letterCase, 0) == 1;
}

void SharedPrefSettings::SetSharedPrefs() {
    Settings::SetInt(letterCase, DataFeed::isUpperCase ? 1 : 0);
}

}  // namespace lg
