#include "tests/e2e/WebServer.h"

#include <gtest/gtest.h>

#include <regex>

namespace Testing {

std::unique_ptr<WebServer> WebServer::Serve(const std::filesystem::path& folder,
                                            const std::filesystem::path& logFolder) {
    // Port 0: the system picks a free one, and the server says which on its first line.
    auto process = std::make_unique<WebProcess>(
        std::vector<std::string>{"python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                 "--directory", folder.string()},
        std::vector<WebProcess::Pipe>{{1, false}}, (logFolder / "server.log").string());
    std::string output;
    static const std::regex serving(R"(Serving HTTP on \S+ port (\d+))");
    std::smatch found;
    while (!std::regex_search(output, found, serving)) {
        if (!process->Running() || !process->ReadSome(0, output, 10000)) {
            ADD_FAILURE() << "The page's server did not start: " << output;
            return nullptr;
        }
    }
    return std::unique_ptr<WebServer>(new WebServer(std::move(process), std::stoi(found[1])));
}

std::string WebServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/" + path;
}

}  // namespace Testing
