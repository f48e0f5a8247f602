# The two commands the README promises: `make play` and `make test`.
# Both install whatever Debian packages are missing first (scripts/bootstrap).

JOBS ?= $(shell nproc)

.PHONY: all bootstrap play test web web-test unit build-release build-asan format check-format check-layers check-random check-content fuzz-smoke fuzz soak clean

all: build-release

bootstrap:
	./scripts/bootstrap

build-release: bootstrap
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-asan: bootstrap
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

play: build-release
	./build/release/app/sdl/cubedive $(ARGS)

check-random:
	./scripts/check-random

check-layers:
	./scripts/check-layers

check-format:
	./scripts/format --check

check-content: build-asan
	./build/asan/app/sim/cubedive-sim --check-content

# Every fuzz target on its seeds for a fixed number of inputs: keeps them compiling and
# catches a reader that breaks on its own examples (one clang build tree, build/fuzz).
fuzz-smoke: bootstrap
	./scripts/fuzz --smoke --jobs $(JOBS)

test: build-asan check-random check-layers check-format check-content fuzz-smoke
	ctest --preset asan -j $(JOBS)

# The browser build (build/web/site) and its checks: the wasm bot against the native one for
# seeds 1-10 of every dungeon (scripts/web-compare-sim alone: 1-100), the smoke test in Chromium.
web: bootstrap
	JOBS=$(JOBS) ./scripts/build-web

web-test: web build-asan
	./scripts/web-compare-sim --seeds 10 --native build/asan/app/sim/cubedive-sim
	./scripts/web-smoke

# Longer runs by hand: `make fuzz FUZZ_SECONDS=600`, `make soak RUNS=2000`.
FUZZ_SECONDS ?= 600
RUNS ?= 2000
fuzz: bootstrap
	./scripts/fuzz --seconds $(FUZZ_SECONDS) --jobs $(JOBS)

soak: bootstrap
	./scripts/soak --runs $(RUNS) --jobs $(JOBS)

# The edit-compile loop: a debug build of the core and its unit suites only.
unit: bootstrap
	cmake --preset debug
	cmake --build --preset unit -j $(JOBS)
	ctest --preset unit -j $(JOBS)

format:
	./scripts/format

clean:
	rm -rf build
