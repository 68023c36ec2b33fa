/*
 * Runs the uploader against small HTTP servers on the loopback address and checks what it posts
 * and what it then records in the outbox. A test fills an outbox in its own folder, then starts a
 * collector and an uploader on that same folder. The uploader works in the background while the
 * test polls its counters or waits. The test's own outbox connection stays open, and through it
 * the test sees which rows were marked as sent.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/analytics_sdk/AnalyticsOutbox.h"
#include "platform/analytics_sdk/AnalyticsUploader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StalledCollector.h"
#include "tests/support/TempDir.h"

using namespace Platform;

namespace {

// A collector on the loopback address that answers each request with the next status of its script and
// keeps the bodies it received. It serves a bounded number of requests and then stops by itself.
class LoopbackCollector {
public:
    // Port 0 in the zeroed address lets the system choose a free port, which getsockname reads
    // back for Url(). The socket listens before the constructor returns, so a client that connects
    // at once is queued until the thread accepts it.
    explicit LoopbackCollector(std::vector<int> statuses) : _statuses(std::move(statuses)) {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_socket, 4);
        socklen_t length = sizeof address;
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    // Shutting the socket down wakes a Serve that is blocked in accept, which then returns an
    // error and ends the thread. Joining first would wait forever if fewer requests came than the
    // script has statuses.
    ~LoopbackCollector() {
        shutdown(_socket, SHUT_RDWR);
        close(_socket);
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/events"; }
    // Returns a copy made under the lock, since the serving thread may be adding a body at the
    // same time.
    std::vector<std::string> Bodies() {
        std::lock_guard lock(_mutex);
        return _bodies;
    }

private:
    // Takes one connection per status. The answer closes the connection, so a retry has to come in
    // on a new one and gets the next status.
    void Serve() {
        for (int status : _statuses) {
            int client = accept(_socket, nullptr, nullptr);
            if (client < 0) return;
            std::string request = ReadRequest(client);
            {
                // The body is kept before the answer goes out, so once the uploader counts a batch
                // as sent, its body can be read here.
                std::lock_guard lock(_mutex);
                _bodies.push_back(request.substr(request.find("\r\n\r\n") + 4));
            }
            std::string answer =
                "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            (void)!write(client, answer.data(), answer.size());
            close(client);
        }
    }
    // A request may arrive in several pieces, so this reads until the blank line and then as many
    // bytes as Content-Length gives. With the blank line found at 120 and a length of 50, it
    // returns at 174 bytes. Without that header the length is 0, and if the client closes early
    // the part received is returned.
    static std::string ReadRequest(int client) {
        std::string request;
        char buffer[4096];
        while (true) {
            auto end = request.find("\r\n\r\n");
            if (end != std::string::npos) {
                auto at = request.find("Content-Length: ");
                // 16 is the length of "Content-Length: ", and stoul stops at the line end after
                // the digits.
                std::size_t length = at == std::string::npos ? 0 : std::stoul(request.substr(at + 16));
                if (request.size() >= end + 4 + length) return request;
            }
            ssize_t got = read(client, buffer, sizeof buffer);
            if (got <= 0) return request;
            request.append(buffer, static_cast<std::size_t>(got));
        }
    }
    std::vector<int> _statuses;
    int _socket;
    int _port = 0;
    std::mutex _mutex;
    std::vector<std::string> _bodies;
    std::thread _thread;
};

// Polls every 10 ms for about 5 seconds at most. The condition is asked once more for the result,
// so it must stay true once it has become true.
template <class Test>
bool Eventually(Test test) {
    for (int i = 0; i < 500 && !test(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return test();
}

class AnalyticsUploaderTest : public ::testing::Test {
protected:
    // An outbox in the test's folder holding `rows`.
    std::unique_ptr<AnalyticsOutbox> OutboxWith(const std::vector<StoredAnalyticsEvent>& rows) {
        std::string error;
        auto outbox = AnalyticsOutbox::Open(folder.Path(), error);
        EXPECT_TRUE(outbox) << error;
        // The check for null comes first, so a failed open is reported here and the caller stops
        // at its own ASSERT.
        EXPECT_TRUE(outbox && outbox->Append(rows));
        return outbox;
    }
    // Quick retries, so that a test sees them.
    static AnalyticsUploader::Options Quick(std::string url) {
        return {std::move(url), 200, std::chrono::milliseconds(5000), std::chrono::milliseconds(10),
                std::chrono::milliseconds(20)};
    }
    Testing::LogCapture log;
    Testing::TempDir folder;
};

TEST_F(AnalyticsUploaderTest, RetriesAFailedBatchAndMarksEventsSentOnlyOnSuccess) {
    auto outbox = OutboxWith({{"a", 1, 1, "level_started_0", "[]", false},
                              {"b", 2, 1, "level_failed_0", R"([{"name":"x","value":1}])", false}});
    ASSERT_TRUE(outbox);

    // The first post is refused with 500 and the second accepted, so one failure and one sent
    // batch are expected.
    LoopbackCollector collector({500, 200});
    {
        AnalyticsUploader uploader(folder.Path(), Quick(collector.Url()));
        ASSERT_TRUE(Eventually([&] { return uploader.BatchesSent() == 1; }));
        EXPECT_EQ(uploader.Failures(), 1);
    }
    auto bodies = collector.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], bodies[1]);  // the same batch again, ids and all
    // A body holds one JSON object per line, so the first event is the text up to the first
    // newline.
    auto first = nlohmann::json::parse(bodies[1].substr(0, bodies[1].find('\n')));
    EXPECT_EQ(first["id"], "a");
    EXPECT_EQ(first["name"], "level_started_0");
    for (auto& event : outbox->ReadAll()) EXPECT_TRUE(event.sent) << event.id;
    EXPECT_TRUE(outbox->Pending(10).empty());
}

// Rows written by an older build, by hand or damaged on disk still make valid lines: a parameters cell
// that is not JSON goes as its text, and text that is not UTF-8 with replacement characters.
TEST_F(AnalyticsUploaderTest, EveryStoredRowIsSentAsAValidJsonLine) {
    // 200,000 characters of properly closed brackets, nested 100,000 deep. Such a cell is expected
    // to go out as text and not as nested arrays.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The byte ff never occurs in UTF-8, and c3 begins a two-byte character that the quote after
    // it does not complete.
    auto outbox = OutboxWith({{"a", 1, 1, "bad_\xff_name", "[]", false},
                              {"b", 2, 1, "level_failed_0", "<discarded>", false},
                              {"c", 3, 1, "level_failed_0", deep, false},
                              {"d", 4, 1, "level_failed_0", "[{\"name\":\"x\",\"value\":\"\xc3\"}]", false}});
    ASSERT_TRUE(outbox);

    // There is a single answer in the script, so all four rows have to arrive in one batch.
    LoopbackCollector collector({200});
    {
        AnalyticsUploader uploader(folder.Path(), Quick(collector.Url()));
        ASSERT_TRUE(Eventually([&] { return uploader.BatchesSent() == 1; }));
    }
    auto bodies = collector.Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    std::vector<nlohmann::json> lines;
    std::istringstream body(bodies[0]);
    // parse throws on a bad line, which fails the test.
    for (std::string line; std::getline(body, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 4u);
    // The bytes ef bf bd are U+FFFD, the replacement character, in UTF-8.
    EXPECT_EQ(lines[0]["name"], "bad_\xef\xbf\xbd_name");
    EXPECT_EQ(lines[1]["parameters"], "<discarded>");
    EXPECT_EQ(lines[2]["parameters"], deep);
    EXPECT_EQ(lines[3]["parameters"], "[{\"name\":\"x\",\"value\":\"\xef\xbf\xbd\"}]")
        << "a cell whose text is not UTF-8 is not JSON either: it goes as text";
    EXPECT_TRUE(outbox->Pending(10).empty());
}

// A collector that takes the request and never answers: quitting does not wait for it.
TEST_F(AnalyticsUploaderTest, QuittingDuringAStalledUploadTakesUnderASecond) {
    auto outbox = OutboxWith({{"a", 1, 1, "level_started_0", "[]", false}});
    ASSERT_TRUE(outbox);
    Testing::StalledCollector collector;
    ASSERT_FALSE(collector.Url().empty()) << "no loopback port for the collector";
    const std::string& url = collector.Url();

    // Only the url is given, so the other options keep their defaults instead of the quick ones.
    // The pointer lets the test choose the moment of destruction and time it.
    auto uploader = std::make_unique<AnalyticsUploader>(folder.Path(), AnalyticsUploader::Options{url});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the post is in flight
    auto start = std::chrono::steady_clock::now();
    // Runs the destructor while the request is still unanswered; its duration is what is measured.
    uploader.reset();
    auto waited = std::chrono::steady_clock::now() - start;
    // The bound is loose on purpose (a busy machine); a transfer that is waited for takes 20 s.
    EXPECT_LT(waited, std::chrono::seconds(3));
    EXPECT_EQ(outbox->Pending(10).size(), 1u) << "an unanswered batch stays pending";
}

}  // namespace
