// The cost of handing calls over to the UI thread: one Synchronize round trip, and one Queue
// (posting it on a worker, and running it on the UI thread).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/rtl/Dispatcher.h"
#include "platform/rtl/Threads.h"

namespace {

// The benchmark's thread is the UI thread: it pumps while a worker synchronizes without pause.
void BM_SynchronizeRoundTrip(benchmark::State& state) {
  std::atomic<bool> stop{false};
  std::atomic<bool> stopped{false};
  std::atomic<int64_t> calls{0};
  std::thread worker([&] {
    while (!stop) {
      TThread::Synchronize(nullptr, [] {});
      ++calls;
    }
    stopped = true;
    TDispatcher::Wake();
  });
  for (auto _ : state) {
    const int64_t next = calls.load() + 1;
    TDispatcher::RunUntil([&] { return calls.load() >= next; });
  }
  stop = true;
  TDispatcher::RunUntil([&] { return stopped.load(); });
  worker.join();
}
BENCHMARK(BM_SynchronizeRoundTrip);

constexpr int kBatch = 1000;  // calls per measured batch
constexpr int kBatches = 2000;  // a fixed count: a batch of real work is reported as one call

// Posting only: what a worker pays for one Queue.
void BM_QueuePost(benchmark::State& state) {
  for (auto _ : state) {
    double seconds = 0;
    std::thread worker([&] {
      const auto begin = std::chrono::steady_clock::now();
      for (int i = 0; i < kBatch; ++i) TThread::Queue(nullptr, [] {});
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    });
    worker.join();
    state.SetIterationTime(seconds / kBatch);
    while (TDispatcher::ProcessMessages()) {
    }
  }
}
BENCHMARK(BM_QueuePost)->UseManualTime()->Iterations(kBatches);

// Running only: what the UI thread pays for one queued call.
void BM_QueueRun(benchmark::State& state) {
  for (auto _ : state) {
    std::thread worker([] {
      for (int i = 0; i < kBatch; ++i) TThread::Queue(nullptr, [] {});
    });
    worker.join();
    const auto begin = std::chrono::steady_clock::now();
    TDispatcher::ProcessMessages();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds / kBatch);
  }
}
BENCHMARK(BM_QueueRun)->UseManualTime()->Iterations(kBatches);

}  // namespace
