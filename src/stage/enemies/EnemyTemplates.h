#pragma once

namespace tw {

/// Registers the enemies' object templates under the character pool's folder "Prefabs/InGame/enemy/": "enemy" (the
/// guard), "enemyrobot", "mummy", "zombie" and "turret". Calling it again changes nothing.
void addEnemyTemplates();

} // namespace tw
