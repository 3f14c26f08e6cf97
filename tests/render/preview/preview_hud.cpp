/*
 * Puts a canvas object into the scene and hangs fixed sample texts and pictures on it. Element
 * makes a child with its rectangle, AddImage and AddLabel give it something to show, and the two
 * Build functions combine these into the top row and the bottom buttons. The canvas is created
 * first because the rest are its children. Only the earnings labels change later: a component on
 * the canvas spawns them from its own timer, then moves, fades and destroys them in Update.
 */
#include "render/preview/preview_hud.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/camera.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"

namespace gf {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kInk = Color::FromHex(0x1b1038);
constexpr Color kGreen = Color::FromHex(0x51cf66);
constexpr Color kPurple = Color::FromHex(0x9775fa);
constexpr Color kGold = Color::FromHex(0xffd43b);

// Both anchors are the same point, so the element keeps the given size instead of stretching with
// its parent; position is the offset from that point.
SceneObject& Element(Scene& scene, SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& object = scene.CreateObject(name, &parent);
  auto& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return object;
}

Image& AddImage(SceneObject& object, const char* sprite, Color colour) {
  auto& image = object.AddComponent<Image>();
  image.sprite = sprite;
  image.color = colour;
  return image;
}

TextLabel& AddLabel(SceneObject& object, std::string text, float size, Color colour, bool outline = true) {
  auto& label = object.AddComponent<TextLabel>();
  label.text = std::move(text);
  label.fontSize = size;
  label.color = colour;
  label.bold = true;
  label.outline = outline;
  label.outlineColor = kInk;
  label.outlineWidth = 4;
  return label;
}

// The box is centred on the parent and grows with the font: size 60 gives a height of 84. Its
// width stays 600 even on narrower buttons.
void Caption(Scene& scene, SceneObject& parent, std::string text, float size, Vec2 position = {},
             Color colour = kWhite) {
  SceneObject& caption = Element(scene, parent, "Caption", {0.5f, 0.5f}, position, {600, size * 1.4f});
  AddLabel(caption, std::move(text), size, colour);
}

// Rising, fading "+N" labels over random shapes of the board, as strikes show their earnings.
class PreviewEarningsTexts : public Component {
 public:
  SceneObject* canvas = nullptr;

 protected:
  void Update() override {
    const float dt = Time().deltaTime;
    untilNext_ -= dt;
    if (untilNext_ <= 0 && canvas) {
      // The timer starts afresh instead of carrying over the overshoot, so a long frame spawns one
      // label and not several.
      untilNext_ = random_.Range(0.25f, 0.6f);
      Spawn();
    }
    for (auto& text : texts_) {
      SceneObject* object = text.object.Get();
      if (!object) continue;
      text.age += dt;
      auto* rect = object->GetComponent<RectTransform>();
      // Computed from the start and the age, so rounding does not add up: at 0.5 seconds the label
      // is 55 units above its start.
      rect->anchoredPosition = text.start + Vec2{0, 110 * text.age};
      // Alpha stays 1 until 0.375 seconds, is 0.8 at 0.5 and reaches 0 at 1, just when the label
      // is destroyed.
      object->GetComponent<TextLabel>()->color.a = std::clamp(1.6f - 1.6f * text.age, 0.f, 1.f);
      // Grows from 0.7 to full size in the first 0.12 seconds; 0.7 + 2.5 * 0.12 = 1, so the size
      // does not jump.
      const float pop = text.age < 0.12f ? 0.7f + 2.5f * text.age : 1.f;
      object->SetLocalScale({pop, pop, 1});
      if (text.age >= 1) GetScene().Destroy(*object);
    }
    // Erasing waits until the loop is over because it would invalidate the iteration. The age test
    // drops an expired entry whether or not its reference already reads as empty.
    std::erase_if(texts_, [](const Floating& text) { return !text.object || text.age >= 1; });
  }

 private:
  struct Floating {
    Ref<SceneObject> object;
    Vec2 start;
    float age = 0;
  };
  void Spawn() {
    const int column = random_.Range(0, 6);
    const int row = random_.Range(0, 3);
    // The board's cells in canvas units: the field is 14 world units tall over 1920 canvas units.
    const Vec2 world{-2.5f + static_cast<float>(column), 0.2f - static_cast<float>(row)};
    // Column 0 gives 540 - 342.9 = 197.1 and row 0 gives 960 + 27.4 + 40 = 1027.4, measured from
    // the canvas corner at anchor (0, 0). The extra 40 raises the label above the cell's middle.
    const Vec2 at{540 + world.x * 1920 / 14, 960 + world.y * 1920 / 14 + 40};
    SceneObject& object = Element(GetScene(), *canvas, "EarningsText", {0, 0}, at, {300, 80});
    // Amounts double with each step of the shift: row 2 and column 4 shift by 2 + 1 and show +40.
    AddLabel(object, fmt::format("+{}", 5 << (row + column % 3)), 54, kWhite);
    texts_.push_back({object.Self(), at});
  }
  Random random_{99};
  float untilNext_ = 0.3f;
  std::vector<Floating> texts_;
};

void BuildTopBar(Scene& scene, SceneObject& canvas) {
  SceneObject& balance = Element(scene, canvas, "TotalScoreUI", {0.5f, 1}, {30, -96}, {600, 120});
  AddLabel(balance, "12.5K", 92, kWhite);
  SceneObject& coin = Element(scene, canvas, "Coin", {0.5f, 1}, {-190, -96}, {92, 92});
  AddImage(coin, "ui.icon.coin", kWhite);

  SceneObject& gems = Element(scene, canvas, "GemCounter", {1, 1}, {-110, -70}, {200, 70});
  AddLabel(gems, "25", 52, kWhite).alignment = TextAlignment::MiddleLeft;
  SceneObject& gem = Element(scene, canvas, "Gem", {1, 1}, {-230, -70}, {70, 70});
  AddImage(gem, "ui.icon.gem", kWhite);

  SceneObject& wave = Element(scene, canvas, "CurrentWaveUI", {0, 1}, {190, -70}, {300, 70});
  AddLabel(wave, "Wave 7", 46, Color::FromHex(0xd0bfff)).alignment = TextAlignment::MiddleLeft;

  SceneObject& bar = Element(scene, canvas, "ScorePerSecondUI", {0.5f, 1}, {0, -196}, {660, 52});
  AddImage(bar, "ui.bar", Color::FromHex(0x0f0b2a, 0.75f));
  SceneObject& fill = scene.CreateObject("Fill", &bar);
  auto& fillRect = fill.AddComponent<RectTransform>();
  // The fill takes its size from the bar: 62% of 660 units is about 409, and a zero sizeDelta adds
  // nothing to that.
  fillRect.anchorMin = {0, 0};
  fillRect.anchorMax = {0.62f, 1};
  fillRect.sizeDelta = {0, 0};
  AddImage(fill, "ui.bar", kGold);
  SceneObject& rate = Element(scene, bar, "Rate", {0.5f, 0.5f}, {0, 2}, {600, 52});
  AddLabel(rate, "1.20K/s", 38, kWhite);
}

void BuildButtons(Scene& scene, SceneObject& canvas) {
  SceneObject& buy = Element(scene, canvas, "ShapeSpawner.button", {0.5f, 0}, {0, 170}, {470, 170});
  AddImage(buy, "ui.pill", kGreen);
  buy.AddComponent<Button>();
  Caption(scene, buy, "Buy", 60, {0, 26});
  SceneObject& price = Element(scene, buy, "Price", {0.5f, 0.5f}, {22, -36}, {300, 60});
  AddLabel(price, "120", 46, kGold);
  SceneObject& priceCoin = Element(scene, buy, "Coin", {0.5f, 0.5f}, {-62, -36}, {50, 50});
  AddImage(priceCoin, "ui.icon.coin", kWhite);

  SceneObject& shop = Element(scene, canvas, "ShopButtonUI.button", {0, 0}, {150, 170}, {170, 170});
  AddImage(shop, "ui.circle", Color::FromHex(0x748ffc));
  shop.AddComponent<Button>();
  Caption(scene, shop, "Shop", 40);

  SceneObject& frenzy = Element(scene, canvas, "BallEmitter.rewardedButton", {1, 0}, {-170, 170}, {270, 130});
  AddImage(frenzy, "ui.pill", kPurple);
  frenzy.AddComponent<Button>();
  SceneObject& play = Element(scene, frenzy, "Play", {0.5f, 0.5f}, {-78, 2}, {52, 52});
  AddImage(play, "ui.icon.play", kWhite);
  Caption(scene, frenzy, "Frenzy", 40, {28, 2});

  SceneObject& locked = Element(scene, canvas, "Locked", {1, 0}, {-170, 330}, {270, 100});
  AddImage(locked, "ui.pill", kGreen);
  locked.AddComponent<Button>().interactable = false;
  Caption(scene, locked, "Sell", 38);
}

}  // namespace

void BuildPreviewHud(Scene& scene) {
  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  BuildTopBar(scene, canvas);
  BuildButtons(scene, canvas);
  // The component lives on the object it points to, so the pointer stays valid as long as the
  // component does.
  canvas.AddComponent<PreviewEarningsTexts>().canvas = &canvas;
}

}  // namespace gf
