# The two commands the README promises: `make play` and `make test`.
# Both install whatever Debian packages are missing first (scripts/bootstrap).

JOBS ?= $(shell nproc)

.PHONY: all bootstrap play test build-release build-asan format check-random clean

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

test: build-asan check-random
	ctest --preset asan -j $(JOBS)

format:
	./scripts/format

clean:
	rm -rf build
