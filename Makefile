# make run [GAME=path]   install what is missing, build, start the engine
# make package GAME=dir  build/package/NAME.zip and the fused executable NAME
# make test              install what is missing (test tools too), build, run every test
# make test-sanitize     the same tests under AddressSanitizer + UBSan
# make test-thread-tsan   the thread tests under ThreadSanitizer
# make test-clang        the same tests built by clang, which orders a call's
#                        own arguments unlike gcc
# make fuzz              every fuzz target for a bounded time

GAME ?=
JOBS := $(shell nproc)

PACKAGE_DIR ?= build/package

.PHONY: deps deps-test build run package test build-sanitize test-sanitize build-clang test-clang fuzz clean

# What building and running needs; deps-test adds the tools of the tests,
# the fuzzers and the benchmarks.
deps:
	@sh scripts/install-deps.sh

deps-test:
	@sh scripts/install-deps.sh test

build: deps
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@ninja -C build

run: build
	./build/jarn $(GAME)

package: build
	@sh scripts/package.sh "$(GAME)" build/jarn $(PACKAGE_DIR)

test: deps-test
	@$(MAKE) --no-print-directory build
	cd build && ctest --output-on-failure -j$(JOBS)

build-sanitize: deps-test
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DJARN_SANITIZE=address > /dev/null
	@ninja -C build-asan

test-sanitize: build-sanitize
	cd build-asan && ctest --output-on-failure -j$(JOBS)

build-clang: deps-test
	@cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ > /dev/null
	@ninja -C build-clang

test-clang: build-clang
	cd build-clang && ctest --output-on-failure -j$(JOBS)

# Every fuzz target for FUZZ_SECONDS (default 30), all at once.
FUZZ_SECONDS ?= 30
fuzz: deps-test
	sh scripts/fuzz.sh $(FUZZ_SECONDS)

build-tsan: deps-test
	@cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DJARN_SANITIZE=thread > /dev/null
	@ninja -C build-tsan

test-thread-tsan: build-tsan
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j$(JOBS) -R '[Tt]hread'

clean:
	rm -rf build build-asan build-tsan build-fuzz build-clang
