#pragma once

namespace ZeltoGameKit::Extensions {

class UIExtensions {
public:
    UIExtensions() = delete;

    // The largest sort order among the canvases on the active objects of the loaded scenes, folded from
    // 0: 0 when there is no canvas or every canvas sorts below 0. The argument is ignored; it lets any
    // object ask, e.g. UIExtensions::GetLargerSortOrderInScene(*this).
    template <class Any>
    static int GetLargerSortOrderInScene(const Any&) {
        return LargestCanvasSortOrder();
    }

private:
    static int LargestCanvasSortOrder();
};

}  // namespace ZeltoGameKit::Extensions
