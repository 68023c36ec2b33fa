/*
 * Walks the assets folder, sorts the relative paths it finds, then folds each path and that file's
 * bytes into one running hash, returned as 16 hex digits.
 */
#include "app/DataVersion.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {
// FNV-1a, 64 bits: small, and the same on every platform.
constexpr std::uint64_t Offset = 14695981039346656037ull;
constexpr std::uint64_t Prime = 1099511628211ull;

// Updates the hash in place, so calls chain and their order changes the result.
void Mix(std::uint64_t& hash, std::string_view bytes) {
    for (unsigned char byte : bytes) hash = (hash ^ byte) * Prime;
    hash = (hash ^ 0xFF) * Prime;  // an end mark: "ab" + "c" is not "a" + "bc"
}

constexpr std::string_view BuildResource = "resources/ZeltoGameKitSettings.json";
}  // namespace

std::string DataVersion::Of(const std::filesystem::path& assets) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(assets, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        // Relative and with forward slashes, so neither the folder's location nor the platform's
        // separator reaches the hash.
        auto relative = it->path().lexically_relative(assets).generic_string();
        if (relative != BuildResource) files.push_back(relative);
    }
    // Directory iteration has no specified order: without the sort, the same files could give
    // different hashes.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = Offset;
    for (const auto& file : files) {
        std::ifstream in(assets / file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Mix(hash, file);
        Mix(hash, bytes);
    }
    return fmt::format("{:016x}", hash);
}
