#pragma once
// A typed number held to the range its setting takes, and the words that name a number typed
// past it: one wording for every dialog that limits a number ("Wind angle 400 is outside 0 ..
// 359 deg: 359 deg used").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

/// The numbers of one reading of a dialog that were typed past their limits.
class TEditLimitNotes {
 public:
  void Add(std::string outside, std::string used);
  bool Empty() const { return notes_.empty(); }
  /// "Wind speed 45 is outside 6 .. 30 kts: 30 kts used; Wind angle ...": the limits taken.
  std::string Taken() const { return Joined(true); }
  /// "Course angle 400 is outside 0 .. 359 deg": where what the limit gave was refused as well,
  /// so that no value is named as used.
  std::string Outside() const { return Joined(false); }

 private:
  struct TNote {
    std::string Outside;
    std::string Used;
  };
  std::string Joined(bool withUsed) const;
  std::vector<TNote> notes_;
};

/// The edit's number held to limit; the edit then shows the value kept, with no decimals. A
/// number past the limit adds to notes "<Name> <typed> is outside <Min> .. <Max> <Unit>", with
/// the text as typed, and "<kept> <Unit> used". None, the edit and notes as they were, for a text
/// that is no number or a nil edit.
std::optional<float> GetEditLimited(TFormTools& tools, const TStringTools& texts, TEdit* edit,
                                    const TEditLimit& limit, TEditLimitNotes& notes);

/// A bearing typed as a whole turn (360) is north: the edit then shows 0. Held to 0 .. 359 it
/// turned a bearing a degree west and was named as a number past its range.
void TakeWholeTurnAsNorth(TFormTools& tools, TEdit* edit);
