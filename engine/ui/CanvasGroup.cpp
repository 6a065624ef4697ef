/*
 * Walks from an object to the top of its hierarchy, multiplying alphas and and-ing flags: nested
 * alphas of 0.5 and 0.5 give 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UINode.h"

namespace eng {

CanvasGroup::State CanvasGroup::Combined(const GameObject& object) {
    State state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* group : UINode::Of(t->gameObject()).groups) {
            if (group->IsDestroyPending() || !group->enabled()) continue;
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
            // The group's own values are already counted; only what comes after it is skipped.
            if (group->ignoreParentGroups_) return state;
        }
    }
    return state;
}

}  // namespace eng
