#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace Platform {

// A screen canvas: the root of a UI hierarchy, drawn over the 3D scene in ascending sort order.
class Canvas : public Component {
public:
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    void Reflect(Fields& fields) override { fields.Add("sortOrder", _sortOrder); }

private:
    int _sortOrder = 0;
};

}  // namespace Platform
