#pragma once
// A component type's own check of a data file, for what well-formed settings
// alone do not say (a template list whose templates must carry certain
// components, references that must point into that list). The loader runs
// it on the settings as read, after every file of the load has been read and
// checked and before any node is made, so a refusal leaves nothing behind.
// A type registers it with TypeBuilder::CheckLoaded.
//
// The check refuses the load by throwing a DataError: zd::Refuse at a path
// below at() names the file being checked; a fault inside a template file the
// settings name is named with that template's file and path.

#include <string>

#include "platform/core/Fields.h"
#include "platform/data/DataError.h"
#include "platform/data/Json.h"
#include "platform/data/SceneModel.h"

namespace zd {

class LoadCheck {
  public:
    virtual ~LoadCheck() = default;

    // The file that holds the component being checked, and the JSON path of
    // its settings object.
    virtual const std::string& file() const = 0;
    virtual const JsonPath& at() const = 0;
    // The template file a template setting names, as read and checked; null
    // when the setting is unset.
    virtual const FileModel* Template(const TemplateRef& ref) const = 0;

    // The component of type T (or a subclass) on a template's root, with the
    // settings read from the template file, and where they sit; null when
    // the root has none.
    template <class T>
    static const ComponentSpec* FindOnRoot(const FileModel& model) {
        for (const ComponentSpec& c : model.roots.front().components)
            if (dynamic_cast<const T*>(c.probe.get())) return &c;
        return nullptr;
    }
    // Refuses the load at `where` inside `model`'s file.
    [[noreturn]] static void RefuseIn(const FileModel& model, const JsonPath& where, std::string expected) {
        throw DataError{model.file, where.str(), std::move(expected)};
    }
};

}  // namespace zd
