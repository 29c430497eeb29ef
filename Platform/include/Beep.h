#ifndef _BEEP_H
#define _BEEP_H

#include <SupportDefs.h>

// Sounds the desktop's bell, to tell the user that a command was refused.
status_t beep();

#endif
