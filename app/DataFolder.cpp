/*
 * Copies the per-user path that SDL allocates into a filesystem path, so that SDL's string can be
 * freed before returning.
 */
#include "app/DataFolder.h"

#include <SDL.h>
#include <fmt/format.h>

#include "platform/log/Log.h"

std::filesystem::path DefaultDataFolder() {
    char* path = SDL_GetPrefPath("Gatehold", "Gatehold");
    if (!path) {
        Platform::Log::Error(fmt::format("No per-user data folder ({}): pass --data-dir", SDL_GetError()));
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}
