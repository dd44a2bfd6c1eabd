#include "uygulama.h"

#include <malloc.h>

int main(int argc, char** argv)
{
    // Each worker thread allocates from its own malloc arena, which glibc shrinks back after
    // every request and grows again a page range at a time (each step a system call and
    // page faults, across 64 threads a TLB flush): a reply of megabytes spent most of its
    // time there. A worker keeps up to 32 MiB it freed for its next request; blocks of
    // 16 MiB and more still go back to the system at once.
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    return sunucu_calistir(argc, argv);
}
