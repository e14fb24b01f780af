// Speed of the installer's byte-wise work: restoring a payload's reversed head and building the
// window's pictures from pixel strings.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "installer/ui/InstallerUtilities.h"
#include "installer/ui/PixelPictures.h"

namespace {

// A 64 MiB file whose whole length is the head; two reversals leave it as it was.
void BM_ReverseFileHead64MiB(benchmark::State& state) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "bootpack-reverse-bench").string();
  constexpr int64_t kBytes = int64_t{64} << 20;
  const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
  const std::string block(1 << 20, 'x');
  for (int64_t written = 0; written < kBytes; written += static_cast<int64_t>(block.size()))
    if (::write(fd, block.data(), block.size()) < 0) state.SkipWithError("cannot write the file");
  ::close(fd);
  for (auto _ : state) benchmark::DoNotOptimize(bootpack::ReverseFileHead(path, kBytes));
  state.SetBytesProcessed(state.iterations() * kBytes);
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReverseFileHead64MiB)->Unit(benchmark::kMillisecond);

// A 400 × 400 backdrop in the packed form the builder writes: runs of 60 digits.
void BM_PictureFromPixelString400x400(benchmark::State& state) {
  std::string pixels;
  for (int run = 0; run < 400 * 400 * 6 / 60; ++run) pixels += (run % 2 ? "F[60]" : "0[60]");
  for (auto _ : state) benchmark::DoNotOptimize(bootpack::PictureFromPixelString(400, 400, pixels));
  state.SetItemsProcessed(state.iterations() * 400 * 400);
}
BENCHMARK(BM_PictureFromPixelString400x400)->Unit(benchmark::kMillisecond);

}  // namespace
