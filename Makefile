# make run [GAME=path]   install what is missing, build, start the engine
# make test              install what is missing, build, run every test
# make test-sanitize     the same tests under AddressSanitizer + UBSan
# make test-thread-tsan   the thread tests under ThreadSanitizer
# make fuzz              every fuzz target for a bounded time

GAME ?=
JOBS := $(shell nproc)

.PHONY: deps build run test build-sanitize test-sanitize fuzz clean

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

# Every fuzz target for FUZZ_SECONDS (default 30), all at once.
FUZZ_SECONDS ?= 30
fuzz: deps
	sh scripts/fuzz.sh $(FUZZ_SECONDS)

build-tsan: deps
	@cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DJARN_SANITIZE=thread > /dev/null
	@ninja -C build-tsan

test-thread-tsan: build-tsan
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j$(JOBS) -R '[Tt]hread'

clean:
	rm -rf build build-asan build-tsan build-fuzz
