#ifndef PLATFORM_KERNEL_THREADS_H
#define PLATFORM_KERNEL_THREADS_H

#include <OS.h>

namespace BPrivate {

// Nobody will wait for this thread: its record is dropped as soon as it has
// ended (at once if it already has). Used for looper threads that end by
// quitting themselves.
void forget_thread(thread_id thread);

}

#endif
