# The two commands a player or maintainer needs: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
DEPS = cmake ninja-build g++ pkg-config libsdl2-dev libvorbis-dev libstb-dev nlohmann-json3-dev \
       libssl-dev unifont libgtest-dev libgmock-dev libbenchmark-dev \
       zlib1g-dev libzstd-dev tiled xfonts-base
SUDO = $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: deps configure build run test bench clean

deps:
	@missing=""; for p in $(DEPS); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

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
# both runs in small GoogleTest shards, JOBS at a time (.ci/test_shards). Each shard has its
# own temporary folder and log; a failing shard's output is shown, and the last line sums
# both builds.
SHARDS_PER_JOB ?= 3
test: configure
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORISE_SANITIZE=ON \
	  -DVELMORISE_BENCH=OFF >/dev/null
	@for b in $(BUILD) $(ASAN_BUILD); do \
	  { cmake --build $$b -j $(JOBS) 2>&1; echo $$? > $$b/build.status; } | sed -u "s|^|$$b: |" & \
	done; wait; \
	ok=1; for b in $(BUILD) $(ASAN_BUILD); do \
	  [ "$$(cat $$b/build.status)" = 0 ] || { echo "$$b: the build failed"; ok=0; }; \
	done; [ $$ok = 1 ]
	@./.ci/test_shards $(JOBS) $(SHARDS_PER_JOB) $(ASAN_BUILD) $(BUILD)

bench: build
	./$(BUILD)/velmorise_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
