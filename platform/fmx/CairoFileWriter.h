#pragma once
// TCairoFileWriter as cairo's write function, for the units that hand cairo a stream.
#include <cairo.h>

#include "platform/fmx/Graphics.h"

inline cairo_status_t WriteToCairoFile(void* writer, const unsigned char* data,
                                       unsigned int length) {
  return static_cast<cairo_status_t>(TCairoFileWriter::Write(writer, data, length));
}
