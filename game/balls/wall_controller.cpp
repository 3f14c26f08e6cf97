/*
 * Places random walls for each wave and keeps them from crossing one another or the balls' fall
 * line. InitializeLengths measures the field and gives each socket a position as a fraction of it,
 * which the crossing test relies on. When a wave starts, Reset frees the sockets and SpawnWalls
 * calls SpawnRandomWall until the wave's count is reached or one wall finds no place. A socket's
 * wall length is the shared state: 0 marks it free, and a length above 0 makes it an obstacle for
 * later walls.
 */
#include "game/balls/wall_controller.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/balls/fall_line.h"
#include "game/balls/wall_socket.h"
#include "game/balls/wall_view.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"

namespace gf {
namespace {

bool StrictlyBetween(float value, float a, float b) { return (a < value && value < b) || (b < value && value < a); }

// The second line prints the far end of the socket's wall in field coordinates. For a socket whose
// length is still 0 that is its own position.
void LogAttempt(const WallSocket& socket) {
  const std::string& name = socket.Object().Name();
  const Vec2 position = socket.NormalizedPosition();
  const Vec2 end = socket.WallEndPoint();
  log::Info("[WALLS] {} normalized pos: ({}, {})", name, position.x, position.y);
  log::Info("[WALLS] {} wall length: ({}, {})", name, end.x, end.y);
}

// The first socket of a list that has its opposite, as the field's measure.
const WallSocket* FirstPair(const std::vector<Ref<WallSocket>>& sockets) {
  // Only the first socket is looked at; a later complete pair does not stand in for it.
  if (sockets.empty() || !sockets.front() || !sockets.front()->Opposite()) return nullptr;
  return sockets.front().Get();
}

}  // namespace

void WallController::OnInitialize() {
  // A restart in the middle of a wave starts without walls, as a fresh start does; the next wave builds them.
  Reset();
  InitializeLengths();
  nextWaveStarted_ = gameController()->OnNextWaveStarted.Subscribe([this] { OnNextWaveStarted(); });
}

void WallController::InitializeLengths() {
  const WallSocket* horizontal = FirstPair(HorizontalSockets);
  const WallSocket* vertical = FirstPair(VerticalSockets);
  if (!horizontal || !vertical) {
    log::Error("[WALLS] WallController on '{}' needs a socket pair in each list", Object().Name());
    return;
  }
  const float hx = horizontal->Object().Position().x;
  const float hox = horizontal->Opposite()->Object().Position().x;
  // A pair at x -4 and 4 gives a length of 8 and a minimum of -4, so a socket at x 2 is placed at
  // (2 + 4) / 8 = 0.75.
  horizontalLength_ = std::fabs(hx - hox);
  horizontalMin_ = std::min(hx, hox);
  const float vy = vertical->Object().Position().y;
  const float voy = vertical->Opposite()->Object().Position().y;
  verticalLength_ = std::fabs(vy - voy);
  verticalMin_ = std::min(vy, voy);
  // Both lengths are divisors below, so a pair without distance between its sockets ends the setup
  // before any socket is placed.
  if (horizontalLength_ <= 0 || verticalLength_ <= 0) {
    log::Error("[WALLS] WallController on '{}': a socket pair stands at one place", Object().Name());
    return;
  }
  std::set<WallSocket*> placed;
  for (const auto* list : {&HorizontalSockets, &VerticalSockets}) {
    for (const Ref<WallSocket>& ref : *list) {
      WallSocket* socket = ref.Get();
      // The set lets a socket that is listed twice, or in both lists, be placed once.
      if (!socket || !placed.insert(socket).second) continue;
      const Vec3 world = socket->Object().Position();
      socket->Initialize({(world.x + std::fabs(horizontalMin_)) / horizontalLength_,
                          (world.y + std::fabs(verticalMin_)) / verticalLength_});
    }
  }
}

void WallController::OnNextWaveStarted() {
  const gf::BallWaveSpawner* spawner = gameController()->BallWaveSpawner;
  if (!spawner || spawner->CurrentWave() < gameSettings().WallSettings.StartingLevel) return;
  Reset();
  SpawnWalls();
}

// Sockets and views are cleared together: a length left behind would keep its socket taken and
// block crossing walls with no wall to be seen.
void WallController::Reset() {
  for (const auto* list : {&HorizontalSockets, &VerticalSockets})
    for (const Ref<WallSocket>& socket : *list)
      if (socket) socket->SetWall(0);
  for (const Ref<WallView>& wall : spawnedWalls_)
    if (wall) GetScene().Destroy(wall->Object());
  spawnedWalls_.clear();
}

void WallController::SpawnWalls() {
  const WallSettingsGroup& walls = gameSettings().WallSettings;
  const int wave = gameController()->BallWaveSpawner->CurrentWave();
  // At least 1, since it is a divisor.
  const int increase = std::max(1, static_cast<int>(walls.WallIncreaseLevel));
  // With StartingLevel 5 and an increase every 3 waves, waves 5 to 7 get one wall, waves 8 to 10
  // two and wave 11 three, as far as WallCap allows.
  const int count = std::min((wave - walls.StartingLevel) / increase + 1, static_cast<int>(walls.WallCap));
  // At least one wall, even with a cap below one.
  if (!SpawnRandomWall()) return;
  for (int built = 1; built < count; ++built)
    if (!SpawnRandomWall()) return;
}

bool WallController::SpawnRandomWall() {
  Random& random = Random::Shared();
  const MinMaxFloat lengths = gameSettings().WallSettings.WallLengthNormalized;
  // Rejected sockets log after the accepted one, latest first, as if each retry ran inside the attempt before.
  std::vector<const WallSocket*> rejected;
  bool built = false;
  for (int attempt = 0; attempt < kMaxWallAttempts && !built; ++attempt) {
    // Either direction is equally likely, and the other list holds the walls that a new one could
    // cross.
    const bool horizontal = random.Range(0.f, 1.f) <= 0.5f;
    const auto& candidates = horizontal ? HorizontalSockets : VerticalSockets;
    const auto& crossing = horizontal ? VerticalSockets : HorizontalSockets;
    std::vector<WallSocket*> free;
    // A wall can start only at an origin socket that has an opposite and carries no wall yet.
    for (const Ref<WallSocket>& socket : candidates)
      if (socket && socket->OriginPoint() && socket->NormalizedWallLength() == 0 && socket->Opposite())
        free.push_back(socket.Get());
    // Uses up the attempt, but the next one may draw the other direction, where sockets may still
    // be free.
    if (free.empty()) continue;
    WallSocket& socket = *free[static_cast<size_t>(random.Range(0, static_cast<int>(free.size())))];
    const float length = random.Range(lengths.min, lengths.max);
    if (CheckCollision(socket, length, crossing) || BlocksFallLine(socket, length)) {
      rejected.push_back(&socket);
      continue;
    }
    // Set before the view is initialised, because the view draws the wall over the socket's
    // length. It also takes the socket out of later draws and makes the wall count in
    // CheckCollision.
    socket.SetWall(length);
    SceneObject* made = GetScene().Instantiate(WallViewTemplate);
    if (WallView* wall = made ? made->GetComponent<WallView>() : nullptr) {
      wall->Initialize(socket, *socket.Opposite());
      spawnedWalls_.push_back(wall->RefAs<WallView>());
    } else {
      log::Error("[WALLS] Wall template '{}' has no WallView on its root", WallViewTemplate.name);
    }
    LogAttempt(socket);
    built = true;
  }
  if (!built) log::Info("[WALLS] No wall fits after {} attempts; no further wall this wave", kMaxWallAttempts);
  for (auto it = rejected.rbegin(); it != rejected.rend(); ++it) LogAttempt(**it);
  return built;
}

bool WallController::BlocksFallLine(const WallSocket& socket, float length) const {
  const gf::BallWaveSpawner* spawner = gameController()->BallWaveSpawner;
  const std::optional<Vec2> drop = spawner ? spawner->WaveDropPoint() : std::nullopt;
  // Without a known drop point there is no line to keep clear, so no wall is turned down here.
  if (!drop || !socket.Opposite()) return false;
  const Vec2 start = socket.Object().Position().XY();
  // Works in world units, as the drop point does: from x -4 toward x 4, a length of 0.25 ends at x
  // -2.
  const Vec2 end = Lerp(start, socket.Opposite()->Object().Position().XY(), length);
  if (!CrossesFallLine(start, end, *drop, fallLineClearance)) return false;
  log::Info("[WALLS] {} would catch the balls falling at x {}", socket.Object().Name(), drop->x);
  return true;
}

// Walls run along one axis, so two of them cross when each one's fixed coordinate lies strictly
// inside the other's span. A horizontal wall from (0, 0.5) to (0.6, 0.5) meets a vertical one from
// (0.4, 0) to (0.4, 0.8) in the second test: 0.5 lies between 0 and 0.8, and 0.4 between 0 and
// 0.6. The first test is the same for a new vertical wall.
bool WallController::CheckCollision(const WallSocket& socket, float length,
                                    const std::vector<Ref<WallSocket>>& oppositeSockets) const {
  const Vec2 a = socket.NormalizedPosition();
  const Vec2 e = a + socket.Forward() * length;
  for (const Ref<WallSocket>& other : oppositeSockets) {
    // Sockets without a wall have no span that could be crossed.
    if (!other || !other->OriginPoint() || !(other->NormalizedWallLength() > 0)) continue;
    const Vec2 p = other->NormalizedPosition();
    const Vec2 q = other->WallEndPoint();
    if (StrictlyBetween(a.x, p.x, q.x) && StrictlyBetween(p.y, a.y, e.y)) {
      log::Info("[WALLS] X Collision - A: {}  B: {}", socket.Object().Name(), other->Object().Name());
      return true;
    }
    if (StrictlyBetween(a.y, p.y, q.y) && StrictlyBetween(p.x, a.x, e.x)) {
      log::Info("[WALLS] Y Collision - A: {}  B: {}", socket.Object().Name(), other->Object().Name());
      return true;
    }
  }
  return false;
}

}  // namespace gf
