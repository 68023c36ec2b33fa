// libFuzzer target over the data loader: each input becomes the scene or the asset of a copy of the
// arena fixture, which is then parsed, checked and built as the game would (see DataInput). A crash, a
// sanitizer report or a hang is a finding; a refused input is the loader doing its job.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/log/Log.h"
#include "tests/platform/data/DataInput.h"

namespace {
// A folder of this process's own, removed when the fuzzer exits.
struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("gatehold-fuzz-" + std::to_string(getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

DataTesting::DataInput& Input() {
    static Folder folder;
    static DataTesting::DataInput input(
        std::filesystem::path(GATEHOLD_SOURCE_DIR) / "tests/fixtures/data/arena", folder.path);
    return input;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform::Log::SetConsole(false);
    Input();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input().Load(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
