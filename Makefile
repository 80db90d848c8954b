# The two commands of the README: `make run` and `make test`. Both install the
# missing packages, configure and build first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 600

.PHONY: deps configure build run test bench asan tsan fuzz format clean

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/src/gui/ribcraft

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Any sanitizer report fails the test that meets it (no recovery, halt on the first error).
# Debug keeps the assertions; -O1 instead of -O0 makes the solvers several times faster under
# ASan, and line tables (-g1) are all a report's stack needs, at a fraction of full debug
# information's compile time.
asan:
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp $(MAKE) test BUILD=build-asan \
	  CMAKE_FLAGS="-DRIBCRAFT_SANITIZE=ON -DRIBCRAFT_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG='-O1 -g1'"

# Fuzz runs of every target under AddressSanitizer and UBSan, built with clang in its own folder,
# FUZZ_SECONDS each (one after the other), inputs up to 64 KiB. Inputs a run keeps go to
# build-fuzz/fuzz-corpus/NAME; a crashing input is written to the current folder. The paths are
# absolute: the script target works in a scratch folder of its own.
FUZZ_TARGETS = section script ribs polar_table templates redraw
fuzz:
	./scripts/install-deps fuzz
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DRIBCRAFT_FUZZ=ON -DRIBCRAFT_SANITIZE=ON \
	  -DRIBCRAFT_GUI=OFF -DRIBCRAFT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	set -e; for t in $(FUZZ_TARGETS); do \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    ./build-fuzz/tests/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
	    -artifact_prefix=$(CURDIR)/ $(CURDIR)/build-fuzz/fuzz-corpus/$$t $(CURDIR)/tests/data/fuzz/$$t; \
	done

# The batch tool's threads under ThreadSanitizer (no Qt: only code of ours is instrumented); any report fails.
tsan:
	./scripts/install-deps
	cmake -S . -B build-tsan -DRIBCRAFT_TSAN=ON -DRIBCRAFT_GUI=OFF -DRIBCRAFT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(CMAKE_FLAGS)
	cmake --build build-tsan -j $(JOBS) --target test_jobs
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ./build-tsan/tests/test_jobs

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-tsan
