#include "sources/CTSynthCurrentReader.h"

#include <array>
#include <memory>
#include <mutex>

#include "data/CTCube2D.h"
#include "data/CTCubeTools.h"
#include "data/CTDataFactory.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "sources/CTMapReaderTools.h"
#include "sources/CTSourceFiles.h"

static constexpr float kGridDimScale = 10.0f;

namespace {

// A whole synthetic file, decoded before anything of the boat changes.
struct TSynthFile {
  float GridDim = 0.0f;
  int32_t GridCount = 0;
  std::array<TMatrixInt32, TSynthCurrentReader::FieldCount> Fields;
  std::array<std::string, TSynthCurrentReader::FieldCount> Captions;
  std::array<std::unique_ptr<TMemoryStream>, TSynthCurrentReader::FieldCount> Previews;
};

// N x N values, the column index outer and the row index inner.
TMatrixInt32 ReadField(TStream& stream, int32_t count) {
  TMatrixInt32 field(static_cast<size_t>(count), TListInt32(static_cast<size_t>(count)));
  for (TListInt32& column : field) {
    for (int32_t& value : column) value = TMapReaderTools::ReadInt32(stream);
  }
  return field;
}

// A picture: an Int32 byte count and that many bytes, all of them there.
std::unique_ptr<TMemoryStream> ReadPicture(TStream& stream, const std::string& fileName) {
  const int32_t size = TMapReaderTools::ReadCount(stream, 1, fileName);
  auto picture = std::make_unique<TMemoryStream>();
  if (size > 0) picture->CopyFrom(stream, size);
  picture->SetPosition(0);
  return picture;
}

TSynthFile DecodeSynthFile(TStream& stream, const std::string& fileName) {
  TSynthFile file;
  TMapReaderTools::RequireBytes(stream, 8, fileName);
  file.GridDim = static_cast<float>(TMapReaderTools::ReadInt32(stream)) / kGridDimScale;
  file.GridCount = TMapReaderTools::ReadInt32(stream);
  // The three fields must fit into the bytes left before anything is allocated from the count.
  const int64_t n = file.GridCount;
  // A grid of no point, or of points at no distance, is no field: applied, it was a current of
  // nowhere without a word.
  if (n < 1 || n > 0xFFFF) {
    throw EFileDamaged(fileName + " is damaged: a grid of " + std::to_string(n) + " points a side");
  }
  if (!(file.GridDim > 0.0f)) {
    throw EFileDamaged(fileName + " is damaged: a grid spacing of " + FloatToStr(file.GridDim));
  }
  TMapReaderTools::RequireBytes(stream, n * n * BytesPerValue * TSynthCurrentReader::FieldCount,
                                fileName);
  for (TMatrixInt32& field : file.Fields) field = ReadField(stream, file.GridCount);
  for (int32_t f = 0; f < TSynthCurrentReader::FieldCount; ++f) {
    file.Captions[static_cast<size_t>(f)] = TMapReaderTools::ReadStringWhole(stream, fileName);
    file.Previews[static_cast<size_t>(f)] = ReadPicture(stream, fileName);
  }
  return file;
}

}  // namespace

void TSynthCurrentReader::ReadSynthFile(const std::string& FileName,
                                        TDataFactory& DataFactory) const {
  TMemoryStream stream;
  stream.LoadFromFile(FileName);
  TSynthFile file = DecodeSynthFile(stream, ExtractFileName(FileName));
  TCube2D cube;
  cube.AddFields(0, FieldCount);
  for (int32_t f = 0; f < FieldCount; ++f)
    cube.SetText(0, f, file.Captions[static_cast<size_t>(f)]);
  cube.SetIsLoaded(true);
  TInterfaceRouting& routing = DataFactory.InterfaceRouting;
  const auto boat = static_cast<size_t>(DataFactory.IndexBoat);
  std::lock_guard guard(DataFactory.SharedStateLock);
  routing.SynthCurrentGridDim[boat] = file.GridDim;
  routing.SynthCurrentGridCount[boat] = file.GridCount;
  routing.SynthCurrentField1[boat] = std::move(file.Fields[0]);
  routing.SynthCurrentField2[boat] = std::move(file.Fields[1]);
  routing.SynthCurrentField3[boat] = std::move(file.Fields[2]);
  routing.SynthCurrentPreview1[boat] = std::move(file.Previews[0]);
  routing.SynthCurrentPreview2[boat] = std::move(file.Previews[1]);
  routing.SynthCurrentPreview3[boat] = std::move(file.Previews[2]);
  ToolFactory->CubeTools->MoveTo(cube, *routing.SynthCurrentDataCube[boat]);
}
