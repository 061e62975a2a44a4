# Two commands do everything, set-up included:
#   make play   installs what is missing, builds and plays the game
#   make test   installs what is missing, builds and runs every test, sanitizer build included
BUILD ?= build
SANITIZE_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build play test test-unit test-sanitize bench check clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# With no display the game runs headless and writes one screenshot per scene instead.
play: build
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/samosa $(ARGS); \
	else \
	  echo "No display found: playing headless for 12 s and writing screenshots to shots/"; \
	  $(BUILD)/samosa --headless --seconds 12 --shots shots --prefs $(BUILD)/play-prefs.json $(ARGS); \
	fi

check: build
	@$(BUILD)/samosa --check

test-unit: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)
	@$(BUILD)/samosa --check

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSAMOSA_SANITIZE=ON -DSAMOSA_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j$(JOBS) --target samosa_tests samosa
	@# Leak checks need ptrace, which some containers forbid: probe first, and say so when off.
	@leaks=1; if ! ASAN_OPTIONS=detect_leaks=1 $(SANITIZE_BUILD)/samosa_tests --gtest_list_tests >/dev/null 2>&1; then \
	  echo "LeakSanitizer cannot run on this machine: leak checks off, address and UB checks on"; leaks=0; fi; \
	ASAN_OPTIONS=detect_leaks=$$leaks UBSAN_OPTIONS=print_stacktrace=1 $(SANITIZE_BUILD)/samosa_tests --gtest_brief=1

test: test-unit test-sanitize test-web

bench: build
	@for b in $(BUILD)/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# The WebAssembly libraries in $(WEB_CACHE) stay: they take minutes to build (rm -rf it by hand).
clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(WEB)

# ---- The browser build (see README, "In a phone's browser") ----
WEB ?= build-web
WEB_CACHE ?= .web-cache
WEB_JOBS ?= $(if $(filter-out 1 2 3 4 5,$(JOBS)),6,$(JOBS))
export NODE_PATH ?= /usr/share/nodejs:/usr/lib/nodejs

.PHONY: web web-deps test-web test-web-run measure-web serve-web

web-deps:
	@scripts/install-deps --web
	@scripts/web/build-sdl $(WEB_CACHE) $(WEB_JOBS)

web: build web-deps
	@scripts/web/bake-assets $(BUILD)/gen assets $(WEB)/data $(BUILD)/src/content/samosa_bake_glyphs >/dev/null
	@emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DSAMOSA_WEB_PREFIX=$(abspath $(WEB_CACHE))/prefix \
	  -DSAMOSA_WEB_ASSETS=$(abspath $(WEB))/data >/dev/null
	@cmake --build $(WEB) -j$(WEB_JOBS) --target samosa
	@scripts/web/transfer-size $(WEB)

# The browser test (tests/web/play.mjs): plays a recipe by touch in headless Chromium.
# `make test` runs it too; WEB_TEST=0 leaves it out. Without emscripten (the install could
# not get it) it is skipped with a line saying so.
test-web:
	@if [ "$(WEB_TEST)" = "0" ]; then echo "web test: skipped (WEB_TEST=0)"; exit 0; fi; \
	scripts/install-deps --web || true; \
	if ! command -v emcc >/dev/null || ! command -v chromium >/dev/null; then \
	  echo "web test: SKIPPED: emscripten or chromium is missing (scripts/install-deps --web could not install them)"; \
	  exit 0; fi; \
	$(MAKE) --no-print-directory web test-web-run

test-web-run:
	@WEB_NODE_DIR=$(WEB_CACHE)/node node tests/web/play.mjs $(WEB)

measure-web: web
	@WEB_NODE_DIR=$(WEB_CACHE)/node node tests/web/measure.mjs $(WEB)

serve-web: web
	@echo "Serving $(WEB)/ on http://localhost:8765/ (Ctrl-C stops)"
	@cd $(WEB) && python3 -m http.server 8765
