#ifndef _APP_DEFS_H
#define _APP_DEFS_H

#include <SupportDefs.h>

// Message codes with a meaning of their own to loopers and the application.
enum : uint32 {
	B_QUIT_REQUESTED = '_QRQ',
	B_REFS_RECEIVED = '_RRC',
	B_READY_TO_RUN = '_RTR',
	B_CANCEL = '_CNC'
};

#endif
