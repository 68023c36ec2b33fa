#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/WebProcess.h"

namespace Testing {

// The page's folder served over http on 127.0.0.1 at a free port (Python's http.server), for as long as the
// object lives.
class WebServer {
public:
    // Empty, after a test failure, when the server does not come up.
    static std::unique_ptr<WebServer> Serve(const std::filesystem::path& folder,
                                            const std::filesystem::path& logFolder);
    // "http://127.0.0.1:PORT/" followed by `path`.
    std::string Url(const std::string& path) const;

private:
    WebServer(std::unique_ptr<WebProcess> process, int port) : _process(std::move(process)), _port(port) {}

    std::unique_ptr<WebProcess> _process;
    int _port;
};

}  // namespace Testing
