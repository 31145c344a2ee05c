# make run [GAME=path]   install what is missing, build, start the engine
# make test              install what is missing, build, run every test
# make test-sanitize     the same tests under AddressSanitizer + UBSan

GAME ?=
JOBS := $(shell nproc)

.PHONY: deps build run test build-sanitize test-sanitize clean

deps:
	@sh scripts/install-deps.sh

build: deps
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@ninja -C build

run: build
	./build/jarn $(GAME)

test: build
	cd build && ctest --output-on-failure -j$(JOBS)

build-sanitize: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DJARN_SANITIZE=address > /dev/null
	@ninja -C build-asan

test-sanitize: build-sanitize
	cd build-asan && ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf build build-asan build-tsan
