#pragma once

namespace tw {

/// Registers the bombs a stage source can place ("item/bomb", the big one that scatters blast shards, and
/// "item/dynamite", whose shards fly short and bounce) and the pooled killers the stage shoots: "item/bullet" (the
/// gun's bullet and the turret's laser), "item/explode" and "item/dynamite_explode".
void addShotTemplates();

} // namespace tw
