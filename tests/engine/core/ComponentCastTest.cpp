#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

using namespace eng;

namespace {

// Shapes that move the asked-for type away from the start of the object: a second base in front
// of it, and a virtual base.
struct Shape : Component {};
struct Padding {
    virtual ~Padding() = default;
    double pad[3] = {};
};
struct Marker {
    virtual ~Marker() = default;
    int mark = 7;
};
struct Circle : Shape {};
struct MarkedCircle : Padding, Circle, Marker {};
struct Touchable : virtual Component {};
struct Button : Padding, Touchable, Marker {};

// Enough unrelated types to make several of them share table slots.
template <int N>
struct Filler : Component {};
template <int... N>
void AddFillers(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<Filler<N>>()), ...);
}

template <class T>
void ExpectSameAsDynamicCast(const std::vector<std::unique_ptr<Component>>& all) {
    for (const auto& c : all) {
        EXPECT_EQ(ComponentCast<T>(c.get()), dynamic_cast<T*>(c.get()))
            << typeid(*c).name() << " as " << typeid(T).name();
    }
}

}  // namespace

TEST(ComponentCast, GivesWhatDynamicCastGivesWhenAskedAgainAndWhenTypesShareSlots) {
    std::vector<std::unique_ptr<Component>> all;
    all.push_back(std::make_unique<Shape>());
    all.push_back(std::make_unique<Circle>());
    all.push_back(std::make_unique<MarkedCircle>());
    all.push_back(std::make_unique<MarkedCircle>());  // a second object of a remembered type
    all.push_back(std::make_unique<Button>());
    all.push_back(std::make_unique<Button>());
    AddFillers(all, std::make_integer_sequence<int, 300>{});
    all.push_back(std::make_unique<Circle>());  // asked after the fillers took the slots

    // Three rounds: the first fills the tables, the later ones answer from them (or from a slot
    // another type took meanwhile).
    for (int round = 0; round < 3; ++round) {
        ExpectSameAsDynamicCast<Shape>(all);
        ExpectSameAsDynamicCast<Circle>(all);
        ExpectSameAsDynamicCast<MarkedCircle>(all);
        ExpectSameAsDynamicCast<Marker>(all);
        ExpectSameAsDynamicCast<Touchable>(all);
        ExpectSameAsDynamicCast<Button>(all);
        ExpectSameAsDynamicCast<Filler<5>>(all);
        ExpectSameAsDynamicCast<Component>(all);
    }
    // The remembered offset lands on the right part of the object.
    auto* marked = ComponentCast<Marker>(all[3].get());
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->mark, 7);
    EXPECT_EQ(ComponentCast<Shape>(static_cast<Component*>(nullptr)), nullptr);
}
