# The two commands the README promises: `make play` and `make test`.
# Both install whatever Debian packages are missing first (scripts/bootstrap).

JOBS ?= $(shell nproc)

.PHONY: all bootstrap play test build-release build-asan format check-random check-content clean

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

check-content: build-asan
	./build/asan/app/sim/cubedive-sim --check-content

test: build-asan check-random check-content
	ctest --preset asan -j $(JOBS)

format:
	./scripts/format

clean:
	rm -rf build
