/*
 * Appends one byte and flushes it, then removes a file that was not there before or cuts a regular
 * one back to its old size.
 */
#include "app/FileProbe.h"

#include <filesystem>
#include <fstream>

bool FileProbe::CanWrite(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    bool existed = fs::exists(path, error);
    bool regular = fs::is_regular_file(path, error);
    auto size = regular ? fs::file_size(path, error) : 0;
    bool written = false;
    {
        // This scope closes the file before the cleanup.
        std::ofstream file(path, std::ios::app | std::ios::binary);
        written = file && (file << '\n') && file.flush();
    }
    if (!existed) {
        fs::remove(path, error);
    } else if (regular) {
        fs::resize_file(path, size, error);
    }
    return written;
}
