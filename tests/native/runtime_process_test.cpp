#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "Process.h"

// A sanitizer's allocator cannot be exhausted under an address-space limit.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {

int wakeUp[2];

void* waitThenEnd(void*) {
    char byte;
    if (read(wakeUp[0], &byte, 1) != 1)
        return nullptr;
    // Ending a thread unwinds it; the unwinder must already be there.
    pthread_exit(nullptr);
}

// Takes every byte malloc can still give; the blocks are chained through
// their own first word, so nothing else is allocated, and kept in a global
// the compiler cannot drop.
void* volatile chain = nullptr;
void exhaustMemory() {
    for (size_t size = size_t(1) << 24; size >= sizeof(void*); size /= 2)
        while (void* block = malloc(size)) {
            *static_cast<void**>(block) = chain;
            chain = block;
        }
}

} // namespace
#endif

// A thread that ends once memory is exhausted ends cleanly, instead of the
// C library aborting because it cannot load libgcc_s to unwind it.
TEST(Process, ThreadEndsWhileMemoryIsExhausted) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator cannot be exhausted under an address-space limit";
#else
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        jarn::prepare_process();
        if (pipe(wakeUp) != 0)
            _exit(2);
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, 1 << 16);
        pthread_t thread;
        if (pthread_create(&thread, &attributes, waitThenEnd, nullptr) != 0)
            _exit(3);
        // No more address space than is in use now, then no more memory.
        rlimit limit = {0, 0};
        getrlimit(RLIMIT_AS, &limit);
        FILE* status = fopen("/proc/self/statm", "r");
        unsigned long pages = 0;
        if (!status || fscanf(status, "%lu", &pages) != 1)
            _exit(4);
        fclose(status);
        limit.rlim_cur = pages * sysconf(_SC_PAGESIZE) + (1 << 20);
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(5);
        exhaustMemory();
        if (write(wakeUp[1], "x", 1) != 1)
            _exit(6);
        pthread_join(thread, nullptr);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
#endif
}
