#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace Testing {

// A child program of a web test (the page's server, the browser) with pipes to chosen descriptors of
// its own. It and the programs it starts are stopped with the object.
class WebProcess {
public:
    // A pipe end in the child: `childFd` reads what the test writes (toChild) or writes what it reads.
    struct Pipe {
        int childFd;
        bool toChild;
    };

    // Starts `argv` with standard error to `errorLog` and a pipe per entry of `pipes`; the test's ends are
    // Fd(i) in the same order. Running() is false when it cannot start.
    WebProcess(const std::vector<std::string>& argv, const std::vector<Pipe>& pipes,
               const std::string& errorLog);
    ~WebProcess();
    WebProcess(const WebProcess&) = delete;
    WebProcess& operator=(const WebProcess&) = delete;

    bool Running() const { return _pid > 0; }
    // Ends the program and the programs it started at once (SIGKILL), with no chance to finish anything.
    void Kill();
    int Fd(std::size_t index) const { return _fds[index]; }
    // Reads what is there within `milliseconds` and appends it; false at the end of the stream or on timeout.
    bool ReadSome(std::size_t index, std::string& into, int milliseconds) const;

private:
    // Sends the signal `how` to the program's group and waits until all of it is gone.
    void Stop(int how);

    pid_t _pid = -1;
    std::vector<int> _fds;
};

}  // namespace Testing
