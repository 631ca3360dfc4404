// How fxhost's process takes memory for its heap.
#pragma once

// Reserves the heap in one large step backed by transparent huge pages where the system offers them, and
// keeps memory freed for reuse. Called first thing in main, before the heap holds anything large.
void UseLargeHeapPages();
