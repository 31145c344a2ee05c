#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Starts the real executable in a child process and returns its wait status.
// The video driver is one SDL does not have, so no screen can open and the
// program ends on its own whatever it starts: init fails, and the status
// says so.
static int runExecutable(char* const argv[], const char* cwd) {
    pid_t pid = fork();
    if (pid == 0) {
        if (cwd && chdir(cwd) != 0)
            _exit(101);
        std::string home = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp");
        setenv("HOME", home.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        if (!freopen("/dev/null", "w", stdout))
            _exit(102);
        execv(JARN_EXE, argv);
        _exit(103);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(Entry, CopesWithAnEmptyArgumentVector) {
    char* argv[] = {nullptr};
    int status = runExecutable(argv, nullptr);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(Entry, CopesWithAWorkingDirectoryThatIsGone) {
    char dir[] = "/tmp/jarn-gone-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // The child enters the folder, then it disappears under it.
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir) != 0 || rmdir(dir) != 0)
            _exit(101);
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        setenv("HOME", "/tmp", 1);
        if (!freopen("/dev/null", "w", stdout))
            _exit(102);
        char exe[] = JARN_EXE;
        char game[] = "relative/game";
        char* argv[] = {exe, game, nullptr};
        execv(JARN_EXE, argv);
        _exit(103);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
}
