#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "platform/core/Template.h"
#include "platform/data/FieldContext.h"

namespace Platform {

// Where the files that data names come from: the asset library, or a template's record of what it
// named when it was checked. Failures set `error` to one line's worth of text.
class DataResolver {
public:
    virtual ~DataResolver() = default;
    virtual TemplateRef LoadTemplate(const std::string& path, std::string& error) = 0;
    virtual std::shared_ptr<void> LoadAsset(const std::string& path, std::type_index type,
                                            const FieldContext::AssetMaker& make, std::string& error) = 0;
};

}  // namespace Platform
