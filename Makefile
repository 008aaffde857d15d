# Everything a fresh Debian or Ubuntu machine needs: each target installs the
# packages it uses when they are missing, then configures, builds and runs.
.PHONY: run test fuzz bench windows-test screenshot

BUILD_PACKAGES := cmake ninja-build g++ libboost-dev libgtest-dev qt6-base-dev
RUN_PACKAGES := $(BUILD_PACKAGES) fonts-liberation qt6-translations-l10n fp-utils
X_PACKAGES := xvfb xdotool xclip
DESKTOP_PACKAGES := desktop-file-utils appstream libchm-bin
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix googletest wine wine64
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
BENCH_PACKAGES := libbenchmark-dev hyperfine time
FUZZ_SECONDS ?= 600

run:
	tools/ensure-packages $(RUN_PACKAGES)
	cmake --preset default
	cmake --build --preset default --target tensival tensival_help
	build/default/app/tensival

test:
	tools/ensure-packages $(RUN_PACKAGES) $(X_PACKAGES) $(DESKTOP_PACKAGES) $(FUZZ_PACKAGES) \
	  $(WINDOWS_PACKAGES)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=20
	$(MAKE) --no-print-directory windows-test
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

screenshot:
	tools/ensure-packages $(RUN_PACKAGES) $(X_PACKAGES) imagemagick
	cmake --preset default
	cmake --build --preset default --target tensival
	tools/screenshot build/default/app/tensival build/screenshot.png

bench:
	tools/ensure-packages $(RUN_PACKAGES) $(X_PACKAGES) $(BENCH_PACKAGES)
	cmake --preset bench
	cmake --build --preset bench
	build/bench/calc/evaluate_bench
	tools/startup-bench build/bench/app/tensival_startup_probe build/bench/app/minimal_window_probe

# The Windows build, cross-compiled, with its tests run under Wine in a
# throwaway prefix and without a display.
windows-test:
	tools/ensure-packages $(WINDOWS_PACKAGES)
	cmake --preset mingw
	cmake --build --preset mingw
	prefix=$$(mktemp -d) && export WINEPREFIX=$$prefix WINEDEBUG=-all DISPLAY= && \
	  { wineboot -i >/dev/null 2>&1 || true; } && \
	  status=0 && ctest --preset mingw --no-tests=error -j2 || status=$$?; \
	  wineserver -k 2>/dev/null; rm -rf "$$prefix"; exit $$status
