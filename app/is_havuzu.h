#pragma once
// A few threads kept for the work of one large reply (reading it, making its rows, searching
// them). Threads started for each such piece of work cost more than the work itself here: a
// new thread's stack and its first allocations took some 30 ms on a test machine, a pass over
// a quarter of a million rows on a thread kept takes one.

#include <functional>

namespace is_havuzu {

// The most pieces `hepsi` runs at once (the calling thread is one of them).
int genislik();

// Runs `is(k)` for every k in [0, n): k 0 on the calling thread, the others on whichever of
// it and the kept threads is free first, and returns when all have run. Called from one of the kept threads, everything
// runs on that thread (no piece waits for a thread that waits for it).
void hepsi(int n, const std::function<void(int k)>& is);

} // namespace is_havuzu
