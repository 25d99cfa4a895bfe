#pragma once

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace tw {

/// The places that the home screen shows behind the hero, from "catalog/places.json": each place's name, picture
/// and decorations in buying order, with where each decoration stands in the place, its step and its Money price;
/// the item list that a finished place pays; and the timings of the completion and the replay.
struct PlaceCatalog {
    struct Decoration {
        /// The object name of its picture and of its row; unique within the place.
        std::string id;
        /// The localisation key of its display name.
        std::string name;
        std::string sprite;
        int step = 0;
        int price = 0;
        /// The picture's centre and size in the place, design pixels from the place's top left.
        Vec2 at;
        Vec2 size;
    };
    struct Place {
        std::string id;
        /// The localisation key of its name.
        std::string name;
        /// The background drawn whole behind the decorations, and the finished place in small.
        std::string back;
        std::string thumb;
        std::vector<Decoration> decorations;
    };
    std::vector<Place> places;
    /// What a finished place pays, one "name=count" a line.
    std::string reward = "Gold=300\nMoney=1000\nHammer=3\nHint=1";
    /// The size of a place, design pixels.
    Vec2 size{720, 1280};

    // The completion and the replay.
    float time = 1.6f;
    Ease ease = Ease::OutElastic;
    float easeOverShoot = 0.8f;
    float completeIntervalTime = 0.2f;
    float completeShowTime = 1.6f;
    Ease completeEase = Ease::OutElastic;
    float completeEaseOverShoot = 0.8f;

    /// Read once; a missing or damaged file leaves no places, and a missing entry its default above.
    static const PlaceCatalog& get();
    /// Reads a catalogue from its text; for the loader and tests.
    static PlaceCatalog parse(std::string_view text);
};

} // namespace tw
