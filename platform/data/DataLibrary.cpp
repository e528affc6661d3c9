/*
 * Stores parsed template files by path, and maps each built prototype back to its file so that
 * lookups run both ways. Keep takes ownership of the model and fills both maps.
 */
#include "platform/data/DataLibrary.h"

#include "platform/core/Engine.h"

namespace zd {

DataLibrary::DataLibrary(Engine& engine)
    : engine_(engine), source_(std::make_unique<DirectoryAssetSource>(DefaultAssetsFolder())) {}

DataLibrary::~DataLibrary() = default;

const FileModel* DataLibrary::FindTemplate(std::string_view file) const {
    const auto it = templates_.find(file);
    return it == templates_.end() ? nullptr : it->second.get();
}

std::string_view DataLibrary::FileOf(const Template* prototype) const {
    const auto it = files_.find(prototype);
    return it == files_.end() ? std::string_view{} : std::string_view(it->second);
}

void DataLibrary::Keep(std::unique_ptr<FileModel> model) {
    // A model without a prototype can be found by path only.
    if (model->built) files_[model->built] = model->file;
    std::string key = model->file;
    // Keeping a path again destroys its earlier model, which ends the life of pointers
    // FindTemplate gave out for it.
    templates_[std::move(key)] = std::move(model);
}

Node& DataLibrary::ProbeNode() {
    // Made on first request and reused afterwards.
    if (!probe_) probe_ = engine_.CreateTemplate("(reference probe)");
    return probe_->root();
}

}  // namespace zd
