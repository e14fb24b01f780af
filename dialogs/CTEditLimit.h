#pragma once
// A typed number held to the range its setting takes, and the words that name a number typed
// past it: one wording for every dialog that limits a number ("Wind angle 400 is outside 0 ..
// 359 deg: 359 deg used").
#include <cstdint>
#include <optional>
#include <string>

class TEdit;
class TFormTools;
class TStringTools;

/// The range a number edit is held to, and how a note names it.
struct TEditLimit {
  /// The setting's name as a note starts with it, "Wind angle".
  std::string Name;
  int32_t Min;
  int32_t Max;
  /// The unit after a number, "deg".
  std::string Unit;
};

/// The edit's number held to limit; the edit then shows the value kept, with no decimals. For a
/// number past the limit, note := "<Name> <typed> is outside <Min> .. <Max> <Unit>: <kept>
/// <Unit> used", with the text as typed; else note is left empty. None, the edit and note as
/// they were, for a text that is no number or a nil edit.
std::optional<float> GetEditLimited(TFormTools& tools, const TStringTools& texts, TEdit* edit,
                                    const TEditLimit& limit, std::string& note);
