// g++ 12 at -O2 with the sanitizers reports std::regex's internal std::function as maybe-uninitialized (a known
// false positive of that compiler inside the standard library); the warning is off for this file only.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <toml++/toml.h>

#include "app/game_session.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_animation.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

const std::filesystem::path kSource(GLOOPFALL_SOURCE_DIR);

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// "AdLoaderUI" -> "ad_loader_ui": the file a component class lives in.
std::string FileStemOf(std::string_view className) {
  std::string stem;
  for (size_t i = 0; i < className.size(); ++i) {
    const char c = className[i];
    if (std::isupper(static_cast<unsigned char>(c)) && i > 0 &&
        !std::isupper(static_cast<unsigned char>(className[i - 1])))
      stem += '_';
    stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return stem;
}

bool IdChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The identifier (letters, digits, underscores) that starts at at, or empty.
std::string IdentifierAt(const std::string& text, size_t at) {
  size_t end = at;
  while (end < text.size() && IdChar(text[end])) ++end;
  return text.substr(at, end - at);
}

// Every "id" handed to name(... "id" ...) before the statement's end.
void CallArguments(const std::string& code, const std::string& name, std::set<std::string>& ids) {
  for (size_t at = code.find(name + "("); at != std::string::npos; at = code.find(name + "(", at + 1)) {
    if (at > 0 && IdChar(code[at - 1])) continue;
    const size_t quote = code.find_first_of(";\"", at + name.size());
    if (quote == std::string::npos || code[quote] != '"') continue;
    const std::string id = IdentifierAt(code, quote + 1);
    if (!id.empty() && quote + 1 + id.size() < code.size() && code[quote + 1 + id.size()] == '"') ids.insert(id);
  }
}

// Every "id" of a constant kSomethingTween... = "id".
void TweenConstants(const std::string& code, std::set<std::string>& ids) {
  for (size_t at = code.find("= \""); at != std::string::npos; at = code.find("= \"", at + 1)) {
    size_t begin = at;
    while (begin > 0 && code[begin - 1] == ' ') --begin;
    size_t nameEnd = begin;
    while (begin > 0 && IdChar(code[begin - 1])) --begin;
    const std::string name = code.substr(begin, nameEnd - begin);
    if (name.size() < 2 || name[0] != 'k' || name.find("Tween") == std::string::npos) continue;
    const std::string id = IdentifierAt(code, at + 3);
    if (!id.empty()) ids.insert(id);
  }
}

// The classes a header declares as "class Name : public".
std::vector<std::string> DeclaredClasses(const std::string& header) {
  std::vector<std::string> classes;
  for (size_t at = header.find("class "); at != std::string::npos; at = header.find("class ", at + 1)) {
    const std::string name = IdentifierAt(header, at + 6);
    if (!name.empty() && header.compare(at + 6 + name.size(), 10, " : public ") == 0) classes.push_back(name);
  }
  return classes;
}

// The tween ids the game's code plays by name, for the components the scene has: every string literal handed to a
// call that restarts, rewinds, completes or plays tweens by id, and every constant naming a tween id
// (kShineTween = "..."), in the source files of those components (and in files that hold no component class).
std::set<std::string> IdsTheCodePlays(const std::set<std::string>& sceneClasses, std::set<std::string>& skipped) {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kSource / "game")) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != ".cpp" && path.extension() != ".h") continue;
    std::filesystem::path header = path;
    header.replace_extension(".h");
    bool componentFile = false;
    bool inScene = false;
    for (const std::string& name : DeclaredClasses(ReadFile(header))) {
      if (FileStemOf(name) != path.stem().string()) continue;
      componentFile = true;
      inScene = sceneClasses.count(name) > 0;
    }
    const std::string code = ReadFile(path);
    std::set<std::string> found;
    for (const char* call : {"RestartTweenAnimations", "PlayTweenAnimationsBackwards", "Restart", "Rewind", "Complete",
                             "PlayBackwards", "PlayForward"})
      CallArguments(code, call, found);
    TweenConstants(code, found);
    if (componentFile && !inScene)
      skipped.insert(found.begin(), found.end());
    else
      ids.insert(found.begin(), found.end());
  }
  return ids;
}

// The class name of a component without its namespace.
std::string ClassName(const Component& component) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeid(component).name();
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The game scene with every template of its data built once into it, and every TweenAnimation found there.
struct GameSceneTweens : ::testing::Test {
  test::TempFolder saves;
  std::unique_ptr<GameSession> session;
  std::vector<TweenAnimation*> animations;
  std::set<std::string> sceneClasses;

  void SetUp() override {
    SessionSetup setup;
    setup.saveFolder = saves.Path();
    session = std::make_unique<GameSession>(CommandLineOptions{}, setup);
    ASSERT_EQ(session->Setup(), std::nullopt);
    Scene& scene = session->GetScene();
    const toml::table data = toml::parse_file((kSource / "data" / "scene.toml").string());
    const toml::array* templates = data["template"].as_array();
    ASSERT_NE(templates, nullptr);
    for (const toml::node& entry : *templates) {
      const auto* name = entry.as_table()->get_as<std::string>("name");
      ASSERT_NE(name, nullptr);
      ASSERT_NE(scene.Instantiate(name->get()), nullptr) << name->get();
    }
    scene.Tick();
    scene.ForEachObject([this](SceneObject& object) {
      for (const auto& component : object.Components()) {
        sceneClasses.insert(ClassName(*component));
        if (auto* animation = dynamic_cast<TweenAnimation*>(component.get())) animations.push_back(animation);
      }
    });
  }
};

TEST_F(GameSceneTweens, EveryIdTheGamePlaysIsDeclaredInTheSceneData) {
  std::set<std::string> declared;
  for (const TweenAnimation* animation : animations) declared.insert(animation->Id());
  std::set<std::string> notInScene;
  const std::set<std::string> played = IdsTheCodePlays(sceneClasses, notInScene);
  ASSERT_GE(played.size(), 5u) << "the scan of the game's code found the calls";
  ASSERT_TRUE(sceneClasses.count("ShapeAnimator")) << "the scene's component classes are known by name";
  for (const std::string& id : played) EXPECT_TRUE(declared.count(id)) << "no TweenAnimation has the id " << id;
  for (const std::string& id : notInScene)
    if (!declared.count(id)) std::printf("tween id %s: its component is not in the scene yet\n", id.c_str());
}

TEST_F(GameSceneTweens, EveryDeclaredTweenAnimatesOverTimeRatherThanPopping) {
  ASSERT_GT(animations.size(), 20u);
  for (TweenAnimation* animation : animations) {
    SCOPED_TRACE(animation->Object().Name() + " / " + animation->Id());
    EXPECT_FALSE(animation->Id().empty()) << "the code finds tweens by id";
    EXPECT_GT(animation->Def().duration, 0.f);
    animation->Restart();
    EXPECT_TRUE(animation->GetTween().IsAlive()) << "its object has what it animates";
    EXPECT_TRUE(animation->IsPlaying());
  }
  // A third of the shortest tween in: every one is still under way.
  float shortest = INFINITY;
  for (const TweenAnimation* animation : animations) shortest = std::min(shortest, animation->Def().duration);
  const int ticks = std::max(1, static_cast<int>(shortest / 3 * 60));
  for (int i = 0; i < ticks; ++i) session->GetScene().Tick();
  for (TweenAnimation* animation : animations)
    EXPECT_TRUE(animation->IsPlaying()) << animation->Object().Name() << " / " << animation->Id();
}

}  // namespace
}  // namespace gf
