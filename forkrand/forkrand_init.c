/* The operating-system seed of the splittable generators. */

#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

uint64_t forkrand_init(void);

/* 8 bytes of the random device, opened and closed on every call; the fixed
 * seed 0xfeed1000 after a short read; without the device, a mix of the wall
 * clock, the processor clock and the process id. */
uint64_t forkrand_init(void) {
  FILE *device = fopen("/dev/urandom", "r");
  if (device != NULL) {
    unsigned char bytes[8];
    uint64_t seed;
    size_t items;
    memset(bytes, 0, sizeof bytes);
    items = fread(bytes, sizeof bytes, 1, device);
    fclose(device);
    if (items != 1) return 0xfeed1000u;
    memcpy(&seed, bytes, sizeof seed);
    return seed;
  } else {
    struct timeval now;
    uint64_t cpu, pid;
    memset(&now, 0, sizeof now);
    gettimeofday(&now, NULL);
    cpu = (uint64_t)clock();
    pid = (uint32_t)getpid();
    return (uint64_t)now.tv_sec ^ (uint64_t)now.tv_usec ^ (cpu << 16) ^ (pid << 32);
  }
}
