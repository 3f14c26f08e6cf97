#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gf {

// The offline-time shifter's label: the widget's label and the offset as " (dd:hh:mmm)", days, hours and minutes
// two digits each ("Offline (00:02:30m)").
std::string OfflineOffsetLabel(std::string_view widgetLabel, int offsetSeconds);

// A typed time scale: the number, or none when the text is not one (nothing is changed then). Negative scales
// are no number a tester means.
std::optional<float> ParseTimeScale(std::string_view text);

// A time scale as the field shows it, with one decimal ("1.0").
std::string TimeScaleText(float scale);

// The build-information row "Git:{branch} [{first 8 of the hash}]" and what its button copies,
// "Git:{branch}[{full hash}]".
std::string GitRowText(std::string_view branch, std::string_view commitHash);
std::string GitClipboardText(std::string_view branch, std::string_view commitHash);

}  // namespace gf
