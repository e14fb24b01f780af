#pragma once
// The meridional parts of the latitudes one drawing of chart layers converts, kept for the next
// drawing of those layers. The player redraws the same coasts, routes and tracks at every shown
// time step, and each latitude costs a tangent and a logarithm. A drawing asks for its latitudes in
// the order the drawing before asked for them as long as its items did not change, so the memo
// answers the n-th question of a drawing with the n-th answer of the one before when the question
// is the same, and computes the answer otherwise: answers are those of the computation, bit for
// bit.
#include <cstddef>
#include <vector>

class TMeridionalMemo {
 public:
  /// While a scope lives, TMercatorTools::MtoExtM on the thread that made it answers through the
  /// memo (one drawing); scopes nest, the inner one answering.
  class TScope {
   public:
    explicit TScope(TMeridionalMemo& memo);
    ~TScope();
    TScope(const TScope&) = delete;
    TScope& operator=(const TScope&) = delete;

   private:
    TMeridionalMemo& memo_;
    TMeridionalMemo* outer_;
  };

  /// The memo of the calling thread's innermost scope; nullptr outside scopes.
  static TMeridionalMemo* Active();
  /// The parts of latitude M (minutes): the last drawing's answer when it was asked the same at
  /// this point of its drawing, else compute(M).
  float Parts(float M, float (*compute)(float));

 private:
  struct TAnswer {
    float M;
    float Parts;
  };
  std::vector<TAnswer> last_;  // the answers of the last drawing, in order
  std::vector<TAnswer> next_;  // those of this drawing so far
};
