# Two entry points: `make play` and `make test`. Both install what is missing,
# configure and build.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_RUNS ?= 200000
FUZZ_SHORT_RUNS ?= 2000
FUZZ_SECONDS ?= 0
ARGS ?=

.PHONY: deps build play test test-release test-asan bench fuzz fuzz-build fuzz-short soak clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWW_BUILD_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS)

# The game with its local cloud service (see scripts/play.sh).
play: build
	bash scripts/play.sh $(BUILD) $(ARGS)

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DWW_SANITIZE=ON -DWW_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

test: test-release test-asan fuzz-short

# libFuzzer targets (clang, address and undefined sanitizers), in their own
# build directory. `make fuzz` runs each target FUZZ_RUNS inputs (or
# FUZZ_SECONDS each when set); `make test` runs a short round of each.
fuzz-build: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWW_FUZZ=ON -DWW_BUILD_TESTS=OFF -DWW_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz: fuzz-build
	bash scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_RUNS) $(FUZZ_SECONDS)

# The kill soak at full size: 2,000 kills of the game at random moments of
# play (make test runs a short one).
SOAK_KILLS ?= 2000
soak: build
	cd $(BUILD) && WW_KILL_SOAK_KILLS=$(SOAK_KILLS) ./tests/ww_integration_tests --gtest_filter='KillSoakTest.*'

fuzz-short: fuzz-build
	bash scripts/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_SHORT_RUNS)

bench: build
	@for b in $(BUILD)/bench/*; do \
	  if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || exit 1; fi; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
