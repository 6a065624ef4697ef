#pragma once
// The art kit gallery: every picture of the kit on framed pages, grouped (fleet, ship cards,
// sea and battle effects, rewards, icons, interface with live widgets and the type sizes), each
// with its name in small print. Pages turn every few seconds or on a tap; `scripts/gallery DIR`
// writes them all as PNGs.
#include <string>
#include <vector>

namespace game {

struct GalleryPlan {
    struct Group {
        std::string heading;  // for people: "Sloop", "Currencies"
        std::string prefix;   // the names' shared start ("ship/sloop/"), left out under pictures
        std::vector<std::string> names;
        int columns = 6;
        float cellHeight = 170;    // canvas units, name included
        bool stretched = false;    // nine-slice pictures shown stretched wide
        bool sideHeading = false;  // heading left of a single row rather than above it
        bool onWater = false;      // pictures that live on the sea get a sea well
        float share = 1;           // of the page's width; groups that fit share a row
    };
    struct Page {
        std::string title;
        std::vector<Group> groups;
        bool widgets = false;  // the live controls, bars, clocks and type
    };
    std::vector<Page> pages;
};

// How the kit's pictures spread over the pages; every picture appears exactly once.
GalleryPlan PlanGallery(const std::vector<std::string>& names);

inline constexpr float kGallerySecondsPerPage = 4.0f;

void BuildGalleryScene();

}  // namespace game
