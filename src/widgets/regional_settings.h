#pragma once

#include "core/regional_settings.h"
#include "core/spin_text.h"

#include <QLocale>

// The separators of the system's regional settings, as Qt's locale gives them.
vorquel::RegionalSettings RegionalSettingsOf(const QLocale& locale);
vorquel::SpinSeparators SpinSeparatorsOf(const vorquel::RegionalSettings& regional);
