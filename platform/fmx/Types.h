#pragma once
// Plain geometry and colour values shared by the controls, the canvas and the renderer.
// Coordinates are in FMX units (logical pixels): x to the right, y downwards.
#include <cstdint>
#include <initializer_list>

/// A colour as 32-bit ARGB, written AARRGGBB (alpha in the top byte).
using TAlphaColor = uint32_t;

/// A point in FMX units.
struct TPointF {
  float X = 0;
  float Y = 0;
  friend bool operator==(const TPointF&, const TPointF&) = default;
};

/// A size in FMX units.
struct TSizeF {
  float Width = 0;
  float Height = 0;
  friend bool operator==(const TSizeF&, const TSizeF&) = default;
};

/// A rectangle by its edges; Right and Bottom are exclusive, Width = Right - Left.
struct TRectF {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;

  constexpr TRectF() = default;
  constexpr TRectF(float left, float top, float right, float bottom)
      : Left(left), Top(top), Right(right), Bottom(bottom) {}

  constexpr float Width() const { return Right - Left; }
  constexpr float Height() const { return Bottom - Top; }
  /// Whether p lies inside, the left and top edges included, the right and bottom excluded.
  constexpr bool Contains(TPointF p) const {
    return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
  }
  friend bool operator==(const TRectF&, const TRectF&) = default;
};

/// A set of the enumerators of E (which count from 0 and stay below 32), like the platform's
/// set types: `TFontStyles{TFontStyle::fsBold}`.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) Include(e);
  }
  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr TSet& Include(E e) { bits_ |= Bit(e); return *this; }
  constexpr TSet& Exclude(E e) { bits_ &= ~Bit(e); return *this; }
  friend constexpr bool operator==(TSet, TSet) = default;

 private:
  static constexpr uint32_t Bit(E e) { return uint32_t{1} << static_cast<uint32_t>(e); }
  uint32_t bits_ = 0;
};

/// Font styles of text on controls and canvases.
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

/// Horizontal or vertical placement of text in its rectangle.
enum class TTextAlign { Center, Leading, Trailing };
