#pragma once
// Test-side writers of tidal-model ("mdl") and synthetic-current ("syn") files, as their makers
// write them.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/CTTypes.h"
#include "tests/sources/CTSourceFixtures.h"

namespace currentfixtures {

/// A packed vector as the atlas stores it: degrees x 1,000,000 + hundredths of a knot x 1000.
inline int32_t Packed(int32_t degrees, int32_t hundredthsKn) {
  return degrees * 1000000 + hundredthsKn * 1000;
}

struct TModelSubArea {
  TListMinutes Points;
  std::vector<std::pair<int32_t, int32_t>> Cells;  ///< sub-area 0 only
  std::vector<int32_t> Values;  ///< field by field, point by point
  TListMinutes Outline;
};

struct TModelFile {
  int32_t RefTide = 1;
  int32_t TimePattern = 60;
  TMinutes P1{600, 3240};
  TMinutes P2{660, 3300};
  TMinutes Anchor{600, 3240};
  TPointF Spacing{0.5f, 0.25f};
  int32_t CountX = 3;
  int32_t CountY = 2;
  std::vector<TModelSubArea> Areas;
};

inline std::string ModelBytes(const TModelFile& model) {
  sourcefixtures::TFieldBytes out;
  out.Int32(model.RefTide);
  out.Int32(model.TimePattern);
  out.Minutes(model.P1);
  out.Minutes(model.P2);
  out.Int32(static_cast<int32_t>(model.Areas.size()));
  for (size_t c = 0; c < model.Areas.size(); ++c) {
    const TModelSubArea& area = model.Areas[c];
    if (c == 0) {
      out.Minutes(model.Anchor);
      out.Point(model.Spacing);
      out.Int32(model.CountX);
      out.Int32(model.CountY);
    }
    out.Int32(static_cast<int32_t>(area.Points.size()));
    for (size_t p = 0; p < area.Points.size(); ++p) {
      out.Minutes(area.Points[p]);
      if (c != 0) continue;
      out.Int32(area.Cells[p].first);
      out.Int32(area.Cells[p].second);
    }
    for (int32_t value : area.Values) out.Int32(value);
    out.Int32(static_cast<int32_t>(area.Outline.size()));
    for (const TMinutes& point : area.Outline) out.Minutes(point);
  }
  return out.Bytes;
}

/// Time pattern 60 (13 fields), one sub-area of two points and a four-point outline; value
/// f of point p points to f x 10 degrees at (p + 1) x 100 hundredths of a knot.
inline TModelFile SmallModel() {
  TModelFile model;
  TModelSubArea area;
  area.Points = {{600.0f, 3240.0f}, {601.0f, 3240.25f}};
  area.Cells = {{0, 0}, {2, 1}};
  for (int32_t f = 0; f < 13; ++f) {
    for (int32_t p = 0; p < 2; ++p) area.Values.push_back(Packed(f * 10, (p + 1) * 100));
  }
  area.Outline = {{600, 3240}, {600, 3300}, {660, 3300}, {660, 3240}};
  model.Areas.push_back(area);
  return model;
}

struct TSynthFile {
  int32_t GridSpacing = 250;  ///< tenths
  int32_t GridCount = 3;
  std::vector<int32_t> Fields[3];  ///< N x N each, column outer
  std::string Captions[3] = {"Ebb", "Slack", "Flood"};
  std::string Pictures[3] = {"PNG1", "", "PNG333"};
};

inline std::string SynthBytes(const TSynthFile& synth) {
  sourcefixtures::TFieldBytes out;
  out.Int32(synth.GridSpacing);
  out.Int32(synth.GridCount);
  for (const auto& field : synth.Fields) {
    for (int32_t value : field) out.Int32(value);
  }
  for (int f = 0; f < 3; ++f) {
    out.Text(synth.Captions[f]);
    out.Int32(static_cast<int32_t>(synth.Pictures[f].size()));
    out.Bytes += synth.Pictures[f];
  }
  return out.Bytes;
}

/// A 3 x 3 file: value k of field f is Packed(f x 100 + k, k).
inline TSynthFile SmallSynth() {
  TSynthFile synth;
  for (int f = 0; f < 3; ++f) {
    for (int k = 0; k < 9; ++k) synth.Fields[f].push_back(Packed(f * 100 + k, k));
  }
  return synth;
}

}  // namespace currentfixtures
