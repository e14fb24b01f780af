// The installer's heavy steps on real sizes: checking and expanding a 200 MB payload of 10,000
// files (against the unzip tool on the same zip), checking and expanding a payload of 200,000
// empty files, where the cost per entry is all there is (timed against the unzip tool in the
// same run, their ratio and our peak resident memory reported), joining a 1 GB split payload,
// and downloading that payload as an option archive from a loopback server; the peak resident
// memory of the last two is reported to show that it stays flat. The data is made under /tmp
// before the timed loops and removed at the end.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "installer/engine/BootpackEngineWindow.h"
#include "installer/engine/ChoicesAndOptions.h"
#include "installer/engine/PayloadExpansion.h"
#include "installer/engine/SplitPayload.h"
#include "installer/ui/BootpackWindow.h"
#include "installer/ui/InstallerUtilities.h"
#include "platform/installer/Application.h"
#include "platform/installer/Clipboard.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 10'000;
constexpr int kEmptyFiles = 200'000;
constexpr int kEmptyFilesPerFolder = 1'000;
constexpr size_t kFileBytes = 20'000;  // 10,000 × 20 KB = 200 MB
constexpr int64_t kSplitBytes = int64_t{1} << 30;  // 1 GiB
constexpr int64_t kPartBytes = int64_t{100} << 20;  // parts of 100 MiB
constexpr size_t kServedPieceBytes = size_t{1} << 20;  // what the loopback server reads at a time

// A folder under /tmp for the benchmark's data, removed when the program ends.
struct TBenchFolder {
  TBenchFolder() {
    std::string pattern = "/tmp/bootpack-bench.XXXXXX";
    Path = ::mkdtemp(pattern.data());
  }
  ~TBenchFolder() { fs::remove_all(Path); }
  fs::path Path;
};

TBenchFolder& Folder() {
  static TBenchFolder folder;
  return folder;
}

// File contents that compress about as well as program files do: words with random bytes.
std::string Contents(std::mt19937& random) {
  std::string bytes(kFileBytes, '\0');
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] =
        (i % 8 < 5) ? static_cast<char>('a' + random() % 26) : static_cast<char>(random() % 256);
  return bytes;
}

const fs::path& PayloadZip() {
  static const fs::path zip = [] {
    std::mt19937 random(7);
    const fs::path source = Folder().Path / "src";
    for (int i = 0; i < kFiles; ++i) {
      const fs::path file =
          source / "Tool" / ("d" + std::to_string(i / 100)) / ("f" + std::to_string(i) + ".bin");
      fs::create_directories(file.parent_path());
      std::ofstream(file, std::ios::binary) << Contents(random);
    }
    const fs::path made = Folder().Path / "payload.zip";
    const std::string command =
        "cd '" + source.string() + "' && zip -qr '" + made.string() + "' Tool";
    if (std::system(command.c_str()) != 0) std::abort();
    fs::remove_all(source);
    return made;
  }();
  return zip;
}

// Python's zipfile writes the zip of empty files without making them on disk first.
constexpr const char* kEmptyEntriesScript =
    "import sys, zipfile\n"
    "path, count, per_folder = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])\n"
    "with zipfile.ZipFile(path, 'w') as z:\n"
    "  for i in range(count):\n"
    "    z.writestr(f'Tool/d{i // per_folder}/f{i}', b'')\n";

const fs::path& EmptyEntriesZip() {
  static const fs::path zip = [] {
    const fs::path made = Folder().Path / "empty.zip";
    const std::string command = std::string("python3 -c \"") + kEmptyEntriesScript + "\" '" +
                                made.string() + "' " + std::to_string(kEmptyFiles) + " " +
                                std::to_string(kEmptyFilesPerFolder);
    if (std::system(command.c_str()) != 0) std::abort();
    return made;
  }();
  return zip;
}

int64_t PeakResidentKB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::atoll(line.c_str() + 6);
  return 0;
}

// Starts the peak resident memory afresh at what is resident now, so that a step's peak is its
// own and not one an earlier benchmark reached; false when the kernel does not allow it.
bool ResetPeakResident() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear.good();
}

void ExpandPayloadInProcess(benchmark::State& state) {
  const std::string zip = PayloadZip().string();
  const fs::path out = Folder().Path / "expanded";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    const bool expanded = bootpack::UnzipWithDitto(zip, out.string(), false);
    if (!expanded) state.SkipWithError("expansion failed");
  }
  fs::remove_all(out);
  state.SetBytesProcessed(state.iterations() * int64_t{kFiles} * int64_t{kFileBytes});
}
BENCHMARK(ExpandPayloadInProcess)->Unit(benchmark::kMillisecond)->Iterations(3);

void ExpandPayloadWithUnzipTool(benchmark::State& state) {
  const std::string zip = PayloadZip().string();
  const fs::path out = Folder().Path / "unzipped";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    const std::string command = "unzip -qo '" + zip + "' -d '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed");
  }
  fs::remove_all(out);
  state.SetBytesProcessed(state.iterations() * int64_t{kFiles} * int64_t{kFileBytes});
}
BENCHMARK(ExpandPayloadWithUnzipTool)->Unit(benchmark::kMillisecond)->Iterations(3);

// Seconds that step takes.
template <class TStep>
double SecondsOf(TStep step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Our check and expansion of the empty entries (the time reported) and the unzip tool's on the
// same zip, each into a fresh folder, paired in every iteration so that both see the same load.
void ExpandEmptyEntriesAgainstUnzip(benchmark::State& state) {
  const std::string zip = EmptyEntriesZip().string();
  const fs::path out = Folder().Path / "empty-expanded";
  const std::string unzip = "unzip -qo '" + zip + "' -d '" + out.string() + "'";
  const int64_t peakBeforeKB = PeakResidentKB();
  double oursSeconds = 0;
  double unzipSeconds = 0;
  for (auto _ : state) {
    fs::remove_all(out);
    const double ours = SecondsOf([&] {
      if (!bootpack::UnzipWithDitto(zip, out.string(), false))
        state.SkipWithError("expansion failed");
    });
    fs::remove_all(out);
    const double theirs = SecondsOf([&] {
      if (std::system(unzip.c_str()) != 0) state.SkipWithError("unzip failed");
    });
    state.SetIterationTime(ours);
    oursSeconds += ours;
    unzipSeconds += theirs;
  }
  fs::remove_all(out);
  state.counters["UnzipMs"] = 1000.0 * unzipSeconds / static_cast<double>(state.iterations());
  state.counters["RatioToUnzip"] = oursSeconds / unzipSeconds;
  state.counters["PeakResidentMB"] = static_cast<double>(PeakResidentKB()) / 1024.0;
  state.counters["PeakGrowthMB"] = static_cast<double>(PeakResidentKB() - peakBeforeKB) / 1024.0;
}
BENCHMARK(ExpandEmptyEntriesAgainstUnzip)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// Writes the 1 GiB split payload in pieces: "Data#1" in a bundle's Resources, the rest beside it.
fs::path MakeSplitPayload() {
  const fs::path source = Folder().Path / "disc";
  const fs::path resources = source / "Tool.app" / "Contents" / "Resources";
  fs::create_directories(resources);
  std::mt19937 random(11);
  std::string piece(1 << 20, '\0');
  const int64_t parts = kSplitBytes / kPartBytes + 1;
  for (int64_t n = 1; n <= parts; ++n) {
    const std::string name = n == parts ? "Data#End" : "Data#" + std::to_string(n);
    std::ofstream part(n == 1 ? resources / name : source / name, std::ios::binary);
    const int64_t bytes = n == parts ? kSplitBytes - (parts - 1) * kPartBytes : kPartBytes;
    for (int64_t written = 0; written < bytes; written += static_cast<int64_t>(piece.size())) {
      for (char& c : piece) c = static_cast<char>(random());
      part.write(piece.data(),
                 static_cast<std::streamsize>(std::min<int64_t>(piece.size(), bytes - written)));
    }
  }
  return source;
}

void JoinSplitPayload(benchmark::State& state) {
  const fs::path source = MakeSplitPayload();
  const fs::path zip = Folder().Path / "joined.zip";
  const std::string data1 = (source / "Tool.app/Contents/Resources/Data#1").string();
  ifw::TClipboard::SetText(source.string() + "/");
  bootpack::BootpackWindow window;
  const int64_t peakBeforeKB = PeakResidentKB();
  for (auto _ : state) {
    if (!bootpack::CombineSplitSetup(window, data1, zip.string()))
      state.SkipWithError("join failed");
  }
  state.counters["PeakGrowthMB"] = static_cast<double>(PeakResidentKB() - peakBeforeKB) / 1024.0;
  state.counters["JoinedMB"] = static_cast<double>(fs::file_size(zip)) / (1 << 20);
  state.SetBytesProcessed(state.iterations() * kSplitBytes);
  fs::remove_all(source);
  fs::remove(zip);
}
BENCHMARK(JoinSplitPayload)->Unit(benchmark::kMillisecond)->Iterations(2);

// Serves a file on a loopback server, read from disk a piece at a time as the client takes it:
// the server holds no more than a piece, so the peak measured is the client's.
class TFileServer {
 public:
  explicit TFileServer(const fs::path& file) {
    server_.Get("/payload.zip", [file](const httplib::Request&, httplib::Response& response) {
      auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
      response.set_content_provider(fs::file_size(file), "application/zip",
                                    [in](size_t offset, size_t length, httplib::DataSink& sink) {
                                      std::string piece(std::min(length, kServedPieceBytes), '\0');
                                      in->seekg(static_cast<std::streamoff>(offset));
                                      in->read(piece.data(),
                                               static_cast<std::streamsize>(piece.size()));
                                      return in->good() && sink.write(piece.data(), piece.size());
                                    });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~TFileServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/payload.zip"; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

void DownloadPayload(benchmark::State& state) {
  const fs::path zip = PayloadZip();
  const fs::path out = Folder().Path / "downloaded";
  const TFileServer server(zip);
  bootpack::BootpackEngineWindow window;
  int64_t growthKB = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    if (!ResetPeakResident()) state.SkipWithError("the peak resident memory cannot be reset");
    const int64_t peakBeforeKB = PeakResidentKB();
    state.ResumeTiming();
    if (!bootpack::DownloadURL(window, server.Url(), "payload.zip", out.string()))
      state.SkipWithError("download failed");
    growthKB = std::max(growthKB, PeakResidentKB() - peakBeforeKB);
  }
  fs::remove_all(out);
  state.counters["PeakGrowthMB"] = static_cast<double>(growthKB) / 1024.0;
  state.counters["DownloadedMB"] = static_cast<double>(fs::file_size(zip)) / (1 << 20);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(zip)));
}
BENCHMARK(DownloadPayload)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
