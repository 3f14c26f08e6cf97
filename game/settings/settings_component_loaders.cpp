#include "game/settings/settings_component_loaders.h"

#include "engine/core/scene_object.h"
#include "engine/scene_data/reference_fields.h"
#include "engine/scene_data/scene_build_context.h"
#include "engine/services/links.h"
#include "game/settings/rate_us_controller.h"
#include "game/settings/ui_rate_us.h"

namespace gf {
namespace {

void LoadRateUsController(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& rateUs = object.AddComponent<RateUsController>();
  RefField(context, fields, "uiRateUS", rateUs.uiRateUS);
  rateUs.storePageAddress = fields.String("storePageAddress", rateUs.storePageAddress);
  rateUs.applicationId = fields.String("applicationId", rateUs.applicationId);
  if (!StorePageUrl(rateUs.storePageAddress, rateUs.applicationId))
    fields.Error("applicationId", "expected letters, digits, '.' and '_' only");
  else if (!IsOpenableUrl(*StorePageUrl(rateUs.storePageAddress, rateUs.applicationId), DefaultLinkSchemes()))
    fields.Error("storePageAddress", "expected an http, https or market address");
}

void LoadUIRateUs(SceneObject& object, FieldReader& fields, SceneBuildContext& context) {
  auto& popup = object.AddComponent<UIRateUs>();
  ObjectField(context, fields, "popup", popup.popup);
  BindClick(context, fields, "yes", popup, &UIRateUs::Yes);
  BindClick(context, fields, "later", popup, &UIRateUs::Later);
  BindClick(context, fields, "no", popup, &UIRateUs::No);
}

}  // namespace

void RegisterSettingsComponentLoaders(ComponentLoaders& loaders) {
  loaders.Register("RateUsController", LoadRateUsController);
  loaders.Register("UIRateUs", LoadUIRateUs);
}

}  // namespace gf
