# make run  - install what is missing, build in Release and start VORMIK here
# make test - install what the tests need, build, run the suite, then again under ASan+UBSan,
#             then each fuzz target briefly
# make fuzz - each fuzz target for FUZZ_SECONDS (default 5 minutes)
# make accuracy - measure the almanac against the Swiss Ephemeris over ACCURACY_SAMPLES
#             random instants and write the tables to doc/accuracy.md
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 300
FUZZ_TEST_SECONDS ?= 10
ACCURACY_SAMPLES ?= 3000

.PHONY: run build install test test-release test-sanitize test-fuzz fuzz fuzz-build bench accuracy clean

run: build
	./build/release/vormik

build:
	@bash scripts/install-deps.sh run
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	cmake --build build/release -j $(JOBS)

install: build
	cmake --install build/release

test: test-release test-sanitize test-fuzz

test-release:
	@bash scripts/install-deps.sh test
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVORMIK_BENCH=ON >/dev/null
	cmake --build build/release -j $(JOBS)
	cd build/release && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	@bash scripts/install-deps.sh test
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORMIK_SANITIZE=ON -DBUILD_TESTING=ON -DVORMIK_BENCH=OFF >/dev/null
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS)

fuzz-build:
	@bash scripts/install-deps.sh test
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVORMIK_FUZZ=ON >/dev/null
	cmake --build build/fuzz -j $(JOBS)

test-fuzz: fuzz-build
	bash scripts/run-fuzzers.sh build/fuzz $(FUZZ_TEST_SECONDS)

fuzz: fuzz-build
	bash scripts/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS)

bench: test-release
	for b in build/release/bench/*_bench; do $$b; done

accuracy:
	@bash scripts/install-deps.sh test
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVORMIK_BENCH=ON >/dev/null
	cmake --build build/release -j $(JOBS) --target vormik_accuracy
	./build/release/tools/accuracy/vormik_accuracy --samples $(ACCURACY_SAMPLES) --markdown doc/accuracy.md

clean:
	rm -rf build
