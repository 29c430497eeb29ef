#ifndef _HEADLESS_ALERTS_H
#define _HEADLESS_ALERTS_H

// For tests on the in-memory display (HeadlessDisplay.h): finding the alert
// that some code is waiting on in BAlert::Go(), so that the test can press
// one of its buttons (headless::Click on ButtonAt(i), or KeyDown of Enter
// or Escape).

#include <SupportDefs.h>

class BAlert;

namespace headless {

// The alert most recently run with Go() that is on the display and not yet
// answered, waiting up to the time-out for one to appear; null if none
// does. The alert stays valid until one of its buttons is pressed or it is
// closed. The time-out allows for a loaded machine under the sanitizers.
BAlert* WaitForAlert(bigtime_t timeout = 20000000);

} // namespace headless

#endif
