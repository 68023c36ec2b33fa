#pragma once

#include <string>

// Whether a file the run writes later (the log, the report, the screenshot) takes a write now: a byte is
// written and flushed, then the file is put back as it was. Opening alone succeeds on a full disk or a
// device such as /dev/full; only a write shows it.
struct FileProbe {
    static bool CanWrite(const std::string& path);
};
