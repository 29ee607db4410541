#pragma once

namespace Engine {

// Sets the C library's heap up for a process that draws a frame many times a second; called
// once, at start, before the window opens. glibc gives the top of its heap back to the system
// as soon as 128 KiB lie free there, and serves blocks of 128 KiB or more straight from the
// system: a driver that frees its buffers after each draw and makes them again for the next has
// the heap shrink and grow, with page faults, every frame. Kept here, the freed memory is simply
// used again. Does nothing where the C library is not glibc.
void KeepHeapAcrossFrames();

}  // namespace Engine
