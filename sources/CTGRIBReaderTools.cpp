#include "sources/CTGRIBReaderTools.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

// True when count bytes from position lie inside the buffer (no overflow for a huge position).
static bool Holds(TGRIBBytes buffer, size_t position, size_t count) {
  return position <= buffer.size() && count <= buffer.size() - position;
}

uint8_t TGRIBReaderTools::ReadByte(TGRIBBytes buffer, size_t position) {
  return Holds(buffer, position, 1) ? buffer[position] : 0;
}

// Most significant byte first; 0 when the bytes are not all there.
static uint32_t ReadBigEndian(TGRIBBytes buffer, size_t position, size_t count) {
  if (!Holds(buffer, position, count)) return 0;
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = (value << 8) | buffer[position + i];
  return value;
}

uint32_t TGRIBReaderTools::ReadCardinal2(TGRIBBytes buffer, size_t position) {
  return ReadBigEndian(buffer, position, 2);
}

uint32_t TGRIBReaderTools::ReadCardinal3(TGRIBBytes buffer, size_t position) {
  return ReadBigEndian(buffer, position, 3);
}

uint32_t TGRIBReaderTools::ReadCardinal4(TGRIBBytes buffer, size_t position) {
  return ReadBigEndian(buffer, position, 4);
}

// The sign is the top bit of the count bytes, the magnitude the bits below it.
static int32_t ReadSignMagnitude(TGRIBBytes buffer, size_t position, size_t count) {
  const uint32_t raw = ReadBigEndian(buffer, position, count);
  const uint32_t signBit = 1u << (count * 8 - 1);
  const auto magnitude = static_cast<int32_t>(raw & (signBit - 1));
  return (raw & signBit) != 0 ? -magnitude : magnitude;
}

int32_t TGRIBReaderTools::ReadInteger2(TGRIBBytes buffer, size_t position) {
  return ReadSignMagnitude(buffer, position, 2);
}

int32_t TGRIBReaderTools::ReadInteger3(TGRIBBytes buffer, size_t position) {
  return ReadSignMagnitude(buffer, position, 3);
}

bool TGRIBReaderTools::ReadBit(TGRIBBytes buffer, size_t position, int32_t bit) {
  return GetBit(ReadByte(buffer, position), bit);
}

bool TGRIBReaderTools::GetBit(uint32_t value, int32_t bit) {
  return bit >= 0 && bit < 32 && ((value >> bit) & 1u) != 0;
}

uint32_t TGRIBReaderTools::ClrBit(uint32_t value, int32_t bit) {
  return bit >= 0 && bit < 32 ? value & ~(1u << bit) : value;
}

uint32_t TGRIBReaderTools::GetMask(int32_t n) {
  if (n <= 0) return 0;
  return n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1u;
}

double TGRIBReaderTools::ReadSingle(TGRIBBytes buffer, size_t position) {
  const uint32_t raw = ReadCardinal4(buffer, position);
  const uint32_t mantissa = raw & 0x00FFFFFFu;
  if (mantissa == 0) return 0.0;
  const int32_t exponent = static_cast<int32_t>((raw >> 24) & 0x7Fu) - 64;
  // 16^exponent / 2^24 = 2^(4 exponent - 24): exact in a double.
  const double value = std::ldexp(static_cast<double>(mantissa), 4 * exponent - 24);
  return (raw & 0x80000000u) != 0 ? -value : value;
}

std::string TGRIBReaderTools::ReadString(TGRIBBytes buffer, size_t count, size_t position) {
  if (!Holds(buffer, position, count)) return {};
  return std::string(reinterpret_cast<const char*>(buffer.data() + position), count);
}

TGRIBReaderTools::TUnpackScale TGRIBReaderTools::GetUnpackScale(int32_t D, int32_t E) {
  return {std::ldexp(1.0, E), std::pow(10.0, -D)};
}

void TGRIBReaderTools::UnpackRun(TGRIBBytes buffer, int32_t bits, uint64_t first,
                                 std::span<uint32_t> out) {
  if (bits <= 0 || bits > MaxBitsPerValue) {
    std::fill(out.begin(), out.end(), 0u);
    return;
  }
  const auto width = static_cast<uint64_t>(bits);
  // The common whole-byte widths need no window: a widening copy, which the compiler
  // vectorises.
  if ((bits == 8 || bits == 16) && (first + out.size()) * (width / 8) <= buffer.size()) {
    const uint8_t* bytes = buffer.data() + first * (width / 8);
    if (bits == 8) {
      for (size_t k = 0; k < out.size(); ++k) out[k] = bytes[k];
      return;
    }
    for (size_t k = 0; k < out.size(); ++k)
      out[k] = (static_cast<uint32_t>(bytes[2 * k]) << 8) | bytes[2 * k + 1];
    return;
  }
  uint64_t bit = first * width;
  size_t k = 0;
  // A value spans at most 39 bits: one unaligned big-endian load of the 8 bytes from its first
  // byte holds it, as long as those 8 bytes lie inside the buffer.
  if (buffer.size() >= 8) {
    const uint64_t lastLoad = buffer.size() - 8;
    for (; k < out.size() && bit / 8 <= lastLoad; ++k, bit += width) {
      uint64_t window = 0;
      std::memcpy(&window, buffer.data() + bit / 8, sizeof(window));
      if constexpr (std::endian::native == std::endian::little) window = __builtin_bswap64(window);
      out[k] = static_cast<uint32_t>((window << (bit % 8)) >> (64 - width));
    }
  }
  // The last few values, and any outside the buffer (0), through the checked reader.
  for (; k < out.size(); ++k, bit += width) out[k] = UnpackBits(buffer, bit, bits);
}

double TGRIBReaderTools::UnpackData(TGRIBBytes buffer, int32_t bits, int32_t D, int32_t E, double R,
                                    uint64_t k) {
  const TUnpackScale scale = GetUnpackScale(D, E);
  if (bits == 0) return R * scale.Scale10;
  const uint32_t x = UnpackBits(buffer, k * static_cast<uint64_t>(bits), bits);
  return (static_cast<double>(x) * scale.Scale2 + R) * scale.Scale10;
}
