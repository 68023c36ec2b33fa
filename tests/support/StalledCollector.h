#pragma once

#include <string>

namespace Testing {

// A collector on a loopback port that takes the connection and never answers: the request of whoever
// posts to it sits unanswered until the socket closes, with this object.
class StalledCollector {
public:
    StalledCollector();
    ~StalledCollector();
    StalledCollector(const StalledCollector&) = delete;
    StalledCollector& operator=(const StalledCollector&) = delete;

    // Where to post; empty when no port could be had.
    const std::string& Url() const { return _url; }

private:
    int _socket = -1;
    std::string _url;
};

}  // namespace Testing
