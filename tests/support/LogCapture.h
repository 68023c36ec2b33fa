#pragma once

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace Testing {

// Captures the log while it lives. Error lines must be expected: Unexpected() lists the others, and
// the fixtures fail a test that leaves any.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Infos() const { return _infos; }
    const std::vector<std::string>& Errors() const { return _errors; }
    bool HasInfo(const std::string& line) const;
    // True when an error line contains `text`; it then counts as expected.
    bool ExpectError(const std::string& text);
    std::vector<std::string> Unexpected() const;
    void Clear();

private:
    int _sink;
    std::vector<std::string> _infos;
    std::vector<std::string> _errors;
    std::vector<bool> _expected;
};

}  // namespace Testing
