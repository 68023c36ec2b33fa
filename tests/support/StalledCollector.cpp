/*
 * Binds a listening socket to a loopback port that the system picks, and builds from that port the
 * URL to post to.
 */
#include "tests/support/StalledCollector.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Testing {

// Listening without ever accepting: the kernel completes the connection, and nothing reads the request.
StalledCollector::StalledCollector() : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is still zero here, so bind takes a free one and getsockname reads it back. On a
    // failure the URL stays empty.
    if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_socket, 4) != 0 ||
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    _url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/events";
}

StalledCollector::~StalledCollector() {
    if (_socket >= 0) close(_socket);
}

}  // namespace Testing
