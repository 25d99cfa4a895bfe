#pragma once

#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace tw {

/// The most corners a convex piece may have: the limit of the physics library.
inline constexpr int kMaxPieceCorners = 8;

/// Splits a simple polygon (either winding, no crossing edges) into convex pieces of at most `kMaxPieceCorners`
/// corners each, counter-clockwise. Repeated corners, corners on a straight edge and spikes are dropped first.
/// Empty when nothing solid is left or the edges cross.
std::vector<std::vector<Vec2>> convexPieces(std::span<const Vec2> polygon);

/// Whether the physics library takes this convex piece without aborting: 3 to `kMaxPieceCorners` finite corners
/// that stay at least 3 apart once near ones are merged, around a real area.
bool isSolidPiece(std::span<const Vec2> piece);

/// Twice the signed area: positive for a counter-clockwise polygon.
double doubleSignedArea(std::span<const Vec2> polygon);

} // namespace tw
