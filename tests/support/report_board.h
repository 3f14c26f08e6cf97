#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/save_store.h"
#include "game/board/shape_controller.h"
#include "game/persistence/shape_save_type.h"

namespace gf::test {

// A board as the report and the save both describe it, so the two compare directly: (x, y, rank), sorted.
using Board = std::vector<std::array<int, 3>>;

inline Board Sorted(Board board) {
  std::sort(board.begin(), board.end());
  return board;
}

inline Board BoardOf(const std::vector<ShapeSaveObject>& shapes) {
  Board board;
  for (const ShapeSaveObject& shape : shapes)
    board.push_back({static_cast<int>(shape.Position.x), static_cast<int>(shape.Position.y), shape.Rank});
  return Sorted(board);
}

inline Board ReportedBoard(const nlohmann::json& report) {
  Board board;
  for (const auto& shape : report.at("board")) board.push_back({shape.at("x"), shape.at("y"), shape.at("rank")});
  return Sorted(board);
}

// The board in the save file, read through the game's own save store.
inline Board SavedBoard(const SaveStore& store) {
  const auto shapes = store.LoadArray<ShapeSaveType>(ShapeController::SAVEKEY_SHAPES);
  return shapes ? BoardOf(*shapes) : Board{};
}

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream file(path);
  return nlohmann::json::parse(file);
}

// How many of the events carry this id.
inline int CountOf(const nlohmann::json& events, std::string_view eventId) {
  int count = 0;
  for (const auto& event : events) count += event.value("eventId", "") == eventId;
  return count;
}

}  // namespace gf::test
