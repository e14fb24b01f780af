#include "chart/CTMeridionalMemo.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

#include "chart/CTMercatorTools.h"

namespace {

int meridionalMemoComputed = 0;

// A stand-in computation that counts its calls and tells its answers apart.
float MeridionalMemoCompute(float M) {
  ++meridionalMemoComputed;
  return 2 * M + 1;
}

// One drawing: the answers for the latitudes, in order, within a scope of the memo.
std::vector<float> MeridionalMemoDrawing(TMeridionalMemo& memo,
                                         const std::vector<float>& latitudes) {
  TMeridionalMemo::TScope scope(memo);
  std::vector<float> answers;
  for (float M : latitudes)
    answers.push_back(TMeridionalMemo::Active()->Parts(M, MeridionalMemoCompute));
  return answers;
}

}  // namespace

// A drawing that asks what the drawing before asked is answered from the memo; a changed or
// shifted question is computed, and every answer is the computation's.
TEST(CTMeridionalMemo, AnswersTheLastDrawingsAnswersOnlyToTheSameQuestions) {
  TMeridionalMemo memo;
  const std::vector<float> first = {3000.5f, 3001.25f, -0.0f, 3002};
  const struct {
    const char* Name;
    std::vector<float> Latitudes;
    int Computed;
  } drawings[] = {
      {"first drawing", first, 4},
      {"the same again", first, 0},
      {"one latitude changed", {3000.5f, 3001.5f, -0.0f, 3002}, 1},
      {"zero of the other sign", {3000.5f, 3001.5f, 0.0f, 3002}, 1},
      {"a latitude put in front", {2999, 3000.5f, 3001.5f, 0.0f, 3002}, 5},
      {"the longer drawing again", {2999, 3000.5f, 3001.5f, 0.0f, 3002}, 0},
  };
  for (const auto& [name, latitudes, computed] : drawings) {
    SCOPED_TRACE(name);
    meridionalMemoComputed = 0;
    const std::vector<float> answers = MeridionalMemoDrawing(memo, latitudes);
    EXPECT_EQ(meridionalMemoComputed, computed);
    ASSERT_EQ(answers.size(), latitudes.size());
    for (size_t i = 0; i < answers.size(); ++i) {
      EXPECT_EQ(std::bit_cast<uint32_t>(answers[i]),
                std::bit_cast<uint32_t>(MeridionalMemoCompute(latitudes[i])));
    }
  }
}

// The chart's conversion answers through the memo of the scope on its own thread alone, with
// the very numbers it computes without one.
TEST(CTMeridionalMemo, MercatorPartsAreTheSameWithinAndWithoutScopes) {
  const std::vector<float> latitudes = {3000.37f, 3017.9f, -2400.25f, 0, 5399.5f};
  std::vector<float> plain;
  for (float M : latitudes) plain.push_back(TMercatorTools::MtoExtM(M));
  EXPECT_EQ(TMeridionalMemo::Active(), nullptr);
  TMeridionalMemo memo;
  for (int drawing = 0; drawing < 2; ++drawing) {
    TMeridionalMemo::TScope scope(memo);
    EXPECT_EQ(TMeridionalMemo::Active(), &memo);
    std::thread([] { EXPECT_EQ(TMeridionalMemo::Active(), nullptr); }).join();
    for (size_t i = 0; i < latitudes.size(); ++i) {
      EXPECT_EQ(std::bit_cast<uint32_t>(TMercatorTools::MtoExtM(latitudes[i])),
                std::bit_cast<uint32_t>(plain[i]));
    }
  }
  EXPECT_EQ(TMeridionalMemo::Active(), nullptr);
}

// Scopes nest: the inner memo answers until it ends, then the outer one again.
TEST(CTMeridionalMemo, InnerScopeAnswersUntilItEnds) {
  TMeridionalMemo outer, inner;
  TMeridionalMemo::TScope outerScope(outer);
  {
    TMeridionalMemo::TScope innerScope(inner);
    EXPECT_EQ(TMeridionalMemo::Active(), &inner);
  }
  EXPECT_EQ(TMeridionalMemo::Active(), &outer);
}
