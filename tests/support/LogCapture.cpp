/*
 * Collects log lines through a sink for as long as the object lives, with the console off
 * meanwhile. Info lines go to one list and other levels to the errors, each error with a flag at
 * the same index that ExpectError sets and Unexpected reads.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace Testing {

LogCapture::LogCapture() {
    Platform::Log::SetConsole(false);
    // The sink holds this object's address, so the destructor has to remove it.
    _sink = Platform::Log::AddSink([this](Platform::LogLevel level, std::string_view line) {
        if (level == Platform::LogLevel::Info) {
            _infos.emplace_back(line);
        } else {
            _errors.emplace_back(line);
            _expected.push_back(false);
        }
    });
}

LogCapture::~LogCapture() {
    Platform::Log::RemoveSink(_sink);
    Platform::Log::SetConsole(true);
}

bool LogCapture::HasInfo(const std::string& line) const {
    return std::find(_infos.begin(), _infos.end(), line) != _infos.end();
}

bool LogCapture::ExpectError(const std::string& text) {
    bool found = false;
    for (std::size_t i = 0; i < _errors.size(); ++i) {
        // Marks each matching line, not just the first, so one call covers repeats.
        if (_errors[i].find(text) != std::string::npos) {
            _expected[i] = true;
            found = true;
        }
    }
    return found;
}

std::vector<std::string> LogCapture::Unexpected() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < _errors.size(); ++i) {
        if (!_expected[i]) lines.push_back(_errors[i]);
    }
    return lines;
}

void LogCapture::Clear() {
    _infos.clear();
    _errors.clear();
    _expected.clear();
}

}  // namespace Testing
