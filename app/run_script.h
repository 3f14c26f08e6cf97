#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/services/scripted_ad_network.h"

namespace gf {

// One line of an input script: `<seconds> <command> [args]`. It runs at the first tick whose run time (ticks
// since the process's run began, over 60) reaches its seconds.
struct ScriptCommand {
  enum class Kind {
    Tap,        // tap NAME: press and release on the named object
    Drag,       // drag X,Y -> X,Y: from the cell at one grid position to the cell at another
    DragWorld,  // drag-world X,Y -> X,Y: between two world points
    Back,       // back: the device back key
    Ad,         // ad complete|cancel|fail|none: how the next rewarded request is answered
    Clock,      // clock +S / clock -S: moves the trusted clock
    Pause,      // pause / resume: the application goes to the background and returns
    Resume,
    FocusLost,  // focus-lost / focus-gained
    FocusGained,
    Quit,     // quit: the application's quit, then the run ends
    Restart,  // restart: quit, then a fresh game on the same save folder in the same process
  };

  int line = 0;
  double seconds = 0;
  int64_t dueTick = 0;  // the run tick (1 for the first) at which it runs
  Kind kind = Kind::Back;
  std::string text;  // the line as written, without its comment
  std::string name;  // Tap
  Vec2 from;         // Drag (grid positions) and DragWorld (world points)
  Vec2 to;
  ScriptedAdAnswer answer = ScriptedAdAnswer::Complete;  // Ad
  double clockSeconds = 0;                               // Clock: signed
};

// The commands of a script in the order they run (by time; lines of the same time in file order), or the first
// malformed line as "<file>:<line>: <what is wrong>".
struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::optional<std::string> error;
};

// Parses the text of a script. fileName names it in the error. Blank lines are skipped and `#` starts a comment.
ScriptParse ParseScript(std::string_view text, std::string_view fileName);

// Reads and parses the file; an unreadable file is an error too.
ScriptParse LoadScript(const std::string& path);

// The command's keyword as a script writes it ("tap", "drag-world", "focus-lost", ...).
std::string_view ScriptKeyword(ScriptCommand::Kind kind);

}  // namespace gf
