set(VELM_BENCH_LIBS_bench_logbook velm_logbook Qt6::Sql)
