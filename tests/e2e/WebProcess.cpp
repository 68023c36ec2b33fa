#include "tests/e2e/WebProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace Testing {

WebProcess::WebProcess(const std::vector<std::string>& argv, const std::vector<Pipe>& pipes,
                       const std::string& errorLog) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    std::vector<int> childEnds;
    for (auto& pipe : pipes) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) break;
        int childEnd = pipe.toChild ? ends[0] : ends[1];
        _fds.push_back(pipe.toChild ? ends[1] : ends[0]);
        childEnds.push_back(childEnd);
        // dup2 clears close-on-exec on the copy the child keeps.
        posix_spawn_file_actions_adddup2(&actions, childEnd, pipe.childFd);
    }
    std::vector<char*> args;
    for (auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    // A group of its own: a program started through a wrapper script (as the browser is) stops with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    if (childEnds.size() == pipes.size() &&
        posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ) == 0)
        _pid = pid;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    for (int fd : childEnds) close(fd);
    // A browser that quits must not kill the test with SIGPIPE on the next write.
    signal(SIGPIPE, SIG_IGN);
}

WebProcess::~WebProcess() {
    for (int fd : _fds) close(fd);
    Stop(SIGTERM);
}

void WebProcess::Kill() {
    Stop(SIGKILL);
}

void WebProcess::Stop(int how) {
    if (_pid <= 0) return;
    kill(-_pid, how);
    waitpid(_pid, nullptr, 0);
    // The rest of the group (the browser's own processes) is gone before its files are removed.
    for (int wait = 0; wait < 500 && kill(-_pid, 0) == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    _pid = -1;
}

bool WebProcess::ReadSome(std::size_t index, std::string& into, int milliseconds) const {
    pollfd ready{_fds[index], POLLIN, 0};
    if (poll(&ready, 1, milliseconds) <= 0) return false;
    char chunk[1 << 16];
    ssize_t count = read(_fds[index], chunk, sizeof chunk);
    if (count <= 0) return false;
    into.append(chunk, static_cast<std::size_t>(count));
    return true;
}

}  // namespace Testing
