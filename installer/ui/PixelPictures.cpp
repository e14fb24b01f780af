/*
 * Decodes run-length packed hex text into a picture. PictureFromPixelString hands a copy of the
 * text to BuildPicture, which checks the size, unpacks the runs, turns the digits into bytes and
 * sets the pixels one by one. The helpers report bad input by throwing; PictureFromPixelString
 * catches that and turns it into an error message and a null picture.
 */
#include "installer/ui/PixelPictures.h"

#include <charconv>
#include <new>

#include "installer/ui/InstallerUtilities.h"
#include "installer/ui/MessageCatalogue.h"
#include "platform/installer/Application.h"
#include "platform/rtl/Exceptions.h"

namespace bootpack {

using ifw::App;

std::string RepeatChar(char character, int64_t count) {
  return count <= 0 ? std::string() : std::string(static_cast<size_t>(count), character);
}

// Appends text[from, to) to out unless that passes the size limit.
static void AppendLimited(std::string& out, const std::string& text, size_t from, size_t to) {
  // When one run directly follows another, to is one less than from; returning here keeps the
  // unsigned to - from from wrapping round.
  if (to <= from) return;
  if (static_cast<int64_t>(out.size() + (to - from)) > kMaxPixelTextBytes)
    throw ERangeError("pixel text longer than " + std::to_string(kMaxPixelTextBytes) + " bytes");
  out.append(text, from, to - from);
}

// Parses the digits between the brackets, which must be used up entirely: "", "3x", "-1" and a
// number too large for 64 bits all throw.
static int64_t RunCount(const std::string& text, size_t open, size_t close) {
  const char* first = text.data() + open + 1;
  const char* last = text.data() + close;
  int64_t count = 0;
  const auto [end, error] = std::from_chars(first, last, count);
  if (first == last || error != std::errc() || end != last || count < 0)
    throw EConvertError("pixel run at byte " + std::to_string(open) + ": \"" +
                        std::string(first, last) + "\" is no count");
  return count;
}

void ExpandPixelRuns(std::string& text) {
  size_t open = text.find('[');
  if (open == std::string::npos) return;
  if (open == 0) throw EConvertError("pixel text starts with a run without its character");
  std::string out;
  // Stops before the run's character, because the count includes that character itself. For
  // 'A1[3]B' this appends "A", the loop adds "111", and the next AppendLimited adds "B".
  AppendLimited(out, text, 0, open - 1);
  while (open != std::string::npos) {
    const size_t close = text.find(']', open);
    if (close == std::string::npos)
      throw EConvertError("pixel run at byte " + std::to_string(open) + " is not closed");
    const int64_t count = RunCount(text, open, close);
    if (static_cast<int64_t>(out.size()) + count > kMaxPixelTextBytes)
      throw ERangeError("pixel text longer than " + std::to_string(kMaxPixelTextBytes) + " bytes");
    out.append(static_cast<size_t>(count), text[open - 1]);
    open = text.find('[', close);
    AppendLimited(out, text, close + 1, open == std::string::npos ? text.size() : open - 1);
    App().DoEvents();
  }
  text = std::move(out);
}

static std::shared_ptr<ifw::TPicture> BuildPicture(int32_t width, int32_t height,
                                                   std::string pixels) {
  if (width <= 0 || height <= 0)
    throw ERangeError("picture of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels");
  const int64_t pixelCount = int64_t{width} * height;  // below 2^62: no overflow in 64 bits
  // Compares pixels rather than digits, since multiplying an unchecked pixelCount by 6 could
  // overflow. The limit is 50,000,000 / 6 = 8,333,333 pixels: 2886 × 2886 passes, 2887 × 2887 does
  // not.
  if (pixelCount > kMaxPixelTextBytes / 6)
    throw ERangeError("picture of " + std::to_string(pixelCount) + " pixels needs more than " +
                      std::to_string(kMaxPixelTextBytes) + " hex digits");
  const int64_t digits = pixelCount * 6;
  ExpandPixelRuns(pixels);
  // A longer text passes; the loop below reads just the first width × height × 3 bytes.
  if (static_cast<int64_t>(pixels.size()) < digits)
    throw EConvertError("pixel text of " + std::to_string(pixels.size()) + " digits, " +
                        std::to_string(digits) + " needed");
  auto picture = std::make_shared<ifw::TPicture>(width, height);
  const std::string bytes = HexToBytes(pixels, static_cast<size_t>(digits / 2));
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Rows follow one another without padding, three bytes a pixel: at width 4, pixel (1, 2)
      // starts at byte (2 × 4 + 1) × 3 = 27.
      const size_t at =
          (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
      picture->SetPixel(
          x, y,
          ifw::RGB(static_cast<uint8_t>(bytes[at]), static_cast<uint8_t>(bytes[at + 1]),
                   static_cast<uint8_t>(bytes[at + 2])));
    }
    App().DoEvents();
  }
  return picture;
}

std::shared_ptr<ifw::TPicture> PictureFromPixelString(int32_t width, int32_t height,
                                                      const std::string& pixels) {
  if (pixels.empty()) return nullptr;
  try {
    return BuildPicture(width, height, pixels);
  } catch (const Exception&) {
  } catch (const std::bad_alloc&) {
  }
  // Both handlers fall through to here. The code has to be set first, as ShowErrorMessage shows
  // nothing while it is 0.
  CurrentMessageCode = 39;
  ShowErrorMessage();
  return nullptr;
}

}  // namespace bootpack
