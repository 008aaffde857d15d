# Everything a fresh Debian or Ubuntu machine needs: each target installs the
# packages it uses when they are missing, then configures, builds and runs.
.PHONY: run test fuzz bench

BUILD_PACKAGES := cmake ninja-build g++ libboost-dev libgtest-dev
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
BENCH_PACKAGES := libbenchmark-dev
FUZZ_SECONDS ?= 600

run:
	tools/ensure-packages $(BUILD_PACKAGES)
	cmake --preset default
	cmake --build --preset default
	@echo "The calculation core is built; the program window comes with the main window."

test:
	tools/ensure-packages $(BUILD_PACKAGES) $(FUZZ_PACKAGES)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=20
	cmake --preset default
	cmake --build --preset default
	ctest --preset default --no-tests=error -j2

fuzz:
	tools/ensure-packages $(BUILD_PACKAGES) $(FUZZ_PACKAGES)
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus
	build/fuzz/calc/evaluate_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=20000 \
	  -print_final_stats=1 build/fuzz/corpus calc/fuzz/seeds

bench:
	tools/ensure-packages $(BUILD_PACKAGES) $(BENCH_PACKAGES)
	cmake --preset bench
	cmake --build --preset bench
	build/bench/calc/evaluate_bench
