/*
 * Runs a Python script that serves a folder and talks to it over two pipes: mode words go to its
 * standard input, its output lines come back. Serve hands out an object only once the script has
 * announced its port, which Url then puts into every address. Set writes a mode word and waits
 * until the script repeats it, so a request made after a successful Set meets the new mode.
 */
#include "tests/e2e/WebServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

namespace Testing {
namespace {

// The server's descriptors: the test writes modes to its standard input and reads its lines.
constexpr std::size_t Commands = 0;
constexpr std::size_t Lines = 1;
constexpr int ConfirmTimeoutMs = 10000;

const char* Mode(WebServer::Answer answer) {
    switch (answer) {
        case WebServer::Answer::Files:
            return "files";
        case WebServer::Answer::Error:
            return "error";
        case WebServer::Answer::Login:
            return "login";
        case WebServer::Answer::Silent:
            return "silent";
    }
    return "";
}

}  // namespace

std::unique_ptr<WebServer> WebServer::Serve(const std::filesystem::path& folder,
                                            const std::filesystem::path& logFolder) {
    auto script = std::filesystem::path(GATEHOLD_SOURCE_DIR) / "tests" / "e2e" / "WebServer.py";
    // The pipe list has the order of Commands and Lines, which index it. Python buffers output to
    // a pipe; -u turns that off, or the port line could stay unseen until the timeout.
    auto process = std::make_unique<WebProcess>(
        std::vector<std::string>{"python3", "-u", script.string(), folder.string()},
        std::vector<WebProcess::Pipe>{{0, true}, {1, false}}, (logFolder / "server.log").string());
    // Port 0: the system picks a free one, and the server says which on its first line.
    std::string output;
    static const std::regex serving(R"(Serving HTTP on \S+ port (\d+))");
    std::smatch found;
    while (!std::regex_search(output, found, serving)) {
        if (!process->Running() || !process->ReadSome(Lines, output, ConfirmTimeoutMs)) {
            ADD_FAILURE() << "The page's server did not start: " << output;
            return nullptr;
        }
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WebServer>(new WebServer(std::move(process), std::stoi(found[1])));
}

std::string WebServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/" + path;
}

void WebServer::Set(Answer answer) {
    std::string line = std::string(Mode(answer)) + "\n";
    ASSERT_EQ(write(_process->Fd(Commands), line.data(), line.size()), static_cast<ssize_t>(line.size()));
    std::string confirmed;
    // Reads append, so a word split over two of them is still found.
    while (confirmed.find(line) == std::string::npos) {
        ASSERT_TRUE(_process->ReadSome(Lines, confirmed, ConfirmTimeoutMs))
            << "the server did not confirm '" << Mode(answer) << "': " << confirmed;
    }
}

}  // namespace Testing
