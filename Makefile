# Everything a fresh Debian or Ubuntu machine needs: each target installs the
# packages it uses when they are missing, then configures, builds and runs.
.PHONY: run test check fuzz bench windows windows-build windows-test screenshot deb deb-clean-build \
  release-hashes verify-release \
  reproducible

BUILD_PACKAGES := cmake ninja-build g++ libboost-dev libgtest-dev qt6-base-dev qt6-tools-dev \
  qt6-l10n-tools
RUN_PACKAGES := $(BUILD_PACKAGES) fonts-liberation qt6-translations-l10n
# The help compiler (fp-utils, about 250 MB) only where the compiled help is
# built: for the tests and for Windows.
HELP_PACKAGES := fp-utils python3
# The drag source of the end-to-end checks reads the X connection (libxcb).
X_PACKAGES := xvfb xdotool xclip x11-utils x11-xserver-utils openbox pkg-config libxcb1-dev
# A headless Wayland compositor, its virtual keyboard and clipboard tools, and
# Qt's Wayland platform.
WAYLAND_PACKAGES := sway wtype wl-clipboard qt6-wayland
DESKTOP_PACKAGES := desktop-file-utils appstream libchm-bin
# What a screen reader sees, read through AT-SPI on a private session bus.
ACCESSIBILITY_PACKAGES := dbus at-spi2-core python3-pyatspi
# A real screen reader and the speech it sends, kept as text; without their
# recommendations (braille for X, the speech server's sound icons).
SCREEN_READER_PACKAGES := orca speech-dispatcher speech-dispatcher-espeak-ng
# The Qt kit for Windows is built from the source of the host's Qt, whose
# tools it uses.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix googletest wine wine64 wixl msitools dpkg-dev libxml2-utils \
  osslsigncode openssl python3 python3-olefile python3-pefile \
  qt6-base-dev qt6-translations-l10n $(HELP_PACKAGES) $(X_PACKAGES)
# The Debian package's build dependencies (debian/control) and tools.
# dpkg-checkbuilddeps wants build-essential even where Recommends are left out.
DEB_PACKAGES := $(RUN_PACKAGES) build-essential debhelper dpkg-dev lintian
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
BENCH_PACKAGES := libbenchmark-dev hyperfine time valgrind imagemagick
# Only says how two builds differ: its dozens of recommended format tools
# (fonts, scanner and Android tools among what they bring) stay out.
DIFF_PACKAGES := diffoscope-minimal
FUZZ_SECONDS ?= 600
# What ships carries the time of the source, never the build's: Qt's resource
# compiler reads it from the environment.
with_source_date = SOURCE_DATE_EPOCH=$$(tools/source-date-epoch .)

run:
	tools/ensure-packages $(RUN_PACKAGES)
	cmake --preset default
	cmake --build --preset default --target tensival
	build/default/app/tensival

test:
	tools/ensure-packages $(RUN_PACKAGES) $(HELP_PACKAGES) $(X_PACKAGES) $(WAYLAND_PACKAGES) \
	  $(DESKTOP_PACKAGES) $(ACCESSIBILITY_PACKAGES) $(FUZZ_PACKAGES) $(WINDOWS_PACKAGES) \
	  $(DEB_PACKAGES)
	tools/ensure-packages --no-recommends $(SCREEN_READER_PACKAGES)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=20
	# The Windows build signed, as a release is, with a throwaway certificate
	# whose root the signature check trusts.
	tools/test-signing-certificate build/test-signing
	TENSIVAL_SIGNING_ROOT=$(CURDIR)/build/test-signing/root.pem $(MAKE) --no-print-directory \
	  windows-test SIGNING_PKCS12=build/test-signing/signer.p12 \
	  SIGNING_PASSWORD_FILE=build/test-signing/password
	cmake --preset check
	cmake --build --preset check
	ctest --preset check --no-tests=error -j2
	$(MAKE) --no-print-directory deb DEB_BUILD_OPTIONS="nocheck parallel=$$(nproc)"
	tests/debian_package.sh build/debian

# The native build and its tests only, for the minutes between two commits:
# no Windows program, no package, no fuzzing. `make test` is the full check.
check:
	tools/ensure-packages $(RUN_PACKAGES) $(HELP_PACKAGES) $(X_PACKAGES) $(WAYLAND_PACKAGES) \
	  $(DESKTOP_PACKAGES) $(ACCESSIBILITY_PACKAGES) $(DEB_PACKAGES)
	tools/ensure-packages --no-recommends $(SCREEN_READER_PACKAGES)
	cmake --preset check
	cmake --build --preset check
	ctest --preset check --no-tests=error -j2

fuzz:
	tools/ensure-packages $(BUILD_PACKAGES) $(FUZZ_PACKAGES)
	cmake --preset fuzz
	cmake --build --preset fuzz
	mkdir -p build/fuzz/corpus
	build/fuzz/calc/evaluate_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=20000 \
	  -print_final_stats=1 build/fuzz/corpus calc/fuzz/seeds

screenshot: windows
	tools/ensure-packages $(RUN_PACKAGES) $(X_PACKAGES) imagemagick
	cmake --preset default
	cmake --build --preset default --target tensival
	tools/screenshot build/default/app/tensival build/screenshot.png
	tools/screenshot build/default/app/tensival build/screenshot-hints.png 5400 600 15 20
	tools/screenshot build/mingw/app/deploy/tensival.exe build/screenshot-windows.png
	tools/screenshot build/mingw/app/deploy/tensival.exe build/screenshot-windows-hints.png \
	  5400 600 15 20
	SCREENSHOT_LANGUAGE=en tools/screenshot build/default/app/tensival build/screenshot-en.png
	SCREENSHOT_LANGUAGE=en tools/screenshot build/default/app/tensival build/screenshot-en-hints.png \
	  5400 600 15 20
	SCREENSHOT_LANGUAGE=en tools/screenshot build/mingw/app/deploy/tensival.exe \
	  build/screenshot-windows-en.png

bench: windows
	tools/ensure-packages $(RUN_PACKAGES) $(X_PACKAGES) $(BENCH_PACKAGES)
	cmake --preset bench
	cmake --build --preset bench
	build/bench/calc/evaluate_bench
	tools/startup-bench build/bench/app/tensival_startup_probe build/bench/app/minimal_window_probe \
	  --window-only build/bench/app/window_only_probe
	tools/startup-bench build/mingw/tensival_startup_probe.exe \
	  build/mingw/minimal_window_probe.exe 30 build/mingw/app/deploy

# The Windows program, cross-compiled with MinGW-w64 and the Qt kit for it
# (built once, about 13 minutes, then taken from the cache), its installer,
# build/windows/Tensival-<version>-x64.msi, its portable copy,
# build/windows/Tensival-<version>-x64.zip, and the administrative templates
# for Group Policy, build/windows/Tensival-<version>-policy-templates.zip.
# Signed with SIGNING_PKCS12=<file.p12> SIGNING_PASSWORD_FILE=<file>, and
# SIGNING_TIMESTAMP_URL=<url> for a release; unsigned, and it says so, without.
windows-build:
	tools/ensure-packages $(BUILD_PACKAGES) $(WINDOWS_PACKAGES)
	# Another kit's paths fill the cache of a build folder: it starts afresh
	# then, and otherwise keeps what it has configured and built.
	kit=$$(tools/qt-mingw-kit) && \
	  if grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$$kit/lib/cmake/Qt6/qt.toolchain.cmake" \
	    build/mingw/CMakeCache.txt 2>/dev/null; then fresh=; else fresh=--fresh; fi && \
	  $(with_source_date) TENSIVAL_QT_KIT=$$kit cmake --preset mingw $$fresh \
	    -DTENSIVAL_SIGNING_PKCS12="$(if $(SIGNING_PKCS12),$(abspath $(SIGNING_PKCS12)))" \
	    -DTENSIVAL_SIGNING_PASSWORD_FILE="$(if $(SIGNING_PASSWORD_FILE),$(abspath $(SIGNING_PASSWORD_FILE)))" \
	    -DTENSIVAL_SIGNING_TIMESTAMP_URL="$(SIGNING_TIMESTAMP_URL)"
	$(with_source_date) cmake --build --preset mingw

windows: windows-build
	$(with_source_date) cmake --build --preset mingw --target tensival_msi tensival_zip \
	  tensival_policy_templates
	mkdir -p build/windows
	cp build/mingw/Tensival-*-x64.msi build/mingw/Tensival-*-x64.zip \
	  build/mingw/Tensival-*-policy-templates.zip build/windows/

# The Debian packages of the last commit, in build/debian: the source package
# (tensival_<version>.dsc, the upstream tarball that git archive makes of the
# commit without debian/, and the Debian tarball) and the binary package
# tensival_<version>_<arch>.deb, built from it with Debian's own tools in a
# folder of their own, so that the build leaves the tree as it was. What is
# not committed is not packaged.
deb:
	tools/ensure-packages $(DEB_PACKAGES)
	rm -rf build/debian
	mkdir -p build/debian
	version=$$(dpkg-parsechangelog -S Version) && upstream=$${version%-*} && \
	  git archive --format=tar --prefix=tensival-$$upstream/ HEAD -- . ':(exclude)debian' | \
	    gzip -n -9 >build/debian/tensival_$$upstream.orig.tar.gz
	git archive --format=tar --prefix=tensival/ HEAD | tar -x -C build/debian
	cd build/debian/tensival && dpkg-buildpackage -us -uc
	rm -rf build/debian/tensival

# The source package that make deb made, built by sbuild in a minimal chroot
# of this machine's Debian release, as a distribution's build daemon would:
# proof that debian/control names all the build needs, and that the package
# built there is the one make deb built. Not part of make test (it fetches
# and installs a whole build environment).
deb-clean-build: deb
	tools/ensure-packages $(DEB_PACKAGES) mmdebstrap sbuild uidmap
	tools/ensure-packages --no-recommends $(DIFF_PACKAGES)
	tools/deb-clean-build build/debian

# Every delivery built twice, in two folders and at two times, compared
# byte for byte. Not part of make test, for its time.
reproducible:
	tools/ensure-packages $(DEB_PACKAGES) $(WINDOWS_PACKAGES)
	tools/ensure-packages --no-recommends $(DIFF_PACKAGES)
	tools/reproducible

# The hashes of a release's deliveries, published in release/VERSION.sha256
# from a clean clone of the last commit; and anyone's check of them.
release-hashes:
	tools/ensure-packages $(DEB_PACKAGES) $(WINDOWS_PACKAGES)
	tools/release-hashes

verify-release:
	$(if $(VERSION),,$(error give the release to check: make verify-release VERSION=x.y.z [SIGNED_RELEASE=folder]))
	tools/ensure-packages $(DEB_PACKAGES) $(WINDOWS_PACKAGES)
	tools/verify-release $(VERSION) $(SIGNED_RELEASE)

# Its tests, run under Wine.
windows-test: windows
	tools/windows-test
