# The two commands the README promises: `make play` and `make test`.
# Both install whatever Debian packages are missing first (scripts/bootstrap).

JOBS ?= $(shell nproc)

.PHONY: all bootstrap play test unit build-release build-asan format check-format check-layers check-random check-content clean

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

test: build-asan check-random check-layers check-format check-content
	ctest --preset asan -j $(JOBS)

# The edit-compile loop: a debug build of the core and its unit suites only.
unit: bootstrap
	cmake --preset debug
	cmake --build --preset unit -j $(JOBS)
	ctest --preset unit -j $(JOBS)

format:
	./scripts/format

clean:
	rm -rf build
