#pragma once

#include <filesystem>

// The per-user folder where the game keeps its data, from SDL (no video needed); empty after an error
// line when the system has none.
std::filesystem::path DefaultDataFolder();
