#ifndef PLATFORM_STORAGE_STATUS_FROM_ERRNO_H
#define PLATFORM_STORAGE_STATUS_FROM_ERRNO_H

#include <SupportDefs.h>

namespace BPrivate {

// The status code for an operating-system error number.
status_t StatusFromErrno(int error);

}

#endif
