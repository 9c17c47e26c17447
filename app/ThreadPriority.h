#pragma once

// Lowers the calling thread's scheduling priority one step below normal; the threads it
// starts afterwards inherit it.
void lowerThreadPriority();
