#ifdef GLOOPFALL_HAS_WINDOW

#include "app/window_front_end.h"

#include "app/game_run.h"
#include "app/run_setup.h"
#include "game/settings/link_schemes.h"
#include "render/frame/sdl_clipboard.h"
#include "render/frame/sdl_links.h"
#include "render/frame/window_runner.h"
#include "render/sound/mixer_sound_output.h"

namespace gf {

int RunInWindow(const CommandLineOptions& options, std::vector<ScriptCommand> script, std::ostream& out,
                std::ostream& err) {
  GameRun run(options, SessionSetup::Kind::Window, std::move(script));
  // The window runs until it is closed or has shown its frames; nothing in it can yet be told to close it early.
  if (run.Player().Contains(ScriptCommand::Kind::Quit) || run.Player().Contains(ScriptCommand::Kind::Restart))
    return ReportFailure(err, "--script: quit and restart run only headless; the window ends when it is closed");
  run.SetSoundMaker(CreateSoundManager);
  // A player's window opens what the game asks on the desktop; one that plays a script, a fixed count of frames
  // or the built-in player (a test, a tool, a demonstration) only records it, so no such run ever starts a
  // browser. The same holds for the desktop's clipboard, which such a run leaves as it found it.
  if (!run.Player().HasPendingCommands() && !options.frames && !options.autoplay) {
    run.SetLinks(std::make_unique<SdlLinks>(GameLinkSchemes()));
    run.SetClipboard(std::make_unique<SdlClipboard>());
  }
  // A player's window opens on the splash, which loads the game under it.
  run.SetFirstScene(std::string(kSplashScene));
  if (auto failure = run.Prepare()) return ReportFailure(err, *failure);

  GameSession& session = run.Session();
  WindowOptions window;
  if (options.frames) {
    window.frames = *options.frames;
    window.lockstep = true;
  }
  if (options.screenshotFile) window.screenshotPath = *options.screenshotFile;
  window.pointerInput = &session.Input();
  window.backKey = &session.GetBackKey();
  window.textInput = &session.GetTextInput();
#ifdef GLOOPFALL_CHEAT_TOOL
  // The back-quote key opens and closes the cheat menu, as its corner button does.
  window.keyTaps.push_back({'`', "CheatToolMenu.open"});
#endif
  std::optional<std::string> loadFailure;
  window.betweenFrames = [&session, &loadFailure] {
    loadFailure = session.LoadRequestedScene();
    return !loadFailure.has_value();
  };
  // A window told to show no frame has nothing to do; RunWindow would take 0 as "until closed".
  const int code = options.frames == 0 ? 0 : RunWindow(window, session.GetScene());
  if (code != 0) return ReportFailure(err, "the window could not run (see the log)");
  if (loadFailure) return ReportFailure(err, *loadFailure);
  // The window has sent the application's quit as it closed.
  run.Stop(options.frames ? GameRun::End::Frames : GameRun::End::Closed, false);
  const std::optional<std::string> unsaved = run.SaveEverything();
  if (auto failure = run.WriteReport(out)) return ReportFailure(err, *failure);
  if (unsaved) return ReportFailure(err, *unsaved);
  return 0;
}

}  // namespace gf

#endif  // GLOOPFALL_HAS_WINDOW
