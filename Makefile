# Korvane: `make play` and `make test` do all set-up on a fresh Debian machine.
BUILD_DIR ?= build
JOBS ?= 2

.PHONY: deps build play server test test-asan fuzz bench clean
FUZZ_BUILD_DIR ?= build-fuzz
ASAN_BUILD_DIR ?= build-asan
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := packet server client config command_line

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j$(JOBS)

play: build
	cd $(BUILD_DIR) && ./korvane

server: build
	cd $(BUILD_DIR) && ./korvane --server

# The suite runs under one Xvfb with tests side by side. Xvfb resets when
# its last client leaves and refuses connections meanwhile, so a test that
# connected just then failed at random: -noreset keeps it up.
XVFB = xvfb-run -a -s "-screen 0 1024x768x24 -noreset"

test: build
	cd $(BUILD_DIR) && $(XVFB) ctest --output-on-failure -j$(JOBS)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer;
# LeakSanitizer reports at every test process's exit. Suppressions (system
# libraries only) are in tests/sanitizer/.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_SANITIZE=ON -DKORVANE_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD_DIR) -j$(JOBS)
	cd $(ASAN_BUILD_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/ubsan.supp:print_stacktrace=1:halt_on_error=1 \
	  $(XVFB) ctest --output-on-failure -j$(JOBS) --timeout 600

# Each libFuzzer target for FUZZ_SECONDS, one after the other (clang build).
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_FUZZ=ON -DKORVANE_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD_DIR) -j$(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash tests/fuzz/run_fuzz.sh $(FUZZ_BUILD_DIR) $(FUZZ_TARGETS)


# Step costs, the idle server, and two short bots-only matches (3 match
# minutes each; `bench/bot_match --minutes 15` for the full figures, and
# `bench/bot_seeds.sh` for many seeds).
bench: build
	cd $(BUILD_DIR) && ./bench/korvane_bench && ./bench/match_step_cost && ./bench/match_step_cost --twelve-bots \
	  && bash ../bench/client_frames.sh && bash ../bench/server_idle.sh \
	  && bash ../bench/load_bench.sh
	cd $(BUILD_DIR) && ./bench/bot_match --minutes 3 --level 2 --seed 1
	cd $(BUILD_DIR) && ./bench/bot_match --minutes 3 --home-level 3 --away-level 1 --seed 1

clean:
	rm -rf $(BUILD_DIR)
