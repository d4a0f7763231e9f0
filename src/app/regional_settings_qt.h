#pragma once

#include "regional_settings.h"
#include "spin_text.h"

#include <QLocale>

// The separators of the system's regional settings, as Qt's locale gives them.
vorquel::RegionalSettings RegionalSettingsOf(const QLocale& locale);
vorquel::SpinSeparators SpinSeparatorsOf(const vorquel::RegionalSettings& regional);
