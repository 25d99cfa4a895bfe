/*
 * Holds the fixed palettes and draws a drop as two concentric discs, the outline colour first and
 * the body over it.
 */
#include "engine/render/LiquidDrop.h"

#include "engine/render/Painter.h"

namespace tw {
namespace {

/// The plain blob is a little larger than the collider, so that a heap of them looks like one body.
constexpr float kBlobScale = 1.25f;
constexpr float kBlobOutlineFraction = 0.18f;

} // namespace

LiquidLook LiquidLook::water() {
    return {.shallow = Color::hex(0x9be9ff),
            .body = Color::hex(0x4fd2ff),
            .deep = Color::hex(0x2aa6e6),
            .bubble = Color::hex(0xd9f6ff),
            .outline = Color::hex(0x1f74c9)};
}

LiquidLook LiquidLook::magma() {
    return {.shallow = Color::hex(0xffb347),
            .body = Color::hex(0xff7a1a),
            .deep = Color::hex(0xe2521a),
            .bubble = Color::hex(0xffc83d),
            .outline = Color::hex(0xb8400f)};
}

LiquidLook LiquidLook::gas() {
    return {.shallow = Color::hex(0xc8f28c),
            .body = Color::hex(0x9be34a),
            .deep = Color::hex(0x74c02f),
            .bubble = Color::hex(0xe4f9c4),
            .outline = Color::hex(0x2f9e44)};
}

// The look and radius stay public and are read at each draw, so either may be changed afterwards.
LiquidDrop::LiquidDrop(const LiquidLook& initialLook, float localRadius) : look(initialLook), radius(localRadius) {
    setSorting(SortingLayer::Liquid);
}

void LiquidDrop::draw(Painter& painter) {
    const Sprite disc = Sprite::disc();
    const float outer = radius * kBlobScale;
    // With a radius of 1 the outline disc is 1.25 and the body 1.025, so the body alone still
    // reaches past the collider and the outline shows as a ring 0.225 wide.
    const float inner = outer * (1 - kBlobOutlineFraction);
    painter.sprite(disc, Rect::centred({}, {2 * outer, 2 * outer}), look.outline);
    painter.sprite(disc, Rect::centred({}, {2 * inner, 2 * inner}), look.body);
}

} // namespace tw
