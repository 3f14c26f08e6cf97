/*
 * Turns the authored fields of the advertising components into live components on a scene object.
 * RegisterAdComponentLoaders ties type names to loader functions; a loader adds its component
 * first, then overwrites the component's own defaults with the fields it reads. Bad values are
 * reported through the FieldReader and loading carries on, so one pass can report several
 * mistakes. The controller and the loading screen finally hand WireToController a lambda that
 * stores their address in the GameController.
 */
#include "game/ads/ad_component_loaders.h"

#include <set>

#include "engine/core/scene_object.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "game/ads/ad_loader_ui.h"
#include "game/ads/mediated_ad_controller.h"
#include "game/core/controller_wiring.h"
#include "game/core/game_controller.h"

namespace gf {
namespace {

using Preload = IAdController::Preload;

// A list of kind names, combined into flags; an unknown name is an error naming the field.
Preload ReadPreload(FieldReader& fields, std::string_view key, Preload fallback) {
  if (!fields.Has(key)) return fallback;
  // A key that is present replaces the fallback entirely: an empty list gives None, and "Video"
  // with "Incentivized" gives 2 | 4 = 6. Repeated names change nothing.
  uint32_t flags = 0;
  for (const std::string& name : fields.Strings(key)) {
    if (name == "Video")
      flags |= static_cast<uint32_t>(Preload::Video);
    else if (name == "Incentivized")
      flags |= static_cast<uint32_t>(Preload::Incentivized);
    else if (name == "OfferWall")
      flags |= static_cast<uint32_t>(Preload::OfferWall);
    else
      fields.Error(key, "unknown kind of ad '" + name + "' (Video, Incentivized or OfferWall)");
  }
  return static_cast<Preload>(flags);
}

void LoadMediatedAdController(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& controller = object.AddComponent<MediatedAdController>();
  controller.showAds = fields.Bool("showAds", controller.showAds);
  controller.automaticPreloading = ReadPreload(fields, "automaticPreloading", controller.automaticPreloading);
  controller.uses = ReadPreload(fields, "uses", controller.uses);
  RefField(context, fields, "editorAd", controller.editorAd);
  // The lambda captures the component by reference, so the component must still exist when the
  // lambda runs.
  WireToController(fields, context, GameController::InitStep::AdController, controller,
                   [&controller](GameController& game) { game.adController = &controller; });
}

void LoadAdLoaderUI(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& loader = object.AddComponent<AdLoaderUI>();
  ObjectField(context, fields, "screen", loader.screen);
  RefField(context, fields, "loadingText", loader.loadingText);
  RefField(context, fields, "randomShapeImage", loader.randomShapeImage);
  loader.randomShapeDelay = fields.Float("randomShapeDelay", loader.randomShapeDelay);
  // AdLoaderUI::Update reloads its countdown from this delay; at zero or below the picture would
  // change every frame.
  if (loader.randomShapeDelay <= 0) fields.Error("randomShapeDelay", "must be above 0");
  loader.randomSprites = fields.Strings("randomSprites");
  // The picture must always change to a different sprite.
  const std::set<std::string> distinct(loader.randomSprites.begin(), loader.randomSprites.end());
  // Duplicates count once: "a", "a" leaves one distinct name and is refused.
  if (distinct.size() < 2) fields.Error("randomSprites", "needs at least two different sprites");
  // Without the panel ScreenStatus() stays false, so pictures never cycle and the auto-hide timer
  // never ends a waiting request.
  if (!fields.Has("screen")) fields.Error("screen", "is required: the panel the loading screen shows and hides");
  WireToController(fields, context, GameController::InitStep::AdLoaderUI, loader,
                   [&loader](GameController& game) { game.AdLoaderUI = &loader; });
}

}  // namespace

void RegisterAdComponentLoaders(ComponentLoaders& loaders) {
  loaders.Register("MediatedAdController", LoadMediatedAdController);
  loaders.Register("AdLoaderUI", LoadAdLoaderUI);
  loaders.Register("EditorAd",
                   [](SceneObject& object, FieldReader&, SceneBuildContext&) { object.AddComponent<EditorAd>(); });
}

}  // namespace gf
