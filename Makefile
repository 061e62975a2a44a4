# Two commands do everything, set-up included:
#   make play   installs what is missing, builds and plays the game
#   make test   installs what is missing, builds and runs every test, sanitizer build included
BUILD ?= build
SANITIZE_BUILD ?= build-asan
THREADS_BUILD ?= build-tsan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps asset-tools build play test test-unit test-sanitize test-threads test-source test-fuzz fuzz fuzz-build bench check clean

deps:
	@scripts/install-deps

# Inside `make test` both builds share one pool of $(JOBS) jobs (the make jobserver, which the
# builds' own make joins: hence the '+' and no -j of their own); alone, a build takes -j$(JOBS).
PARALLEL = $(if $(findstring jobserver,$(MAKEFLAGS)),,-j$(JOBS))

# The art and sound generators, the glyph and icon bakers and the page's atlas packer come first, on their own: the
# browser build needs only them (and what they made), so in `make test` it starts while the
# rest of the native build goes on. Nothing else builds in $(BUILD) until they are done.
ASSET_TOOLS = samosa_assets samosa_bake_glyphs samosa_make_icons samosa_regroup_atlas
asset-tools: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	+@cmake --build $(BUILD) $(PARALLEL) --target $(ASSET_TOOLS)

build: asset-tools
	+@cmake --build $(BUILD) $(PARALLEL)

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

# Each test run has a scratch folder of its own (TMPDIR), so that runs side by side, here or
# in another checkout, never share a temporary file.
test-unit: build
	@mkdir -p $(BUILD)/test-tmp && cd $(BUILD) && TMPDIR=$$PWD/test-tmp ctest --output-on-failure -j$(JOBS)
	@$(BUILD)/samosa --check

# The instrumented tests run as SANITIZE_SHARDS processes side by side, each a share of
# every test: JOBS of them, at most 8.
SANITIZE_SHARDS ?= $(shell n=$(JOBS); [ "$$n" -gt 8 ] 2>/dev/null && n=8; echo $$n)

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSAMOSA_SANITIZE=ON -DSAMOSA_BENCH=OFF >/dev/null
	+@cmake --build $(SANITIZE_BUILD) $(PARALLEL) --target samosa_tests samosa
	@# Leak checks need ptrace, which some containers forbid: probe first, and say so when off.
	@mkdir -p $(SANITIZE_BUILD)/test-tmp; export TMPDIR=$(abspath $(SANITIZE_BUILD))/test-tmp; \
	leaks=1; if ! ASAN_OPTIONS=detect_leaks=1 $(SANITIZE_BUILD)/samosa_tests --gtest_list_tests >/dev/null 2>&1; then \
	  echo "LeakSanitizer cannot run on this machine: leak checks off, address and UB checks on"; leaks=0; fi; \
	export ASAN_OPTIONS=detect_leaks=$$leaks UBSAN_OPTIONS=print_stacktrace=1 GTEST_TOTAL_SHARDS=$(SANITIZE_SHARDS); \
	pids=; for i in $$(seq 0 $$(($(SANITIZE_SHARDS) - 1))); do \
	  GTEST_SHARD_INDEX=$$i $(SANITIZE_BUILD)/samosa_tests --gtest_brief=1 >$$TMPDIR/shard$$i.log 2>&1 & pids="$$pids $$!"; done; \
	failed=0; i=0; for p in $$pids; do wait $$p || failed=1; cat $$TMPDIR/shard$$i.log; i=$$((i + 1)); done; exit $$failed

# The sources' house rules: no include runs up a layer (the folder graph is printed), and
# the code is as .clang-format writes it.
test-source: deps
	@scripts/check-layers
	@scripts/check-format

# The renderer's worker threads under the thread sanitizer: only their own tests and the
# files they run (a small build of its own).
test-threads: deps
	@cmake -S . -B $(THREADS_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSAMOSA_THREADS_CHECK=ON >/dev/null
	+@cmake --build $(THREADS_BUILD) $(PARALLEL) --target samosa_thread_tests
	@mkdir -p $(THREADS_BUILD)/test-tmp && TMPDIR=$(abspath $(THREADS_BUILD))/test-tmp \
	  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" $(THREADS_BUILD)/samosa_thread_tests --gtest_brief=1

# The normal, the address and the thread sanitizer build, the fuzz replay (and the browser
# test) run side by side, each one's tests as soon as it is built; a failure in any fails
# `make test`. Output is grouped per step.
test:
	@$(MAKE) --no-print-directory -j$(JOBS) --output-sync=target test-source test-unit test-sanitize test-threads test-fuzz test-web

# Each benchmark names what is over its budget and exits non-zero; `make bench` then fails.
# Without a display the windowed runs go to a virtual one (Xvfb), when it is installed.
bench: build
	@failed=; for b in $(BUILD)/*_bench; do echo "== $$b"; \
	  if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ] && command -v xvfb-run >/dev/null; then \
	    xvfb-run -a -s "-screen 0 1920x1080x24" $$b --benchmark_min_time=0.2 || failed="$$failed $$(basename $$b)"; \
	  else $$b --benchmark_min_time=0.2 || failed="$$failed $$(basename $$b)"; fi; done; \
	if [ -n "$$failed" ]; then echo "bench: over budget or failing:$$failed"; exit 1; fi

# ---- Fuzzing (fuzz/): libFuzzer targets for the readers of everything the game is given ----
# `make fuzz` runs every target for FUZZ_SECONDS (default 600) side by side, each from its
# seed corpus in fuzz/corpus/TARGET, and prints what each did; what they find stays in
# $(FUZZ_BUILD)/corpus/TARGET, crashes in $(FUZZ_BUILD)/crashes/TARGET (add those to the seed
# corpus with the fix). `make test` replays each seed corpus and fuzzes a few seconds more.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_TEST_SECONDS ?= 4
FUZZ_TARGETS = SceneFuzz SettingsFuzz PrefsFuzz InputScriptFuzz
FUZZ_FLAGS = -timeout=10 -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSAMOSA_FUZZ=ON >/dev/null
	+@cmake --build $(FUZZ_BUILD) $(PARALLEL) --target $(FUZZ_TARGETS)

fuzz: fuzz-build
	@pids=; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/crashes/$$t $(FUZZ_BUILD)/run/$$t; \
	  dict=; [ -f fuzz/$$t.dict ] && dict=-dict=$(abspath fuzz)/$$t.dict; \
	  (cd $(FUZZ_BUILD)/run/$$t && ../../fuzz/$$t $(FUZZ_FLAGS) $$dict -jobs=1 -max_total_time=$(FUZZ_SECONDS) \
	    -artifact_prefix=../../crashes/$$t/ ../../corpus/$$t $(abspath fuzz/corpus)/$$t >/dev/null 2>&1) & pids="$$pids $$!"; done; \
	for p in $$pids; do wait $$p; done; \
	for t in $(FUZZ_TARGETS); do echo "== $$t: $$(grep -E '^#[0-9]+' $(FUZZ_BUILD)/run/$$t/fuzz-0.log | tail -1)"; \
	  grep -h -E '^stat::number_of_executed_units' $(FUZZ_BUILD)/run/$$t/fuzz-0.log | tail -1; \
	  ls $(FUZZ_BUILD)/crashes/$$t | sed 's/^/   found: /'; done

test-fuzz: fuzz-build
	@failed=0; for t in $(FUZZ_TARGETS); do rm -rf $(FUZZ_BUILD)/test-corpus/$$t; mkdir -p $(FUZZ_BUILD)/test-corpus/$$t; \
	  dict=; [ -f fuzz/$$t.dict ] && dict=-dict=fuzz/$$t.dict; \
	  if $(FUZZ_BUILD)/fuzz/$$t $(FUZZ_FLAGS) $$dict -max_total_time=$(FUZZ_TEST_SECONDS) -artifact_prefix=$(FUZZ_BUILD)/test-corpus/ \
	      $(FUZZ_BUILD)/test-corpus/$$t fuzz/corpus/$$t >$(FUZZ_BUILD)/test-corpus/$$t.log 2>&1; then \
	    echo "fuzz $$t: $$(grep -E '^#[0-9]+' $(FUZZ_BUILD)/test-corpus/$$t.log | tail -1)"; \
	  else cat $(FUZZ_BUILD)/test-corpus/$$t.log; echo "fuzz $$t: FAILED"; failed=1; fi; done; exit $$failed

# The WebAssembly libraries stay (outside the clone, see WEB_CACHE): they take minutes to build.
clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(THREADS_BUILD) $(FUZZ_BUILD) $(WEB)

# ---- The browser build (see README, "In a phone's browser") ----
WEB ?= build-web
# The WebAssembly libraries: by default in the user's cache folder, in a folder keyed by the
# source packages' versions, emscripten's and the build scripts (scripts/web/cache-dir), so a
# second clone on this machine reuses them. WEB_CACHE=DIR uses DIR instead.
WEB_CACHE ?=
WEB_LIBS = $(abspath $(if $(WEB_CACHE),$(WEB_CACHE),$(shell scripts/web/cache-dir)))
# The browser test's node modules (playwright-core) are shared the same way.
export WEB_NODE_DIR ?= $(shell scripts/web/cache-dir --root)/node
WEB_JOBS ?= $(if $(filter-out 1 2 3 4 5,$(JOBS)),6,$(JOBS))
export NODE_PATH ?= /usr/share/nodejs:/usr/lib/nodejs

.PHONY: web web-code web-bake web-link web-tools web-deps test-web test-web-tools test-web-code test-web-bake test-web-run measure-web serve-web

web-tools:
	@scripts/install-deps --web

# (A rule of its own: the cache folder's key needs emscripten installed.)
web-deps: web-tools
	@scripts/web/build-sdl $(WEB_LIBS) $(WEB_JOBS)

# The page in three parts: its code needs only the WebAssembly libraries; its art, sound and
# text are baked from what the native build's asset tools made (built first: `make web`
# builds them, `make test` has them built while the code compiles); the link needs both.
WEB_CODE_TARGETS = samosa_core samosa_scene samosa_services samosa_render samosa_host samosa_game samosa_app
define WEB_CONFIGURE
@emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DSAMOSA_WEB_PREFIX=$(WEB_LIBS)/prefix \
  -DSAMOSA_WEB_ASSETS=$(abspath $(WEB))/data >/dev/null
endef
define WEB_BAKE
@scripts/web/bake-assets $(BUILD)/gen assets $(WEB)/data $(BUILD)/src/content/samosa_bake_glyphs \
  $(BUILD)/src/content/samosa_regroup_atlas >/dev/null
endef
define WEB_LINK
$(WEB_CONFIGURE)
@cmake --build $(WEB) -j$(WEB_JOBS) --target samosa
@scripts/web/app-files $(WEB) $(BUILD)/src/content/samosa_make_icons web/sw.js
@scripts/web/transfer-size $(WEB)
endef

web: asset-tools web-deps
	$(WEB_BAKE)
	$(WEB_LINK)

# (make test's own ways in: they must not start a second build in $(BUILD) beside its own.)
web-code:
	$(WEB_CONFIGURE)
	@cmake --build $(WEB) -j$(WEB_JOBS) --target $(WEB_CODE_TARGETS)
web-bake:
	$(WEB_BAKE)
web-link:
	$(WEB_LINK)

# The browser test (tests/web/play.mjs): plays a recipe by touch in headless Chromium; then
# the page as an app (tests/web/app.mjs): offline, installable, the rotate prompt.
# `make test` runs it too; WEB_TEST=0 leaves it out. Without emscripten (the install could
# not get it) it is skipped with a line saying so.
# In `make test` the WebAssembly libraries are fetched and built from the start (beside the
# native build), then the page's code; its art is baked as soon as the asset tools are
# there, beside the code; then the link and the tests.
ifeq ($(WEB_TEST),0)
test-web:
	@echo "web test: skipped (WEB_TEST=0)"
else
test-web: test-web-code test-web-bake
	@if ! $(WEB_READY); then \
	  echo "web test: SKIPPED: emscripten or chromium is missing (scripts/install-deps --web could not install them)"; \
	  exit 0; fi; \
	$(MAKE) --no-print-directory web-link && $(MAKE) --no-print-directory test-web-run
endif

WEB_READY = command -v emcc >/dev/null && command -v chromium >/dev/null
test-web-tools: deps
	@scripts/install-deps --web || true

test-web-code: test-web-tools
	@if $(WEB_READY); then $(MAKE) --no-print-directory web-deps && $(MAKE) --no-print-directory web-code; fi

test-web-bake: asset-tools test-web-tools
	@if $(WEB_READY); then $(MAKE) --no-print-directory web-bake; fi

# The two run side by side (each on a page of its own), their output one after the other.
test-web-run:
	@mkdir -p $(WEB)/test-logs; \
	node tests/web/play.mjs $(WEB) >$(WEB)/test-logs/play.log 2>&1 & play=$$!; \
	node tests/web/app.mjs $(WEB) >$(WEB)/test-logs/app.log 2>&1 & app=$$!; \
	failed=0; wait $$play || failed=1; cat $(WEB)/test-logs/play.log; \
	wait $$app || failed=1; cat $(WEB)/test-logs/app.log; exit $$failed

measure-web: web
	@node tests/web/measure.mjs $(WEB)

# gzip-compressed, as a real web server sends it (scripts/web/serve); WEB_PORT picks the port.
WEB_PORT ?= 8765
serve-web: web
	@scripts/web/serve $(WEB) $(WEB_PORT)
