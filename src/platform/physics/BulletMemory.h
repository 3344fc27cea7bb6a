#pragma once
// Private to the physics module: Bullet's heap. Bullet allocates and frees small blocks
// whenever two bodies start or stop touching (a compound shape's per-pair arrays, manifold
// lists), so a car driving over kerbs and road pieces would call malloc every few frames.
// Installed, Bullet's blocks come from pools that keep what is freed for the next pair.

namespace kb {

// Routes Bullet's allocations to the pools; once per process, before the first world.
void UseBulletMemoryPools();

}  // namespace kb
