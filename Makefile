# The two commands a player or maintainer needs: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# `make build` (and run, bench) compiles every source on its own: touching one engine header
# rebuilds only its readers. `make test` builds in folders of its own, the tests compiled in
# batches of sources (a clean build is much faster that way, a header's reach much wider).
UNITY ?= OFF
TEST_BUILD ?= build-test
TEST_UNITY ?= ON
DEPS = cmake ninja-build g++ pkg-config libsdl2-dev libvorbis-dev libstb-dev nlohmann-json3-dev \
       unifont libgtest-dev libgmock-dev libbenchmark-dev \
       zlib1g-dev libzstd-dev tiled xfonts-base clang-14 libclang-rt-14-dev
SUDO = $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: deps configure build run test bench fuzz fuzz-build clean explore

deps:
	@missing=""; for p in $(DEPS); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORISE_UNITY=$(UNITY) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./$(BUILD)/velmorise; \
	else \
	  echo "No display found: running headless for 5 seconds (150 frames)."; \
	  ./$(BUILD)/velmorise --headless --frames 150 --screenshot $(BUILD)/last_frame.png && \
	  echo "Last frame written to $(BUILD)/last_frame.png"; \
	fi

# Every test, in the normal build and again under AddressSanitizer and UBSan. The two builds
# go side by side (each one's slow last steps overlap the other's work); then every test of
# both runs in small GoogleTest shards, JOBS at a time (.ci/test_shards), the plain build's
# first (its roads are the longest shards). Each shard has its own temporary folder and log; a
# failing shard's output is shown, and the last lines give each build's processor time and sum
# both builds. `.ci/test_times BUILD...` then says where the time went.
SHARDS_PER_JOB ?= 3
test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORISE_UNITY=$(TEST_UNITY) >/dev/null
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORISE_SANITIZE=ON \
	  -DVELMORISE_BENCH=OFF -DVELMORISE_UNITY=$(TEST_UNITY) >/dev/null
	@for b in $(TEST_BUILD) $(ASAN_BUILD); do \
	  { cmake --build $$b -j $(JOBS) 2>&1; echo $$? > $$b/build.status; } | sed -u "s|^|$$b: |" & \
	done; wait; \
	ok=1; for b in $(TEST_BUILD) $(ASAN_BUILD); do \
	  [ "$$(cat $$b/build.status)" = 0 ] || { echo "$$b: the build failed"; ok=0; }; \
	done; [ $$ok = 1 ]
	@./.ci/test_shards $(JOBS) $(SHARDS_PER_JOB) $(TEST_BUILD) $(ASAN_BUILD)

bench: build
	./$(BUILD)/velmorise_bench

# Every road's every state played on by seeded curious players, and every choice box the roads
# meet answered each way and by cancel (tools/explore_roads.py); prints what they found, each
# finding with the input script that shows it; then the visibility census at every road's every
# dump (tools/visibility_census.py). Not part of `make test`, which plays a sample.
EXPLORE_SEEDS ?= 1,2,3
EXPLORE_FRAMES ?= 3000
explore: build
	@python3 tools/explore_roads.py ./$(BUILD)/velmorise --seeds $(EXPLORE_SEEDS) --frames $(EXPLORE_FRAMES) \
	  --jobs $(JOBS) --out $(BUILD)/explore
	@python3 tools/visibility_census.py ./$(BUILD)/velmorise --jobs $(JOBS) --out $(BUILD)/visibility_census

# The readers that take files from outside, under libFuzzer with AddressSanitizer and UBSan
# (clang): every target of tests/fuzz/fuzz_targets.h runs for FUZZ_SECONDS, FUZZ_JOBS at a
# time, one core each at the lowest priority, from its good files and what earlier runs kept
# ($(FUZZ_BUILD)/corpus/TARGET). A crash leaves its input as $(FUZZ_BUILD)/crash-TARGET-*; the
# summary gives each target's executions, coverage and crashes. Each run keeps its scratch files
# in a folder of its own under $TMPDIR (else /tmp), removed when it ends, a signal to the whole
# process group included; one whose run was killed outright (nothing can catch that) is removed
# by the next `make fuzz`, which knows it by its owner being gone (or never written) and nothing
# in it having changed for ten minutes. A run a signal stops ends with 255, so xargs starts no
# more; its traps are set before its folder is made, so no moment of it leaves one behind
# (tests/fuzz/stop_by_signal.sh stops a run each way and looks). Not part of `make test`;
# `make fuzz-build` only builds the targets (CI does that).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
FUZZ_TARGETS = slot ini lang room console script png gif wav ogg catalogue keyconfig true_config journal gamepad_db
fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DVELMORISE_FUZZ=ON >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target velmorise_fuzz

fuzz: fuzz-build
	@cd $(FUZZ_BUILD) && for t in $(FUZZ_TARGETS); do \
	  ln -sf velmorise_fuzz fuzz_$$t; mkdir -p corpus/$$t logs; \
	  VELMORISE_FUZZ_SEEDS=corpus/$$t ./fuzz_$$t; \
	done
	@for d in "$${TMPDIR:-/tmp}"/velmorise_fuzz_*.*; do \
	  [ -d "$$d" ] || continue; owner=$$(cat "$$d/.owner" 2>/dev/null); \
	  [ -n "$$owner" ] && kill -0 "$$owner" 2>/dev/null && continue; \
	  [ -z "$$(find "$$d" -mmin -10 -print -quit 2>/dev/null)" ] && rm -rf "$$d"; \
	done; true
	@cd $(FUZZ_BUILD) && printf '%s\n' $(FUZZ_TARGETS) | \
	  xargs -P $(FUZZ_JOBS) -I{} sh -c 'tmp=; trap "[ -z \"\$$tmp\" ] || rm -rf \"\$$tmp\"" EXIT; trap "exit 255" INT TERM HUP; \
	    tmp=$$(mktemp -d "$${TMPDIR:-/tmp}/velmorise_fuzz_{}.XXXXXX") || exit 1; echo $$$$ > "$$tmp/.owner"; \
	    TMPDIR=$$tmp ASAN_OPTIONS=log_path=logs/asan_{} UBSAN_OPTIONS=log_path=logs/ubsan_{} \
	    nice -n 19 ./fuzz_{} -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -close_fd_mask=3 -print_final_stats=1 -artifact_prefix=crash-{}- corpus/{} > logs/{}.txt 2>&1; \
	    echo $$? > logs/{}.status'
	@cd $(FUZZ_BUILD) && ok=1; printf '%-12s %8s %12s %8s %8s %8s\n' target seconds executions cov ft crashes; \
	for t in $(FUZZ_TARGETS); do \
	  execs=$$(sed -n 's/^stat::number_of_executed_units: *//p' logs/$$t.txt); \
	  cov=$$(grep -o 'cov: [0-9]*' logs/$$t.txt | tail -1 | cut -d' ' -f2); \
	  ft=$$(grep -o 'ft: [0-9]*' logs/$$t.txt | tail -1 | cut -d' ' -f2); \
	  crashes=$$(ls crash-$$t-* 2>/dev/null | wc -l); \
	  [ "$$(cat logs/$$t.status)" = 0 ] && [ $$crashes = 0 ] || ok=0; \
	  printf '%-12s %8s %12s %8s %8s %8s\n' $$t $(FUZZ_SECONDS) "$$execs" "$$cov" "$$ft" $$crashes; \
	done; [ $$ok = 1 ]

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
