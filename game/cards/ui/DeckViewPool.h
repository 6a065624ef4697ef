#pragma once
// The deck screen's lists of slot views grow on demand and are reused: views destroyed by
// someone else are dropped, and new ones are made from the template until there are enough.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace game {

template <class View>
void EnsureViews(std::vector<eng::Ref<View>>& views, size_t count,
                 const std::function<View*()>& make) {
    views.erase(std::remove_if(views.begin(), views.end(),
                               [](const eng::Ref<View>& v) { return !v.Alive(); }),
                views.end());
    while (views.size() < count && make) {
        View* view = make();
        if (!view) break;
        views.emplace_back(view);
    }
}

}  // namespace game
