set(VELM_BENCH_LIBS_bench_trackdisplay velm_tracking Qt6::Gui)
