#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace gf {

// Looks up an environment variable; empty when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> ProcessEnvironment(const char* name);

// The folder that holds save.db and preferences.db: overrideFolder when given (the --save-dir option), else
// $XDG_DATA_HOME/gloopfall when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/gloopfall. Empty when
// there is no override and no home folder can be found. Nothing is created.
std::optional<std::filesystem::path> ResolveSaveFolder(const std::optional<std::filesystem::path>& overrideFolder,
                                                       const EnvironmentLookup& environment = ProcessEnvironment);

// Creates the folder and any missing parents. The folder itself is created readable by its owner only (0700),
// as it holds the player's data; an existing folder keeps its permissions. Returns false, with an error log, when
// the folder cannot be created or is not a folder.
bool EnsureSaveFolder(const std::filesystem::path& folder);

// Deletes the files the save and preference stores keep in the folder (their databases, journals and the
// damaged copies moved aside), then the folder itself when nothing else is left in it. Other files are never
// touched, so a --save-dir pointing at a shared folder cannot lose anything but the game's own files. Returns
// false, with an error log, when one of the game's files could not be removed; an absent folder is success.
bool DeleteSaveFiles(const std::filesystem::path& folder);

}  // namespace gf
