// Japanese locales for the visits that need them, whatever the machine has installed: built
// with localedef into a folder that LOCPATH then names.
#pragma once

#include <string>

// Builds ja_JP.SJIS and ja_JP.UTF-8 into folder; false when localedef or its sources are
// not there (the test then skips).
bool buildJapaneseLocales(const std::string& folder);
