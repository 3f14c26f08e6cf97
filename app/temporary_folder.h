#pragma once

#include <filesystem>
#include <optional>

namespace gf {

// A fresh, empty folder under the system's temporary folder (readable by its owner only), removed with everything
// in it when this object is destroyed.
class TemporaryFolder {
 public:
  // A new folder named prefix followed by random characters; nullopt (with an error log) when none can be made.
  static std::optional<TemporaryFolder> Create(const char* prefix);

  ~TemporaryFolder();
  TemporaryFolder(TemporaryFolder&& other) noexcept;
  TemporaryFolder& operator=(TemporaryFolder&& other) noexcept;
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}
  void Remove();

  std::filesystem::path path_;  // empty once moved from
};

}  // namespace gf
