// Loaded into the game (LD_PRELOAD) by the kill sweep: counts, over all the
// game's threads, every write, sync, truncate, rename and unlink of a file
// whose path starts with CURBSIDE_KILL_PREFIX, and kills the game with
// SIGKILL just before the CURBSIDE_KILL_AT-th of them, as a crash or a power
// cut at that moment would. A run that is not killed writes its count to
// CURBSIDE_KILL_COUNT_FILE as it exits, so the sweep knows every point.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static const char* prefix;
static size_t prefixLength;
static long killAt = -1;
static atomic_long calls;

__attribute__((constructor)) static void Init(void) {
    prefix = getenv("CURBSIDE_KILL_PREFIX");
    prefixLength = prefix != NULL ? strlen(prefix) : 0;
    const char* at = getenv("CURBSIDE_KILL_AT");
    killAt = at != NULL ? atol(at) : -1;
}

static ssize_t (*RealWrite(void))(int, const void*, size_t) {
    static ssize_t (*real)(int, const void*, size_t);
    if (real == NULL) real = dlsym(RTLD_NEXT, "write");
    return real;
}

__attribute__((destructor)) static void Report(void) {
    const char* file = getenv("CURBSIDE_KILL_COUNT_FILE");
    if (file == NULL) return;
    FILE* out = fopen(file, "w");
    if (out == NULL) return;
    fprintf(out, "%ld\n", atomic_load(&calls));
    fclose(out);
}

static int PathMatches(const char* path) {
    return prefix != NULL && path != NULL && strncmp(path, prefix, prefixLength) == 0;
}

static int FdMatches(int fd) {
    if (prefix == NULL) return 0;
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    return PathMatches(path);
}

static void Count(const char* what, const char* path) {
    long n = atomic_fetch_add(&calls, 1) + 1;
    if (n != killAt) return;
    char line[4400];
    int len = snprintf(line, sizeof line, "kill-shim: SIGKILL at %s #%ld of %s\n", what, n,
                       path != NULL ? path : "a store file");
    if (len > 0) RealWrite()(2, line, (size_t)len < sizeof line ? (size_t)len : sizeof line - 1);
    raise(SIGKILL);
}

// The libc function this one stands in front of, found on first use.
#define REAL(name)                           \
    static __typeof__(&name) real_##name;    \
    if (real_##name == NULL) real_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

ssize_t write(int fd, const void* buf, size_t count) {
    if (FdMatches(fd)) Count("write", NULL);
    return RealWrite()(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    REAL(pwrite);
    if (FdMatches(fd)) Count("pwrite", NULL);
    return real_pwrite(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    REAL(pwrite64);
    if (FdMatches(fd)) Count("pwrite64", NULL);
    return real_pwrite64(fd, buf, count, offset);
}

ssize_t writev(int fd, const struct iovec* iov, int n) {
    REAL(writev);
    if (FdMatches(fd)) Count("writev", NULL);
    return real_writev(fd, iov, n);
}

int fsync(int fd) {
    REAL(fsync);
    if (FdMatches(fd)) Count("fsync", NULL);
    return real_fsync(fd);
}

int fdatasync(int fd) {
    REAL(fdatasync);
    if (FdMatches(fd)) Count("fdatasync", NULL);
    return real_fdatasync(fd);
}

int ftruncate(int fd, off_t length) {
    REAL(ftruncate);
    if (FdMatches(fd)) Count("ftruncate", NULL);
    return real_ftruncate(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    REAL(ftruncate64);
    if (FdMatches(fd)) Count("ftruncate64", NULL);
    return real_ftruncate64(fd, length);
}

int rename(const char* from, const char* to) {
    REAL(rename);
    if (PathMatches(from) || PathMatches(to)) Count("rename", from);
    return real_rename(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    REAL(renameat);
    if (PathMatches(from) || PathMatches(to)) Count("renameat", from);
    return real_renameat(fromDir, from, toDir, to);
}

int unlink(const char* path) {
    REAL(unlink);
    if (PathMatches(path)) Count("unlink", path);
    return real_unlink(path);
}

int unlinkat(int dir, const char* path, int flags) {
    REAL(unlinkat);
    if (PathMatches(path)) Count("unlinkat", path);
    return real_unlinkat(dir, path, flags);
}

int remove(const char* path) {
    REAL(remove);
    if (PathMatches(path)) Count("remove", path);
    return real_remove(path);
}
