#include "restart_offer.h"

#include <windows.h>

// The record says everything a restart needs: the program starts as a user
// would start it. A program that crashed or hung is not started again unasked;
// its record brings the run back at the next start.
void OfferSystemRestart(bool offered) {
    if (offered)
        RegisterApplicationRestart(nullptr, RESTART_NO_CRASH | RESTART_NO_HANG);
    else
        UnregisterApplicationRestart();
}
