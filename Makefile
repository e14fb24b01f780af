# The two everyday commands are `make run` and `make test`; see README.md.
JOBS      ?= $(shell nproc)
GENERATOR := -G Ninja
# Twice as many tests as jobs: much of the suite's time is spent waiting (on local servers, child
# processes, the X server), and the display tests' time limits grow with the load.
CTEST     := ctest --output-on-failure -j $(shell echo $$((2 * $(JOBS))))
# Address-space randomisation beyond what ThreadSanitizer maps breaks it on newer kernels.
NO_ASLR   := $(shell setarch $$(uname -m) -R true 2>/dev/null && echo setarch $$(uname -m) -R)

.PHONY: deps build run test sanitize tsan tsan-build bench fuzz clean

deps:
	@bash scripts/deps.sh

# The tests are built once, under AddressSanitizer and UBSan, so that every run of them also
# catches memory faults, leaks and undefined behaviour; the ThreadSanitizer build of the
# concurrent tests is the only other build `make sanitize` and CI make.
ASAN_FLAGS := -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all
# LLVM's linker, where it is installed, links the sanitized programs in half the time of the default.
FAST_LD   := $(shell command -v ld.lld >/dev/null 2>&1 && echo -fuse-ld=lld)
build: deps
	cmake -S . -B build $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DGYB_WERROR=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1 $(ASAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined $(FAST_LD)" >/dev/null
	cmake --build build -j $(JOBS)

# `make run` builds the program alone, optimised, in a build tree of its own: a new user's first
# run compiles no test and waits for no sanitizer. Gybeline keeps its data under the documents
# folder: `make run` gives it one of its own in that build tree, filled with the sample data root
# on first use, so a user's own data is never touched. With a display (DISPLAY or WAYLAND_DISPLAY)
# the main window opens; without one the program does its headless run and writes the window's
# and the chart's pictures there.
RUN_BUILD     := build-run
RUN_DOCUMENTS := $(CURDIR)/$(RUN_BUILD)/run-documents
run: deps
	cmake -S . -B $(RUN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DGYB_TESTS=OFF >/dev/null
	cmake --build $(RUN_BUILD) -j $(JOBS) --target gybeline
	@if [ ! -d "$(RUN_DOCUMENTS)/Gybeline" ]; then mkdir -p "$(RUN_DOCUMENTS)" && \
	  cp -r sample "$(RUN_DOCUMENTS)/Gybeline"; fi
	XDG_DOCUMENTS_DIR="$(RUN_DOCUMENTS)" $(RUN_BUILD)/gybeline

test: build
	cd build && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(CTEST)

sanitize: test tsan

# Unoptimised: the race detector then sees every load and store as written, and the build costs a
# quarter less; the warnings that need the optimiser were raised by `make test`'s build already.
tsan-build: deps
	cmake -S . -B build-tsan $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DGYB_WERROR=ON -DGYB_CONCURRENT_ONLY=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1 -fsanitize=thread" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread $(FAST_LD)" >/dev/null
	cmake --build build-tsan -j $(JOBS) --target concurrent_tests

tsan: tsan-build
	cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" $(NO_ASLR) $(CTEST) -L concurrent

# Optimised builds of GCC 12 raise false -Wrestrict alarms inside std::string; figures need no -Werror.
bench: deps
	cmake -S . -B build-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DGYB_TESTS=OFF -DGYB_BENCH=ON -DGYB_WERROR=OFF >/dev/null
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/*Bench; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done; true

# Every reader of outside bytes under libFuzzer with ASan and UBSan (Debian's clang 16, the first
# that takes the parenthesised aggregate initialisation the code uses): each target
# FUZZ_SECONDS long, FUZZ_PARALLEL at a time, from seeds of the test-side writers and fixtures.
# What breaks a target is left in build-fuzz/fuzz-run/artifacts/<target>/; keep it under
# tests/fixtures/fuzz/<target>/ once fixed, so that `make test` replays it. FUZZ_TARGETS picks some.
FUZZ_SECONDS  ?= 180
FUZZ_PARALLEL ?= 3
FUZZ_TARGETS  ?=
fuzz:
	@bash scripts/deps.sh fuzz
	cmake -S . -B build-fuzz $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DGYB_WERROR=OFF -DGYB_TESTS=OFF -DGYB_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target fuzz_programs
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) bash scripts/fuzz.sh build-fuzz $(FUZZ_TARGETS)

clean:
	rm -rf build build-tsan build-bench build-fuzz $(RUN_BUILD)
