set(VELM_BENCH_LIBS_bench_relief velm_map Qt6::Gui)
