# The entry points of the README: `make run`, `make test`, `make package` and `make install`.
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=
CMAKE_INSTALL_PREFIX ?= /usr/local
DESTDIR ?=

TRIALS ?= 1000
FUZZ_SECONDS ?= 600
# The trees made here compile each target in batches of sources (STOREYS_UNITY), a whole build in a
# third of the time; UNITY=OFF compiles file by file.
UNITY ?= ON
# The browser build's libraries, shared by every clone on this machine (or in $(BUILD) where that
# folder cannot be written): each prefix is keyed by what it is built from, so a clone takes one
# only when it would build the same.
WEB_LIBS ?= $(if $(XDG_CACHE_HOME),$(XDG_CACHE_HOME),$(if $(HOME),$(HOME)/.cache,$(abspath $(BUILD))))/storeys/web-libs

.PHONY: deps run game package install test sanitized-tree test-asan test-fuzz test-clang-debug test-data \
	test-package test-soak test-clean-system clean-system-root crash-trials fuzz soak bench web test-web \
	bench-web audit-labels format clean

deps:
	@bash scripts/install-deps.sh

$(BUILD)/release/CMakeCache.txt:
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DSTOREYS_BUILD_TESTS=OFF -DSTOREYS_UNITY=$(UNITY) \
	  $(CMAKE_FLAGS)

# The builds below run their compilers under this make's job slots (the + lines): stages that
# build side by side share $(JOBS) compilers instead of starting that many each.
game: deps $(BUILD)/release/CMakeCache.txt
	+cmake --build $(BUILD)/release $(BUILD_JOBS) --target storeys

run: game
	$(BUILD)/release/storeys $(ARGS)

# The Debian package of the release program: $(BUILD)/release/storeys_<version>_<arch>.deb.
package: game
	+cmake --build $(BUILD)/release $(BUILD_JOBS) --target storeys_icons storeys_docs
	cd $(BUILD)/release && cpack -G DEB

# The same files as the package, below $(DESTDIR)$(CMAKE_INSTALL_PREFIX).
install: game
	cmake --build $(BUILD)/release -j $(JOBS) --target storeys_icons storeys_docs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)/release --prefix "$(CMAKE_INSTALL_PREFIX)"

# The browser page in $(BUILD)/web/ (index.html and what it loads), built with Debian's emscripten
# from the same sources. The web libraries are built once into a prefix under $(BUILD)/web-libs,
# kept in $(WEB_LIBS) while their sources, the compiler and the build script are unchanged.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web: deps
	@libs="$(WEB_LIBS)"; { mkdir -p "$$libs" && [ -w "$$libs" ]; } 2> /dev/null || libs="$(abspath $(BUILD))/web-libs"; \
	prefix=$$(bash scripts/build-web-libs.sh "$$libs" $(JOBS)) && \
	$(WEB_ENV) emcmake cmake -S . -B $(BUILD)/web-cmake -DCMAKE_BUILD_TYPE=Release -DSTOREYS_WEB_PREFIX="$$prefix" \
	  -DSTOREYS_WEB_OUTPUT="$(abspath $(BUILD))/web" -DSTOREYS_BUILD_TESTS=OFF -DSTOREYS_BUILD_BENCH=OFF \
	  -DSTOREYS_UNITY=$(UNITY) $(CMAKE_FLAGS) > /dev/null
	+$(WEB_ENV) cmake --build $(BUILD)/web-cmake $(BUILD_JOBS)

# The browser test's driver (puppeteer-core, as the lock file pins it), installed when the lock
# file changed.
tests/web/node_modules/.package-lock.json: tests/web/package-lock.json
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error

# The browser build's own differences checked under node (tests/web/checks), then the page played
# in Debian's chromium (tests/web/browser-test.mjs).
test-web: web tests/web/node_modules/.package-lock.json
	node --no-experimental-fetch $(BUILD)/web-cmake/storeys_web_checks.js
	node tests/web/browser-test.mjs $(BUILD)/web

# The same, with the first-frame timings (cold and warm starts, ten each) and the README picture.
bench-web: web tests/web/node_modules/.package-lock.json
	node tests/web/browser-test.mjs $(BUILD)/web --measure --picture docs/browser.png

# Every stage side by side, each target's output kept together. The tests are compiled once, by
# clang with the sanitizers; gcc builds the release program, which the data checks, the package
# test, the soak and the clean-system test share.
test: deps
	+$(MAKE) --no-print-directory --output-sync=target -j $(JOBS) test-asan test-fuzz test-clang-debug \
	  test-data test-package test-soak test-clean-system test-web

# Inside `make test` the compilers share its job slots; on their own, a build takes $(JOBS).
BUILD_JOBS = $(if $(findstring jobserver,$(MAKEFLAGS)),,-j $(JOBS))

# clang's build of the tests and the fuzz targets under AddressSanitizer and
# UndefinedBehaviorSanitizer, at -O1 with debug information: the sanitizers' checks at a third of
# the -O0 run time. The fuzz targets' coverage instrumentation comes with every object.
sanitized-tree: deps
	cmake -S . -B $(BUILD)/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DSTOREYS_FUZZ=ON -DSTOREYS_BUILD_BENCH=OFF \
	  -DSTOREYS_UNITY=$(UNITY) $(CMAKE_FLAGS) > /dev/null
	+cmake --build $(BUILD)/asan $(BUILD_JOBS)

test-asan: sanitized-tree
	cd $(BUILD)/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Each fuzz target for 20 s, in the sanitizer tree.
test-fuzz: sanitized-tree
	+bash scripts/fuzz.sh 20 $(BUILD)/asan

# clang's build of the program at -O0 with debug information, where clang keeps references that
# optimising drops: the program must link there too.
test-clang-debug: deps
	cmake -S . -B $(BUILD)/clang-debug -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DSTOREYS_BUILD_TESTS=OFF -DSTOREYS_BUILD_BENCH=OFF -DSTOREYS_UNITY=$(UNITY) \
	  $(CMAKE_FLAGS) > /dev/null
	+cmake --build $(BUILD)/clang-debug $(BUILD_JOBS) --target storeys
	$(BUILD)/clang-debug/storeys --version

# The shipped designer data checked, and every label of it readable.
test-data: game
	$(BUILD)/release/storeys validate-data
	$(MAKE) --no-print-directory audit-labels

# Every label of the shipped buildings readable on the screens we ship for and on the smallest
# window; run again only when the program or the data changed since it last passed.
AUDIT_SIZES = --size 540x960 --size 720x1560 --size 1280x720 --size 360x640 --size 320x480
audit-labels: game
	@$(MAKE) --no-print-directory $(BUILD)/release/audit-labels.passed

$(BUILD)/release/audit-labels.passed: $(BUILD)/release/storeys $(shell find data -type f)
	$(BUILD)/release/storeys audit-labels $(AUDIT_SIZES)
	touch $@

# The Debian package made, unpacked and played, and checked by lintian, desktop-file-validate and
# appstreamcli.
test-package: package
	bash tests/packaging/PackageTest.sh $(BUILD)/release $(CURDIR)

# The release package installed with apt into a minimal Debian system and played there (as root;
# otherwise it says it is skipped). The system is made while the package builds and is kept in
# $(BUILD)/clean-system while the mirrors it comes from are unchanged.
test-clean-system: package clean-system-root
	bash tests/packaging/CleanSystemTest.sh $(BUILD)/clean-system "$$(ls -t $(BUILD)/release/storeys_*.deb | head -1)"

clean-system-root:
	bash tests/packaging/CleanSystemTest.sh $(BUILD)/clean-system

# The save killed with SIGKILL at $(TRIALS) random moments; prints the figures.
crash-trials:
	cmake -S . -B $(BUILD)/debug -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(BUILD)/debug -j $(JOBS) --target crash_trials crash_writer
	$(BUILD)/debug/tests/crash_trials --trials $(TRIALS) --writer $(BUILD)/debug/tests/crash_writer

# Each fuzz target for $(FUZZ_SECONDS) s, all at once.
fuzz:
	bash scripts/fuzz.sh $(FUZZ_SECONDS) $(BUILD)/fuzz

# The release program at full load with every check on: two hours of play and an hour of random
# touches, in parallel runs (`make soak`: one whole day of play).
test-soak: game
	bash scripts/soak.sh $(BUILD)/release/storeys $(BUILD)/soak-short short

soak: game
	bash scripts/soak.sh $(BUILD)/release/storeys $(BUILD)/soak-day day

bench: deps
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD)/release -j $(JOBS)
	for b in $(BUILD)/release/bench/bench_*; do $$b; done

format:
	find engine game app tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
