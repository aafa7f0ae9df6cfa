/* Loaded ahead of everything else (LD_PRELOAD), takes the one page at the
 * address where Wine maps Windows' shared user data, as the C library's heap
 * now and then does under address-space randomisation: every Wine process
 * started with it fails as such a process does. Harmless to the Linux
 * programs around Wine, which use nothing there. */
#include <stdio.h>
#include <sys/mman.h>

static void *const sharedUserData = (void *)0x7ffe0000;

__attribute__((constructor)) static void occupySharedUserData(void)
{
    /* NOREPLACE: a page that is there already is left alone, and said so. */
    void *page = mmap(sharedUserData, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (page != sharedUserData)
        fputs("occupySharedUserData: the page at 0x7ffe0000 could not be taken\n", stderr);
}
