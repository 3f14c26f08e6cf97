/*
 * Takes a snapshot of the running game for the autoplay policy. One walk over the scene's objects
 * finds the ad overlay and the names that can be pressed, then the board and the shop are read
 * through the game controller. A button or shop entry is reported only if a raycast at its screen
 * point reaches it, so whatever a popup covers drops out of the view.
 */
#include "app/autoplay/table_view.h"

#include <algorithm>

#include "app/game_session.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/pointer_input.h"
#include "engine/ui/button.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/draggable_shape.h"
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_animator.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_item.h"

namespace gf {

namespace {

// Name endings of the objects a player presses; anything else on screen is not looked at.
constexpr std::string_view kPressableEndings[] = {".button", ".rewardedButton", ".close",      ".continue", ".collect",
                                                  ".double", ".later",          ".visualRoot", "Button"};

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// The dot is required even for the plain "Button" ending: "Shop.PlayButton" passes, "PlayButton"
// does not.
bool LooksPressable(std::string_view name) {
  if (name.find('.') == std::string_view::npos) return false;
  return std::any_of(std::begin(kPressableEndings), std::end(kPressableEndings),
                     [name](std::string_view ending) { return EndsWith(name, ending); });
}

// On screen and not covered: a tap at its point would reach it.
bool InSight(const SceneObject& object, PointerInput& input) {
  if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return false;
  const std::optional<Vec2> point = input.ScreenPointOf(object);
  if (!point) return false;
  // The ray may strike a child of the object, such as a label on a button, so the climb through
  // the parents accepts a hit anywhere beneath it. A hit on an unrelated object climbs to the root
  // without a match.
  for (const SceneObject* hit = input.Raycast(*point).Object(); hit; hit = hit->Parent())
    if (hit == &object) return true;
  return false;
}

// An object without a Button component passes on sight alone; one that has it must also be
// interactable.
bool IsUp(const SceneObject& object, PointerInput& input) {
  const Button* button = object.GetComponent<Button>();
  return (!button || button->IsInteractable()) && InSight(object, input);
}

void ReadBoard(const GameController& controller, const std::vector<std::pair<Vec2, double>>& heat, TableView& view) {
  if (const ShapeController* shapes = controller.ShapeController) {
    for (const Ref<Shape>& reference : shapes->SpawnedShapes()) {
      const auto* shape = dynamic_cast<const DraggableShape*>(reference.Get());
      // A shape that stands on no cell is left out, since both positions reported below come from
      // its cell.
      if (!shape || !shape->Cell() || shape->Object().IsBeingDestroyed()) continue;
      const ShapeAnimator* animator = shape->shapeAnimator.Get();
      view.shapes.push_back({shape->Cell()->GridPosition(), shape->Cell()->Object().Position().XY(), shape->Rank(),
                             animator && animator->IsMerging()});
    }
  }
  if (const GridController* grid = controller.GridController) {
    for (const Ref<GridCell>& reference : grid->GridCells()) {
      const GridCell* cell = reference.Get();
      if (!cell || !cell->IsUnlocked()) continue;
      SeenCell seen{cell->GridPosition(), cell->Object().Position().XY(), cell->IsEmpty()};
      // A cell that no ball has come over has no entry in heat and keeps its count of 0.
      for (const auto& [at, count] : heat)
        if (at == seen.cell) seen.heat = count;
      view.openCells.push_back(seen);
    }
  }
}

void ReadShop(const GameController& controller, PointerInput& input, TableView& view) {
  const ShopController* shop = controller.ShopController;
  // A shop that is playing its closing counts as closed already, so the policy doesn't try to buy
  // from it.
  view.shopOpen = shop && shop->IsOpen() && !shop->isClosing;
  if (!view.shopOpen) return;
  for (const Ref<ShopItem>& reference : shop->shopItems) {
    const ShopItem* item = reference.Get();
    const Button* button = item ? item->button.Get() : nullptr;
    // An entry scrolled out of sight shows no price and cannot be pressed.
    if (!button || item->Locked() || !InSight(button->Object(), input)) continue;
    // The screen point can be dereferenced because InSight has just required it to exist. An entry
    // too dear to buy is still listed, with its button's state as affordable, so its price can be
    // remembered.
    view.shopEntries.push_back(
        {item->rank, item->Cost(), button->IsInteractable(), *input.ScreenPointOf(button->Object())});
  }
}

}  // namespace

bool TableView::CanPress(std::string_view name) const {
  return std::find(pressable.begin(), pressable.end(), name) != pressable.end();
}

// Locked cells never enter openCells, so a board with no unlocked cell has no room either.
bool TableView::BoardHasRoom() const {
  return std::any_of(openCells.begin(), openCells.end(), [](const SeenCell& cell) { return cell.empty; });
}

TableView ReadTableView(GameSession& session, const std::vector<std::pair<Vec2, double>>& heat) {
  TableView view;
  PointerInput& input = session.Input();
  session.GetScene().ForEachObject([&view, &input](SceneObject& object) {
    if (object.Name() == "AdOverlay" && object.ActiveInHierarchy()) view.adShowing = true;
    if (LooksPressable(object.Name()) && IsUp(object, input)) view.pressable.push_back(object.Name());
  });
  // Sorting makes the order independent of the scene's layout: when several screens could be
  // closed, the policy takes the first match by name.
  std::sort(view.pressable.begin(), view.pressable.end());
  if (SceneObject* sell = session.GetScene().FindByName("SellController.hitArea"); sell && sell->ActiveInHierarchy())
    view.sellZone = sell->Position().XY();
  const GameController* controller = session.Controller();
  // Before there is a controller the view keeps its defaults for wave, balance, board and shop,
  // but the pressable names and the sell zone are already filled in.
  if (!controller) return view;
  // Without settings the top rank stays at the default of 11.
  if (const GameSettings* settings = session.Settings()) view.highestRank = settings->MaximumRank();
  view.gameTime = controller->GameTime();
  if (controller->BallWaveSpawner) view.wave = controller->BallWaveSpawner->CurrentWave();
  if (controller->uiController && controller->uiController->score)
    view.balance = controller->uiController->score->LastValue();
  ReadBoard(*controller, heat, view);
  ReadShop(*controller, input, view);
  return view;
}

}  // namespace gf
