# The two commands a player or maintainer needs: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
DEPS = cmake ninja-build g++ pkg-config libsdl2-dev libvorbis-dev libstb-dev nlohmann-json3-dev \
       libssl-dev unifont libgtest-dev libgmock-dev libbenchmark-dev \
       zlib1g-dev libzstd-dev tiled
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

# Every test, in the normal build and again under AddressSanitizer and UBSan. The two runs go
# side by side, each with its own temporary folder, and close with one summary line for both.
test: build
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORISE_SANITIZE=ON \
	  -DVELMORISE_BENCH=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	@status=0; \
	for b in $(BUILD) $(ASAN_BUILD); do \
	  t=$$(cd $$b && pwd)/test-tmp; rm -rf $$t && mkdir -p $$t; \
	  ( cd $$b && TMPDIR=$$t TEST_TMPDIR=$$t \
	    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	    ./velmorise_tests > test.log 2>&1; echo $$? > test.status ) & \
	done; wait; \
	for b in $(BUILD) $(ASAN_BUILD); do \
	  echo "== $$b"; grep -v '^tests: ' $$b/test.log; \
	  [ "$$(cat $$b/test.status)" = 0 ] || { echo "$$b: the tests failed"; status=1; }; \
	  grep -q '^tests: ' $$b/test.log || { echo "$$b: the tests did not finish"; status=1; }; \
	done; \
	cat $(BUILD)/test.log $(ASAN_BUILD)/test.log | \
	  awk '/^tests: /{p+=$$2; f+=$$4; s+=$$6} END{printf "tests: %d passed, %d failed, %d skipped\n", p, f, s}'; \
	exit $$status

bench: build
	./$(BUILD)/velmorise_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
