#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/WebProcess.h"

namespace Testing {

// A folder served over http on 127.0.0.1 at a free port (tests/e2e/WebServer.py), for as long as the object
// lives, and on demand a network that fails the ways a phone's does.
class WebServer {
public:
    // How every request is answered.
    enum class Answer {
        Files,   // the folder's files
        Error,   // 503 with an error page
        Login,   // 200 with a sign-in page for every path (a cafe's network)
        Silent,  // taken and never answered
    };

    // Empty, after a test failure, when the server does not come up.
    static std::unique_ptr<WebServer> Serve(const std::filesystem::path& folder,
                                            const std::filesystem::path& logFolder);
    // "http://127.0.0.1:PORT/" followed by `path`.
    std::string Url(const std::string& path) const;
    // The server answers every later request so (a test failure when it does not confirm).
    void Set(Answer answer);

private:
    WebServer(std::unique_ptr<WebProcess> process, int port) : _process(std::move(process)), _port(port) {}

    std::unique_ptr<WebProcess> _process;
    int _port;
};

}  // namespace Testing
