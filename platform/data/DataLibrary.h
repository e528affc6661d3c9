#pragma once
// Per-engine store of designer data: where files are read from, and every
// template file loaded so far, parsed once and kept as a prototype (an
// engine template) together with its parsed model, by file path.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EngineExtension.h"
#include "platform/data/AssetSource.h"
#include "platform/data/SceneModel.h"

namespace zd {

class Engine;
class Node;

class DataLibrary final : public EngineExtension {
  public:
    explicit DataLibrary(Engine& engine);
    ~DataLibrary() override;

    // Replacing the source forgets nothing already loaded.
    void SetSource(std::unique_ptr<AssetSource> source) { source_ = std::move(source); }
    const AssetSource& source() const { return *source_; }

    // A template file already loaded, or null.
    const FileModel* FindTemplate(std::string_view file) const;
    // The file a prototype was loaded from; empty for code-built ones.
    std::string_view FileOf(const Template* prototype) const;
    void Keep(std::unique_ptr<FileModel> model);
    std::size_t templateCount() const { return templates_.size(); }

    // A node that is never live, to ask reference fields whether they accept nodes.
    Node& ProbeNode();

  private:
    Engine& engine_;
    std::unique_ptr<AssetSource> source_;
    std::map<std::string, std::unique_ptr<FileModel>, std::less<>> templates_;
    std::map<const Template*, std::string> files_;
    Template* probe_ = nullptr;
};

}  // namespace zd
