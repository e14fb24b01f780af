// The current package: tidal-model and synthetic-current files from the test-side writers, their
// damaged forms (every count bounded by the file, every truncation refused and not loaded), the
// synthetic field times and the switch-off of every boat's current sources.
#include "sources/CTPackageCurrent.h"

#include <gtest/gtest.h>
#include "core/CTConstants.h"

#include <numbers>

#include "data/CTCube2D.h"
#include "data/CTDataFactory.h"
#include "data/CTFormTools.h"
#include "data/CTToolFactory.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/DateUtils.h"
#include "sources/CTModelCurrentReader.h"
#include "sources/CTSynthCurrentReader.h"
#include "tests/data/CTTestDocuments.h"
#include "tests/sources/CTCurrentFixtures.h"

using namespace currentfixtures;
using sourcefixtures::WithInt32At;

namespace {

// The expected directions are written in degrees while GetVektorAngle answers in radians, so the
// tests multiply by this factor.
constexpr float kDegToRad = RadPerDeg<float>;

// Everything one test needs, built afresh so that no file or cube carries over to another test.
// The order of the members matters: package takes the address of tools, so tools has to be
// constructed before it and destroyed after it.
struct TCurrentRig {
  datatest::TTestDocuments documents;
  TToolFactory tools{nullptr, nullptr};
  TDataFactory factory{0};
  TPackageCurrent package{&tools};
  TProgressBar progress;
  TTMSFMXGrid grid;

  TCurrentRig() {
    tools.FormTools->UnlockUI();
    grid.SetColumnCount(2);  // the model dialog's preview: labels and values
    // Rows 0 to 5. The tests read as far as Cells(1, 5), the status line that tells a preview from
    // a full load.
    grid.SetRowCount(6);
  }
  // Models are stored under Models/ in the documents folder, and the tests then pass the reader
  // the bare file name. A file written elsewhere would be reported as missing.
  void WriteModel(const std::string& name, const std::string& bytes) const {
    testsupport::WriteAll(documents.Root() + "Models/" + name, bytes);
  }
  void WriteSynth(const std::string& name, const std::string& bytes) const {
    testsupport::WriteAll(documents.Root() + "SynthCurrent/" + name, bytes);
  }
  // Hands the reader the rig's progress bar and grid, so a test can check the preview cells after
  // the call. The result is false for a missing file, whereas a damaged one throws EFileDamaged,
  // so callers have to tell the two apart.
  bool ReadModel(const std::string& name, TCube2D& cube) {
    return package.ModelCurrentReader->ReadModelFile(&progress, &grid, name, cube);
  }
  // Fixed to index 1, so it shows the loaded file only if the test has set factory.IndexBoat to 1
  // before calling LoadSynthCurrent. Tests that keep the default boat look at index 0 themselves.
  TCube2D& SynthCube() { return *factory.InterfaceRouting.SynthCurrentDataCube[1]; }
};

}  // namespace

TEST(CTModelCurrentReader, AnHourlyAtlasOfOneSubArea) {
  TCurrentRig rig;
  rig.WriteModel("Baltic.mdl", ModelBytes(SmallModel()));
  TCube2D cube;
  ASSERT_TRUE(rig.ReadModel("Baltic.mdl", cube));
  EXPECT_TRUE(cube.GetIsLoaded());
  EXPECT_EQ(cube.GetRegion(), "Baltic.map");
  EXPECT_EQ(cube.GetRefTide(), 1);
  EXPECT_EQ(cube.GetTimePattern(), 60);
  EXPECT_EQ(cube.GetTimeFieldCount(), 13);
  // A pattern of 60 minutes means 13 fields. The file holds 26 values for this sub-area, one for
  // each of its 2 points in each field.
  ASSERT_EQ(cube.GetFieldCount(0), 13);
  ASSERT_EQ(cube.GetPositionCount(0), 2);
  EXPECT_EQ(cube.GetPositionM(0, 1), (TMinutes{601.0f, 3240.25f}));
  EXPECT_EQ(cube.GetVektorArea(0).size(), 4u);
  EXPECT_EQ(cube.GetGridType(), TCube2D::kGridRegularMask);
  EXPECT_EQ(cube.GetGridCountX(), 3);
  // The table maps a grid node to the index of the point lying there, or to -1 where the file has
  // no point. Point 1 lies in cell (2, 1), and node (1, 0) has none.
  EXPECT_EQ(cube.GetPositionIndices(2, 1), 1);
  EXPECT_EQ(cube.GetPositionIndices(1, 0), -1);
  for (int32_t f = 0; f < 13; ++f) {
    // Speeds are stored as hundredths in the packed value, so a stored 200 reads as 2.0. The
    // direction of point 1 grows by 10 degrees a field, which would expose fields read in the
    // wrong order.
    EXPECT_FLOAT_EQ(cube.GetVektorSpring(0, f, 1), 2.0f) << f;
    EXPECT_NEAR(cube.GetVektorAngle(0, f, 1), f * 10 * kDegToRad, 1e-5) << f;
  }
  EXPECT_EQ(rig.grid.Cells(1, 0), "Baltic");
  EXPECT_EQ(rig.grid.Cells(1, 3), "463 m");  // a quarter of a sea mile
  EXPECT_EQ(rig.grid.Cells(1, 4), "60 min");
  EXPECT_EQ(rig.grid.Cells(1, 5), "Not applied");
  EXPECT_EQ(rig.grid.Cells(0, 0), "");  // the labels' column is the dialog's
}

// The file stores only the pattern, and the reader derives the number of fields from it: 30 gives
// 27 and 60 gives 13. A pattern of 45 yields no fields, yet the model still loads with its points
// and outlines.
TEST(CTModelCurrentReader, TimePatternsAndFurtherSubAreas) {
  struct TCase {
    int32_t Pattern;
    int32_t Fields;
  };
  for (const TCase c : {TCase{30, 27}, TCase{60, 13}, TCase{45, 0}}) {
    SCOPED_TRACE(c.Pattern);
    TCurrentRig rig;
    TModelFile model = SmallModel();
    model.TimePattern = c.Pattern;
    // No count of values is stored in the file; it follows from fields times points. The first
    // sub-area has 2 points, so pattern 30 needs 27 x 2 = 54 values. A list of another length
    // would shift all that is read after it.
    model.Areas[0].Values.resize(static_cast<size_t>(c.Fields) * 2, Packed(7, 300));
    TModelSubArea second;
    second.Points = {{610, 3250}, {611, 3251}, {612, 3252}};
    // Three points here against two in the first sub-area, so the checks on index 1 fail if the
    // reader reuses the first sub-area's sizes.
    second.Values.assign(static_cast<size_t>(c.Fields) * 3, Packed(180, 150));
    second.Outline = {{610, 3250}, {612, 3250}, {612, 3252}};
    model.Areas.push_back(second);
    rig.WriteModel("Two.mdl", ModelBytes(model));
    TCube2D cube;
    ASSERT_TRUE(rig.ReadModel("Two.mdl", cube));
    ASSERT_EQ(cube.GetCubeCount(), 2);
    EXPECT_EQ(cube.GetFieldCount(1), c.Fields);
    EXPECT_EQ(cube.GetTimeFieldCount(), c.Fields);
    EXPECT_EQ(cube.GetPositionCount(1), 3);
    EXPECT_EQ(cube.GetVektorArea(1).size(), 3u);
    // Without fields there is no last one to look at: the index would be -1. Otherwise the last
    // field and last point are read, where the stored 150 hundredths give 1.5.
    if (c.Fields > 0) {
      EXPECT_FLOAT_EQ(cube.GetVektorSpring(1, c.Fields - 1, 2), 1.5f);
    }
  }
}

TEST(CTModelCurrentReader, PreviewAndMissingFile) {
  TCurrentRig rig;
  rig.WriteModel("Baltic.mdl", ModelBytes(SmallModel()));
  ASSERT_TRUE(
      rig.package.ModelCurrentReader->PreviewModelFile(&rig.progress, &rig.grid, "Baltic.mdl"));
  EXPECT_EQ(rig.grid.Cells(1, 0), "Baltic");
  EXPECT_EQ(rig.grid.Cells(1, 3), "463 m");
  // The preview fills the same rows as a full load but marks the last one "Preview", where
  // ReadModelFile writes "Not applied".
  EXPECT_EQ(rig.grid.Cells(1, 5), "Preview");
  TCube2D cube;
  // The cube is filled first, so that the checks after the missing file prove that old data is
  // cleared and not just that a new cube is empty.
  ASSERT_TRUE(rig.ReadModel("Baltic.mdl", cube));
  EXPECT_FALSE(rig.ReadModel("Missing.mdl", cube));
  EXPECT_FALSE(cube.GetIsLoaded());
  EXPECT_EQ(cube.GetPositionCount(0), 0);
  // A name that leads out of the Models folder gives false as well, without an exception.
  EXPECT_FALSE(rig.ReadModel("../Baltic.mdl", cube));
}

TEST(CTModelCurrentReader, EveryTruncationIsReportedAndNotLoaded) {
  TCurrentRig rig;
  TModelFile model = SmallModel();
  // The second sub-area has one point and therefore 13 values. With two sub-areas some cuts fall
  // exactly between them, where the first is complete and only the count of 2 shows that more
  // should follow.
  model.Areas.push_back({{{610, 3250}}, {}, std::vector<int32_t>(13, Packed(1, 1)), {{1, 1}}});
  const std::string whole = ModelBytes(model);
  // The loop stops one byte short of the full size, because the whole file is valid. Size 0 is
  // included: an empty file exists and so counts as damaged, not as missing.
  for (size_t size = 0; size < whole.size(); ++size) {
    SCOPED_TRACE(size);
    rig.WriteModel("Cut.mdl", whole.substr(0, size));
    TCube2D cube;
    EXPECT_THROW(rig.ReadModel("Cut.mdl", cube), EFileDamaged);
    EXPECT_FALSE(cube.GetIsLoaded());
  }
}

TEST(CTModelCurrentReader, CountsBeyondTheFileAreDamage) {
  struct TCase {
    const char* Name;
    size_t Offset;
    int32_t Value;
  };
  // Offsets: sub-area count 24, grid count X 44, point count 52, first cell 64.
  const TCase cases[] = {
      {"sub-areas", 24, 1000000000},    {"negative sub-areas", 24, -1},
      {"grid nodes", 44, 0x7FFFFFFF},   {"points", 52, 1000000000},
      {"cell outside the grid", 64, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TCurrentRig rig;
    std::string bytes = ModelBytes(SmallModel());
    // Overwrites four bytes with the lowest byte first, the order in which the file holds its
    // integers. The value -1 becomes four bytes of 0xFF.
    for (int i = 0; i < 4; ++i)
      bytes[c.Offset + i] = static_cast<char>((c.Value >> (8 * i)) & 0xFF);
    rig.WriteModel("Bad.mdl", bytes);
    TCube2D cube;
    EXPECT_THROW(rig.ReadModel("Bad.mdl", cube), EFileDamaged);
    EXPECT_FALSE(cube.GetIsLoaded());
  }
}

// Offsets in SmallModel's file of 228 bytes: the area at 8, the sub-area count at 24, the grid
// header at 28, the point count at 52, the points (position, cell) from 56, the 26 values from
// 88, the outline count at 192 and its four points from 196.
TEST(CTModelCurrentReader, DamagedModelsAreRefusedWithTheirPlaceNamed) {
  const std::string whole = ModelBytes(SmallModel());
  // The offsets used below hold only for this size. If the fixture changes, the test stops here
  // instead of damaging the wrong fields.
  ASSERT_EQ(whole.size(), 228u);
  const std::string damaged = "Bad.mdl is damaged: ";
  struct TDamage {
    const char* Why;
    std::string Bytes;
    std::string Message;
  };
  // A count is checked against the bytes after it, including what each item brings along. Cut to
  // 100 bytes, the file has 44 left after the point count: enough for two points of 16 bytes, but
  // not for their 13 values of 4 bytes each, 136 bytes in all. The 5000 sub-areas get 40000 bytes
  // of padding so that they pass this check and reach the limit of 4096.
  const TDamage cases[] = {
      {"empty file", "", damaged + "8 bytes needed at byte 0, 0 bytes left"},
      {"no model at all", "hello", damaged + "8 bytes needed at byte 0, 5 bytes left"},
      {"cut in the area", whole.substr(0, 20),
       damaged + "16 bytes needed at byte 8, 12 bytes left"},
      {"cut in the sub-area count", whole.substr(0, 26),
       damaged + "4 bytes needed at byte 24, 2 bytes left"},
      {"cut in the grid header", whole.substr(0, 40),
       damaged + "24 bytes needed at byte 28, 12 bytes left"},
      {"cut in the values", whole.substr(0, 100),
       damaged + "the count 2 at byte 52 does not fit the 44 bytes left"},
      {"cut in the outline count", whole.substr(0, 195),
       damaged + "4 bytes needed at byte 192, 3 bytes left"},
      {"cut in the outline", whole.substr(0, 220),
       damaged + "the count 4 at byte 192 does not fit the 24 bytes left"},
      {"huge sub-area count", WithInt32At(whole, 24, 1000000000),
       damaged + "the count 1000000000 at byte 24 does not fit the 200 bytes left"},
      {"negative sub-area count", WithInt32At(whole, 24, -1),
       damaged + "the count -1 at byte 24 does not fit the 200 bytes left"},
      {"more sub-areas than an atlas has", WithInt32At(whole, 24, 5000) + std::string(40000, '\0'),
       damaged + "5000 sub-areas, more than the 4096 a model may have"},
      {"huge point count", WithInt32At(whole, 52, 1000000000),
       damaged + "the count 1000000000 at byte 52 does not fit the 172 bytes left"},
      {"negative point count", WithInt32At(whole, 52, -2),
       damaged + "the count -2 at byte 52 does not fit the 172 bytes left"},
      {"cell beyond the grid", WithInt32At(whole, 64, 3),
       damaged + "point 0 lies in cell (3, 0) outside the grid"},
      {"cell below the grid", WithInt32At(whole, 84, -1),
       damaged + "point 1 lies in cell (2, -1) outside the grid"},
      {"huge outline count", WithInt32At(whole, 192, 0x7FFFFFFF),
       damaged + "the count 2147483647 at byte 192 does not fit the 32 bytes left"},
  };
  for (const TDamage& c : cases) {
    SCOPED_TRACE(c.Why);
    TCurrentRig rig;
    rig.WriteModel("Bad.mdl", c.Bytes);
    TCube2D cube;
    rig.WriteModel("Good.mdl", whole);
    // A good model goes into the same cube first. Only then do the checks at the end show that a
    // refused file empties the cube.
    ASSERT_TRUE(rig.ReadModel("Good.mdl", cube));
    try {
      rig.ReadModel("Bad.mdl", cube);
      // Reached only if the reader accepts the damaged file. Without it, a call that returns
      // normally would skip the comparison of messages unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const EFileDamaged& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
    // Refused as a whole: emptied and not loaded, never half of the damaged file.
    EXPECT_FALSE(cube.GetIsLoaded());
    EXPECT_EQ(cube.GetPositionCount(0), 0);
  }
}

// The node table is allocated from the grid counts before any point is read: each count is
// bounded by itself, so that an empty count cannot carry a huge other one past the product check
// (0 x 2^31 - 1 once asked for 16 GB), and the product by what a table may take.
TEST(CTModelCurrentReader, GridCountsAreBoundedEachByItself) {
  struct TGridCase {
    int32_t CountX, CountY;
  };
  // The limit is 2^24 = 16777216 nodes. The last two cases keep each count small and exceed only
  // the product: 4097 x 4097 = 16785409 and 4096 x 4097 = 16781312. The cases with a 0 have a
  // product of 0, so only the check of the single count can refuse them.
  const TGridCase cases[] = {{0, 0x7FFFFFFF},
                             {0x7FFFFFFF, 0},
                             {(1 << 24) + 1, 1},
                             {1, (1 << 24) + 1},
                             {0, (1 << 24) + 1},
                             {-1, 2},
                             {2, -1},
                             {4097, 4097},
                             {1 << 12, (1 << 12) + 1}};
  for (const TGridCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.CountX << " x " << c.CountY);
    TCurrentRig rig;
    TModelFile model = SmallModel();
    model.CountX = c.CountX;
    model.CountY = c.CountY;
    rig.WriteModel("Grid.mdl", ModelBytes(model));
    TCube2D cube;
    try {
      rig.ReadModel("Grid.mdl", cube);
      ADD_FAILURE() << "no error";
    } catch (const EFileDamaged& error) {
      // The message repeats both counts as they stand in the file, negative ones included.
      EXPECT_EQ(std::string(error.what()), "Grid.mdl is damaged: a grid of " +
                                               std::to_string(c.CountX) + " x " +
                                               std::to_string(c.CountY) + " nodes");
    }
    EXPECT_FALSE(cube.GetIsLoaded());
  }
}

// A long thin grid of 2^24 nodes, the most a table takes, is one block: its far end holds the
// file's point, every other node is masked out.
TEST(CTModelCurrentReader, ALongThinGridOfTheMostNodesLoads) {
  struct TThinCase {
    int32_t CountX, CountY;
  };
  for (const TThinCase c : {TThinCase{1 << 24, 1}, TThinCase{1, 1 << 24}}) {
    SCOPED_TRACE(testing::Message() << c.CountX << " x " << c.CountY);
    TCurrentRig rig;
    TModelFile model = SmallModel();
    model.CountX = c.CountX;
    model.CountY = c.CountY;
    // The two points take the first and the last node, so a table that is too short or indexed
    // with the wrong width would show at the far end.
    model.Areas[0].Cells = {{0, 0}, {c.CountX - 1, c.CountY - 1}};
    rig.WriteModel("Thin.mdl", ModelBytes(model));
    TCube2D cube;
    ASSERT_TRUE(rig.ReadModel("Thin.mdl", cube));
    EXPECT_TRUE(cube.GetIsLoaded());
    EXPECT_EQ(cube.GetPositionIndicesCountX(), c.CountX);
    EXPECT_EQ(cube.GetPositionIndicesCountY(), c.CountY);
    EXPECT_EQ(cube.GetPositionIndices(0, 0), 0);
    EXPECT_EQ(cube.GetPositionIndices(c.CountX - 1, c.CountY - 1), 1);
    // For 2^24 x 1 this is node (8388608, 0), far from both points, so it has to carry the mask
    // value -1.
    EXPECT_EQ(cube.GetPositionIndices(c.CountX / 2, c.CountY / 2), -1);
  }
}

TEST(CTSynthCurrentReader, ASmallFileGoesToTheShownBoat) {
  TCurrentRig rig;
  // LoadSynthCurrent takes its target from IndexBoat. Choosing 1 instead of the default lets the
  // last check prove that boat 0 stays untouched.
  rig.factory.IndexBoat = 1;
  rig.WriteSynth("Bay.syn", SynthBytes(SmallSynth()));
  rig.package.LoadSynthCurrent("Bay.syn", rig.factory);
  const TInterfaceRouting& routing = rig.factory.InterfaceRouting;
  EXPECT_FLOAT_EQ(routing.SynthCurrentGridDim[1], 25.0f);
  EXPECT_EQ(routing.SynthCurrentGridCount[1], 3);
  ASSERT_EQ(routing.SynthCurrentField1[1].size(), 3u);
  EXPECT_EQ(routing.SynthCurrentField1[1][1][2], Packed(5, 5));  // column 1, row 2: value 5
  // The fields are indexed by column, then row: [2][0] is value 2 x 3 + 0 = 6 of the field. The
  // third field's first half is offset by 200, which tells it from the first field.
  EXPECT_EQ(routing.SynthCurrentField3[1][2][0], Packed(206, 6));
  ASSERT_TRUE(routing.SynthCurrentPreview3[1]);
  EXPECT_EQ(routing.SynthCurrentPreview3[1]->Size(), 6);
  // The second picture has size 0 in the file. That is valid and gives an empty preview, not an
  // error.
  EXPECT_EQ(routing.SynthCurrentPreview2[1]->Size(), 0);
  EXPECT_TRUE(rig.SynthCube().GetIsLoaded());
  ASSERT_EQ(rig.SynthCube().GetFieldCount(0), 3);
  EXPECT_EQ(rig.SynthCube().GetText(0, 2), "Flood");
  EXPECT_TRUE(rig.SynthCube().GetExtendTime());  // the boat's cube keeps its switches
  EXPECT_EQ(routing.SynthCurrentGridCount[0], 0);  // another boat is not touched
}

TEST(CTSynthCurrentReader, EveryTruncationAndHugeCountIsReportedAndNotLoaded) {
  TCurrentRig rig;
  rig.factory.IndexBoat = 1;
  rig.WriteSynth("Bay.syn", SynthBytes(SmallSynth()));
  // A whole file is loaded first, so that the boat has lists that a later failed load could spoil.
  rig.package.LoadSynthCurrent("Bay.syn", rig.factory);
  const std::string whole = SynthBytes(SmallSynth());
  TSynthFile huge = SmallSynth();
  huge.GridCount = 60000;
  std::vector<std::string> damaged = {SynthBytes(huge)};
  for (size_t size = 0; size < whole.size(); ++size) damaged.push_back(whole.substr(0, size));
  for (const std::string& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    rig.WriteSynth("Cut.syn", bytes);
    EXPECT_THROW(rig.package.LoadSynthCurrent("Cut.syn", rig.factory), EFileDamaged);
    // A failed load treats its two targets differently: the cube is marked not loaded, while the
    // boat's grid and field lists stay as they were.
    EXPECT_FALSE(rig.SynthCube().GetIsLoaded());
    // The boat's lists keep the last whole file.
    EXPECT_EQ(rig.factory.InterfaceRouting.SynthCurrentGridCount[1], 3);
  }
}

// Offsets in SmallSynth's file of 154 bytes: spacing and grid count, the three fields of 36
// bytes from 8, then caption and picture: "Ebb" at 116, its size at 120 and bytes at 124,
// "Slack" at 128, size 0 at 134, "Flood" at 138, size 6 at 144 and its bytes at 148.
TEST(CTSynthCurrentReader, DamagedFilesAreRefusedWithTheirPlaceNamed) {
  const std::string whole = SynthBytes(SmallSynth());
  ASSERT_EQ(whole.size(), 154u);
  const std::string damaged = "Bad.syn is damaged: ";
  struct TDamage {
    const char* Why;
    std::string Bytes;
    std::string Message;
  };
  // The three fields need 3 x n x n x 4 bytes. A count of 4 asks for 192 where 146 are left, and
  // 60000 asks for 43200000000, which no longer fits 32 bits, so the size has to be computed in
  // 64. Spacing is stored in tenths: -250 is reported as -25.
  const TDamage cases[] = {
      {"empty file", "", damaged + "8 bytes needed at byte 0, 0 bytes left"},
      {"cut in the grid count", whole.substr(0, 6),
       damaged + "8 bytes needed at byte 0, 6 bytes left"},
      {"negative grid count", WithInt32At(whole, 4, -1), damaged + "a grid of -1 points a side"},
      {"grid of no point", WithInt32At(whole, 4, 0), damaged + "a grid of 0 points a side"},
      {"grid spacing of 0", WithInt32At(whole, 0, 0), damaged + "a grid spacing of 0"},
      {"negative grid spacing", WithInt32At(whole, 0, -250), damaged + "a grid spacing of -25"},
      {"grid count beyond 16 bits", WithInt32At(whole, 4, 65536),
       damaged + "a grid of 65536 points a side"},
      {"grid count of 60000", WithInt32At(whole, 4, 60000),
       damaged + "43200000000 bytes needed at byte 8, 146 bytes left"},
      {"grid count one too many", WithInt32At(whole, 4, 4),
       damaged + "192 bytes needed at byte 8, 146 bytes left"},
      {"cut in the fields", whole.substr(0, 50),
       damaged + "108 bytes needed at byte 8, 42 bytes left"},
      {"cut in the first caption", whole.substr(0, 118),
       damaged + "3 bytes needed at byte 117, 1 bytes left"},
      {"cut in a picture's size", whole.substr(0, 122),
       damaged + "4 bytes needed at byte 120, 2 bytes left"},
      {"picture beyond the file", WithInt32At(whole, 120, 1000),
       damaged + "the count 1000 at byte 120 does not fit the 30 bytes left"},
      {"negative picture size", WithInt32At(whole, 120, -1),
       damaged + "the count -1 at byte 120 does not fit the 30 bytes left"},
      {"cut in the last picture", whole.substr(0, 152),
       damaged + "the count 6 at byte 144 does not fit the 4 bytes left"},
  };
  TCurrentRig rig;
  rig.factory.IndexBoat = 1;
  rig.WriteSynth("Bay.syn", whole);
  rig.package.LoadSynthCurrent("Bay.syn", rig.factory);
  const TInterfaceRouting& routing = rig.factory.InterfaceRouting;
  // This has to be a copy. The routing is held by reference, so a reference to the field would be
  // compared with itself and could never differ.
  const TMatrixInt32 field3 = routing.SynthCurrentField3[1];
  // One rig serves all the cases, so the boat's lists have to survive the whole series of failed
  // loads, not just one.
  for (const TDamage& c : cases) {
    SCOPED_TRACE(c.Why);
    rig.WriteSynth("Bad.syn", c.Bytes);
    try {
      rig.package.LoadSynthCurrent("Bad.syn", rig.factory);
      ADD_FAILURE() << "no error";
    } catch (const EFileDamaged& error) {
      EXPECT_EQ(error.what(), c.Message);
    }
    EXPECT_FALSE(rig.SynthCube().GetIsLoaded());
    EXPECT_FLOAT_EQ(routing.SynthCurrentGridDim[1], 25.0f);
    EXPECT_EQ(routing.SynthCurrentGridCount[1], 3);
    EXPECT_EQ(routing.SynthCurrentField3[1], field3);
    ASSERT_TRUE(routing.SynthCurrentPreview3[1]);
    EXPECT_EQ(routing.SynthCurrentPreview3[1]->Size(), 6);
  }
}

TEST(CTSynthCurrentReader, AMissingFileLeavesTheCubeEmptyAndNotLoaded) {
  TCurrentRig rig;
  rig.WriteSynth("Bay.syn", SynthBytes(SmallSynth()));
  rig.package.LoadSynthCurrent("Bay.syn", rig.factory);
  // The default boat is index 0. The cube has to be loaded at this point, or the checks after the
  // missing file would prove nothing.
  ASSERT_TRUE(rig.factory.InterfaceRouting.SynthCurrentDataCube[0]->GetIsLoaded());
  // A missing file does not throw here, unlike a damaged one. The call returns, and only the
  // emptied cube shows that nothing was loaded.
  rig.package.LoadSynthCurrent("Gone.syn", rig.factory);
  EXPECT_FALSE(rig.factory.InterfaceRouting.SynthCurrentDataCube[0]->GetIsLoaded());
  EXPECT_EQ(rig.factory.InterfaceRouting.SynthCurrentDataCube[0]->GetFieldCount(0), 0);
}

TEST(CTPackageCurrent, SyntheticFieldTimesForEveryStep) {
  TCurrentRig rig;
  rig.WriteSynth("Bay.syn", SynthBytes(SmallSynth()));
  // The load has to come before SetSynthCurrentTimeField: the file's three fields are the ones
  // that receive times.
  rig.package.LoadSynthCurrent("Bay.syn", rig.factory);
  const TDateTime t0 = EncodeDateTime(2024, 6, 15, 13, 20, 0, 0);
  rig.factory.InterfaceTime.DateTimeGMT = t0;
  // SynthCurrentTimePattern holds an index into these steps, not the minutes themselves. Index 3
  // means 30 minutes, so the fields fall at 13:20, 13:50 and 14:20.
  const int32_t steps[] = {5, 10, 15, 30, 45, 60};
  for (int32_t index = 0; index < 6; ++index) {
    SCOPED_TRACE(index);
    rig.factory.InterfaceRouting.SynthCurrentTimePattern[0] = index;
    rig.package.SetSynthCurrentTimeField(rig.factory.IndexBoat, rig.factory.InterfaceRouting,
                                         rig.factory.InterfaceTime);
    TCube2D& cube = *rig.factory.InterfaceRouting.SynthCurrentDataCube[0];
    ASSERT_EQ(cube.GetTimeFieldCount(), 3);
    for (int32_t f = 0; f < 3; ++f) {
      // Field f lies f steps after the GMT time, the first exactly on it. TDateTime counts in
      // days, so the tolerance of 1e-9 is less than a tenth of a millisecond.
      EXPECT_NEAR(cube.GetTimeField(f), IncMinute(t0, int64_t{steps[index]} * f), 1e-9);
    }
  }
}

TEST(CTPackageCurrent, ResetCubesSwitchesEveryBoatsCurrentSourcesOff) {
  TCurrentRig rig;
  TInterfaceRouting& routing = rig.factory.InterfaceRouting;
  // Both flags are switched on for each boat and source beforehand, because a flag that was
  // already false would pass the checks below even if ResetCubes did nothing.
  for (size_t b = 0; b < BoatCount; ++b) {
    for (TCube2D* cube : {routing.ModelCurrentCube[b].get(), routing.GRIBCurrentCube[b].get(),
                          routing.SynthCurrentCube[b].get()}) {
      cube->SetIsApplied(true);
      cube->SetIsActive(true);
    }
    // The coach boat's list keeps its own pair of flags for each boat, separate from those of the
    // cubes, and ResetCubes has to clear both places.
    rig.factory.InterfaceCoachBoat.ListCurrentField.Items(static_cast<int32_t>(b)).IsApplied = true;
    rig.factory.InterfaceCoachBoat.ListCurrentField.Items(static_cast<int32_t>(b)).IsActive = true;
  }
  rig.package.ResetCubes(routing, rig.factory.InterfaceCoachBoat);
  for (size_t b = 0; b < BoatCount; ++b) {
    SCOPED_TRACE(b);
    for (TCube2D* cube : {routing.ModelCurrentCube[b].get(), routing.GRIBCurrentCube[b].get(),
                          routing.SynthCurrentCube[b].get()}) {
      EXPECT_FALSE(cube->GetIsApplied());
      EXPECT_FALSE(cube->GetIsActive());
    }
    EXPECT_FALSE(
        rig.factory.InterfaceCoachBoat.ListCurrentField.Items(static_cast<int32_t>(b)).IsApplied);
    EXPECT_FALSE(
        rig.factory.InterfaceCoachBoat.ListCurrentField.Items(static_cast<int32_t>(b)).IsActive);
  }
}
