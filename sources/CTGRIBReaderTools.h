#pragma once
// Byte, bit and number readers of GRIB edition 1: big-endian integers, sign-and-magnitude
// integers, IBM single-precision floats and packed n-bit values.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

/// The bytes of one GRIB message (or of one of its sections).
using TGRIBBytes = std::span<const uint8_t>;

/// Readers over a byte buffer at a 0-based position. Every reader checks its bytes: a value that
/// is not completely inside the buffer reads as 0 (an empty text for ReadString), so no caller
/// can read outside the buffer, whatever the lengths written in the file.
class TGRIBReaderTools {
 public:
  /// Widest packed value the unpackers take.
  static constexpr int32_t MaxBitsPerValue = 32;

  static uint8_t ReadByte(TGRIBBytes buffer, size_t position);
  /// Unsigned, most significant byte first.
  static uint32_t ReadCardinal2(TGRIBBytes buffer, size_t position);
  static uint32_t ReadCardinal3(TGRIBBytes buffer, size_t position);
  static uint32_t ReadCardinal4(TGRIBBytes buffer, size_t position);
  /// Sign and magnitude: bit 0x80 of the first byte is the sign, the other 15 or 23 bits the
  /// magnitude.
  static int32_t ReadInteger2(TGRIBBytes buffer, size_t position);
  static int32_t ReadInteger3(TGRIBBytes buffer, size_t position);
  /// Bit number bit (0 = least significant) of the byte at position.
  static bool ReadBit(TGRIBBytes buffer, size_t position, int32_t bit);
  /// Bit number bit of value.
  static bool GetBit(uint32_t value, int32_t bit);
  /// value with bit number bit cleared.
  static uint32_t ClrBit(uint32_t value, int32_t bit);
  /// The n low bits set (0 <= n <= 32).
  static uint32_t GetMask(int32_t n);
  /// IBM single-precision float: sign bit, exponent (first byte and 0x7F) - 64 to the base 16,
  /// 24-bit mantissa: mantissa x 16^exponent / 2^24, 0 when the mantissa is 0.
  static double ReadSingle(TGRIBBytes buffer, size_t position);
  /// count bytes as characters; empty when they are not all inside the buffer.
  static std::string ReadString(TGRIBBytes buffer, size_t count, size_t position);
  /// The unsigned integer X of bits bits (1..32) that starts at bit bitOffset of buffer
  /// (bit 0 the most significant bit of byte 0); 0 when it is not inside the buffer. Inline:
  /// a read calls it for every value.
  static uint32_t UnpackBits(TGRIBBytes buffer, uint64_t bitOffset, int32_t bits) {
    if (bits <= 0 || bits > MaxBitsPerValue) return 0;
    const uint64_t firstByte = bitOffset / 8;
    const auto shiftIn = static_cast<int32_t>(bitOffset % 8);
    const uint64_t lastByte = (bitOffset + static_cast<uint64_t>(bits) - 1) / 8;
    if (lastByte >= buffer.size()) return 0;
    uint64_t window = 0;
    if (firstByte + 8 <= buffer.size()) {
      // Fast path: one unaligned 8-byte load holds the at most 39 bits a value spans.
      std::memcpy(&window, buffer.data() + firstByte, sizeof(window));
      if constexpr (std::endian::native == std::endian::little) window = __builtin_bswap64(window);
    } else {
      for (uint64_t i = 0; i < 8; ++i) {
        const uint64_t byte = firstByte + i < buffer.size() ? buffer[firstByte + i] : 0;
        window = (window << 8) | byte;
      }
    }
    return static_cast<uint32_t>((window << shiftIn) >> (64 - bits));
  }
  /// Values first, first + 1, ... of a packed array of bits bits per value (1..32) into out:
  /// the same values UnpackBits gives one by one (0 outside the buffer), with one load and no
  /// bounds check per value. Every value is 0 for bits outside 1..32.
  static void UnpackRun(TGRIBBytes buffer, int32_t bits, uint64_t first, std::span<uint32_t> out);
  /// Value k of a packed array of bits bits per value (1..32; 0 is a constant field R / 10^D):
  /// (X x 2^E + R) / 10^D, the decoding rule of GRIB edition 1.
  static double UnpackData(TGRIBBytes buffer, int32_t bits, int32_t D, int32_t E, double R,
                           uint64_t k);
  /// The scale factors of the decoding rule, so that a value is (X x Scale2 + R) x Scale10.
  struct TUnpackScale {
    double Scale2 = 1.0;
    double Scale10 = 1.0;
  };
  static TUnpackScale GetUnpackScale(int32_t D, int32_t E);
};
