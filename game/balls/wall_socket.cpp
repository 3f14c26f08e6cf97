/*
 * Gives wall directions at unit length, so multiplying by a normalized length yields the wall's
 * offset.
 */
#include "game/balls/wall_socket.h"

#include "engine/core/scene_object.h"

namespace gf {

Vec2 WallSocket::Forward() const { return Rotate({1, 0}, Object().Rotation()); }

}  // namespace gf
