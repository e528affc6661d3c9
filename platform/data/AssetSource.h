#pragma once
// Where designer files come from: the assets folder on disk, or files held in
// memory (tests, the fuzzer). Paths are relative to the assets folder, with
// '/' separators; NormalizeAssetPath refuses anything that would leave it.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zd {

// "templates/./car.json" -> "templates/car.json"; nothing for absolute paths,
// paths that climb out with "..", or an empty path.
std::optional<std::string> NormalizeAssetPath(std::string_view path);

class AssetSource {
  public:
    virtual ~AssetSource() = default;
    // The file's text, or nothing when there is no such file.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
    virtual bool Exists(const std::string& path) const = 0;
};

class DirectoryAssetSource final : public AssetSource {
  public:
    explicit DirectoryAssetSource(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<std::string> Read(const std::string& path) const override;
    bool Exists(const std::string& path) const override;
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
};

class MemoryAssetSource final : public AssetSource {
  public:
    void Set(const std::string& path, std::string text) { files_[path] = std::move(text); }
    std::optional<std::string> Read(const std::string& path) const override;
    bool Exists(const std::string& path) const override { return files_.count(path) != 0; }

  private:
    std::map<std::string, std::string> files_;
};

// The assets folder when no project has been loaded: $ZD_ASSETS, else ./assets.
std::filesystem::path DefaultAssetsFolder();

}  // namespace zd
