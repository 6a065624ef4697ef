/*
 * Keeps the shared list of live renderers: each one joins it when constructed and leaves it when
 * destroyed.
 */
#include "engine/render/RendererComponent.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace eng {

RendererComponent::RendererComponent() : serial_(++nextSerial_) {
    all_.push_back(this);
}

RendererComponent::~RendererComponent() {
    std::erase(all_, this);
}

float RendererComponent::SortDepth() const {
    return transform().position().z;
}

}  // namespace eng
