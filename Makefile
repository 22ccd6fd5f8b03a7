# The two entry points of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=

TRIALS ?= 1000
FUZZ_SECONDS ?= 600

.PHONY: deps run game test test-debug test-asan test-fuzz crash-trials fuzz bench format clean

deps:
	@bash scripts/install-deps.sh

$(BUILD)/release/CMakeCache.txt:
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DSTOREYS_BUILD_TESTS=OFF $(CMAKE_FLAGS)

game: deps $(BUILD)/release/CMakeCache.txt
	cmake --build $(BUILD)/release -j $(JOBS) --target storeys

run: game
	$(BUILD)/release/storeys $(ARGS)

test: deps test-debug test-asan test-fuzz

test-debug:
	cmake -S . -B $(BUILD)/debug -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(BUILD)/debug -j $(JOBS)
	$(BUILD)/debug/storeys validate-data
	cd $(BUILD)/debug && ctest --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(BUILD)/asan -DCMAKE_BUILD_TYPE=Debug -DSTOREYS_SANITIZE=ON -DSTOREYS_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)/asan -j $(JOBS)
	cd $(BUILD)/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Each fuzz target for 20 s, when clang is there to build them.
test-fuzz:
	bash scripts/fuzz.sh 20 $(BUILD)/fuzz

# The save killed with SIGKILL at $(TRIALS) random moments; prints the figures.
crash-trials:
	cmake -S . -B $(BUILD)/debug -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(BUILD)/debug -j $(JOBS) --target crash_trials crash_writer
	$(BUILD)/debug/tests/crash_trials --trials $(TRIALS) --writer $(BUILD)/debug/tests/crash_writer

# Each fuzz target for $(FUZZ_SECONDS) s, all at once.
fuzz:
	bash scripts/fuzz.sh $(FUZZ_SECONDS) $(BUILD)/fuzz

bench: deps
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD)/release -j $(JOBS)
	for b in $(BUILD)/release/bench/bench_*; do $$b; done

format:
	find engine game app tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
